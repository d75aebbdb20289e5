// The forms the host keeps for "LoadForm" and "SaveForm": files named by `host form` and the
// bytes the library saved, and with a folder (--forms DIR) the form ID is the file DIR/ID.zez,
// which "SaveForm" writes. What was set last for an id wins.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace brimvale {

class FormStore {
  public:
    void SetFile(int32_t id, std::string path);
    void SetFolder(std::string folder) { Folder = std::move(folder); }
    // False when the form could not be written into the folder.
    bool Keep(int32_t id, std::string bytes);
    // The file of form `id` in the folder.
    std::string FolderFile(int32_t id) const;
    // The form's bytes; nullopt when the id is unknown or its file cannot be read.
    std::optional<std::string> Load(int32_t id) const;
    // The bytes saved under id, or null when the library has saved nothing there.
    const std::string* Kept(int32_t id) const;

  private:
    struct Entry {
        std::string Path;
        std::optional<std::string> KeptBytes;
    };
    std::map<int32_t, Entry> Entries;
    std::string Folder;
};

} // namespace brimvale

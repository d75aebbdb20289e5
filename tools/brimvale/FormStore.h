// The forms the host keeps for "LoadForm" and "SaveForm": files named by `host form` and the
// bytes the library saved. What was set last for an id wins.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace brimvale {

class FormStore {
  public:
    void SetFile(int32_t id, std::string path);
    void Keep(int32_t id, std::string bytes);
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
};

} // namespace brimvale

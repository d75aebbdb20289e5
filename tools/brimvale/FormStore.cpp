/*
 * Resolves form ids to bytes: kept bytes first, then the file set for the id, then, for ids never
 * set, the folder's ID.zez; Keep writes that folder file before keeping the bytes.
 */
#include "FormStore.h"

#include "HostFile.h"

namespace brimvale {

// Clearing the kept bytes makes this path win over an earlier save for the same id.
void FormStore::SetFile(int32_t id, std::string path) {
    Entries[id] = Entry{std::move(path), std::nullopt};
}

std::string FormStore::FolderFile(int32_t id) const {
    return Folder + "/" + std::to_string(id) + ".zez";
}

// A failed folder write returns before the entry is touched, so earlier bytes stay.
bool FormStore::Keep(int32_t id, std::string bytes) {
    if (!Folder.empty() && !HostFile::Write(FolderFile(id), bytes)) return false;
    Entries[id].KeptBytes = std::move(bytes);
    return true;
}

std::optional<std::string> FormStore::Load(int32_t id) const {
    auto it = Entries.find(id);
    if (it == Entries.end()) {
        if (Folder.empty()) return std::nullopt;
        return HostFile::Read(FolderFile(id));
    }
    if (it->second.KeptBytes) return it->second.KeptBytes;
    return HostFile::Read(it->second.Path);
}

const std::string* FormStore::Kept(int32_t id) const {
    auto it = Entries.find(id);
    if (it == Entries.end() || !it->second.KeptBytes) return nullptr;
    return &*it->second.KeptBytes;
}

} // namespace brimvale

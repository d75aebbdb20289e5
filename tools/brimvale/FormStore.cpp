#include "FormStore.h"

#include "HostFile.h"

namespace brimvale {

void FormStore::SetFile(int32_t id, std::string path) {
    Entries[id] = Entry{std::move(path), std::nullopt};
}

void FormStore::Keep(int32_t id, std::string bytes) {
    Entries[id].KeptBytes = std::move(bytes);
}

std::optional<std::string> FormStore::Load(int32_t id) const {
    auto it = Entries.find(id);
    if (it == Entries.end()) return std::nullopt;
    if (it->second.KeptBytes) return it->second.KeptBytes;
    return HostFile::Read(it->second.Path);
}

const std::string* FormStore::Kept(int32_t id) const {
    auto it = Entries.find(id);
    if (it == Entries.end() || !it->second.KeptBytes) return nullptr;
    return &*it->second.KeptBytes;
}

} // namespace brimvale

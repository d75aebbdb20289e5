/*
 * Maps a picture name to a file and reads its bytes. A name given with Add wins; otherwise the
 * name is looked up as a file in the one folder. An unknown name or an unreadable file becomes a
 * HostException.
 */
#include "NamedPictures.h"

#include "HostException.h"
#include "HostFile.h"

#include <unistd.h>

namespace brimvale {

void NamedPictures::Add(const std::string& name, std::string path) {
    Paths[name] = std::move(path);
}

void NamedPictures::SetFolder(std::string folder) {
    Folder = std::move(folder);
}

std::optional<std::string> NamedPictures::PathOf(const std::string& name) const {
    auto known = Paths.find(name);
    if (known != Paths.end()) return known->second;
    // Only a bare file name is looked up in the folder, so a name cannot reach above or beside it.
    if (Folder.empty() || name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return std::nullopt;
    std::string stem = name.front() == '$' ? name.substr(1) : name;
    // For "$Logo" in folder F this tries F/Logo.png, F/Logo.jpg, F/Logo.jpeg, then F/Logo, and
    // takes the first readable one; "$" alone leaves an empty stem and finds nothing.
    for (const char* extension : {".png", ".jpg", ".jpeg", ""}) {
        std::string path = Folder + "/" + stem + extension;
        if (!stem.empty() && access(path.c_str(), R_OK) == 0) return path;
    }
    return std::nullopt;
}

std::string NamedPictures::Bytes(const std::string& name) const {
    std::optional<std::string> path = PathOf(name);
    if (!path) throw HostException("unknown picture " + name);
    std::optional<std::string> bytes = HostFile::Read(*path);
    if (!bytes) throw HostException("cannot read picture " + name + " from " + *path);
    return *bytes;
}

} // namespace brimvale

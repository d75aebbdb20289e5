// Pictures the host knows by name (host level 1): names given one by one (`host named`) and a
// folder in which the picture "$Logo" is the file Logo.png (or .jpg, .jpeg, or the name as it
// is). The bytes are read when a picture is asked for.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace brimvale {

class NamedPictures {
  public:
    void Add(const std::string& name, std::string path);
    void SetFolder(std::string folder);

    // The picture's file bytes; throws HostException when the name is unknown or its file
    // cannot be read.
    std::string Bytes(const std::string& name) const;

  private:
    std::optional<std::string> PathOf(const std::string& name) const;

    std::map<std::string, std::string> Paths;
    std::string Folder;
};

} // namespace brimvale

// libBrimvale.so as the host holds it: where it is found, loading it, its exported functions,
// unloading it.
#pragma once

#include <string>

namespace brimvale {

class LibraryHandle {
  public:
    LibraryHandle() = default;
    LibraryHandle(const LibraryHandle&) = delete;
    LibraryHandle& operator=(const LibraryHandle&) = delete;
    ~LibraryHandle();

    // `explicitPath` (from --lib) when given, else libBrimvale.so beside the executable, else
    // the one in the build tree.
    static std::string Locate(const std::string& explicitPath);

    // Maps the library; its module start runs and logs now, so the bridge's handlers must be
    // installed before. Throws std::runtime_error when it cannot be loaded.
    void Open(const std::string& path);
    bool IsOpen() const { return Handle != nullptr; }
    // An exported function, or null.
    const void* Export(const char* name) const;
    // Unmaps the library (its unload logs) and forgets the calls it registered, whose addresses
    // are gone with it.
    void Close();

  private:
    void* Handle = nullptr;
};

} // namespace brimvale

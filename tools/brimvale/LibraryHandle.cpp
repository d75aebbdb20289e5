#include "LibraryHandle.h"

#include <monocall_host.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>

namespace brimvale {

namespace {

constexpr const char* LibraryFile = "libBrimvale.so";

std::string ExecutableDirectory() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    std::string exe(path, static_cast<size_t>(length));
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

} // namespace

LibraryHandle::~LibraryHandle() {
    Close();
}

std::string LibraryHandle::Locate(const std::string& explicitPath) {
    if (!explicitPath.empty()) {
        // dlopen searches the system's library path for a name without a slash; a path given on
        // the command line means the file itself.
        return explicitPath.find('/') == std::string::npos ? "./" + explicitPath : explicitPath;
    }
    std::string beside = ExecutableDirectory() + "/" + LibraryFile;
    if (Exists(beside)) return beside;
#ifdef BRIMVALE_INSTALLED_LIB_DIR
    // Installed, the program lies in bin/ and the library in the library folder beside it.
    std::string installed = ExecutableDirectory() + "/" + BRIMVALE_INSTALLED_LIB_DIR + "/" + LibraryFile;
    if (Exists(installed)) return installed;
#endif
#ifdef BRIMVALE_BUILD_LIB_DIR
    std::string built = std::string(BRIMVALE_BUILD_LIB_DIR) + "/" + LibraryFile;
    if (Exists(built)) return built;
#endif
    return beside;
}

void LibraryHandle::Open(const std::string& path) {
    if (Handle) return;
    Handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!Handle) {
        const char* error = dlerror();
        throw std::runtime_error("cannot load " + path + ": " + (error ? error : "unknown error"));
    }
}

const void* LibraryHandle::Export(const char* name) const {
    if (!Handle) return nullptr;
    return dlsym(Handle, name);
}

void LibraryHandle::Close() {
    if (!Handle) return;
    dlclose(Handle);
    Handle = nullptr;
    mch_clear_calls();
}

} // namespace brimvale

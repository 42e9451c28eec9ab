// libdecor opened on first use rather than linked.
#include "vcl/screen/DecorLibrary.h"

#include <dirent.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace Screens {

namespace {

constexpr const char* DecorFileName = "libdecor-0.so.0";
// Where libdecor looks for its plugins, below the folder it is installed in.
constexpr const char* PluginFolder = "/libdecor/plugins-1";

TDecorFunctions Functions;
bool Loaded = false;

std::string PluginFolderOf(void* symbol) {
    if (const char* named = std::getenv("LIBDECOR_PLUGIN_DIR")) return named;
    Dl_info info{};
    if (!dladdr(symbol, &info) || !info.dli_fname) return {};
    std::string path = info.dli_fname;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash) + PluginFolder;
}

bool HoldsPlugin(const std::string& folder) {
    DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
    if (!dir) return false;
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        const std::size_t length = std::strlen(entry->d_name);
        if (length > 3 && std::strcmp(entry->d_name + length - 3, ".so") == 0) found = true;
    }
    closedir(dir);
    return found;
}

// A missing libdecor is no error: the window then draws its own title bar.
void Load() {
    void* library = dlopen(DecorFileName, RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
#define ZAQ_LIBDECOR_RESOLVE(prefix, name)                                                        \
    Functions.name##_ = reinterpret_cast<decltype(Functions.name##_)>(dlsym(library, #prefix #name)); \
    if (!Functions.name##_) return;
    ZAQ_LIBDECOR_FUNCTIONS(ZAQ_LIBDECOR_RESOLVE)
#undef ZAQ_LIBDECOR_RESOLVE
    Loaded = HoldsPlugin(PluginFolderOf(reinterpret_cast<void*>(Functions.new_)));
}

}  // namespace

const TDecorFunctions* LoadDecorLibrary() {
    static std::once_flag loaded;
    std::call_once(loaded, Load);
    return Loaded ? &Functions : nullptr;
}

}  // namespace Screens

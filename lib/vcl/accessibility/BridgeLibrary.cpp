// Finding and opening the bridge library.
#include "vcl/accessibility/BridgeLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "vcl/screen/SharedLibrary.h"

// A program that carries the class library may name the folder of the installation it was built
// against (the SDK's CMake package defines it); left undefined, its address is null.
extern "C" [[gnu::weak]] const char zaq_accessibility_bridge_folder[];

namespace Accessibility {

namespace {

constexpr const char* FileName = "libzaqaccessibility.so";
constexpr const char* What = "The accessibility bridge";

std::string FolderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return {};
    return FolderOf(std::string(path, static_cast<std::size_t>(length)));
}

// The folder of the object that holds the class library: the shared libvcl70.so of an
// installation, or the program itself when the library was linked in.
std::string LibraryFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&FolderOf), &info) || !info.dli_fname) return {};
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved)) return {};
    return FolderOf(resolved);
}

std::vector<std::string> Candidates() {
    std::vector<std::string> candidates;
    const std::string library = LibraryFolder();
    if (!library.empty()) candidates.push_back(library + "/zaq/" + FileName);
    const std::string program = ProgramFolder();
    if (!program.empty()) {
        candidates.push_back(program + "/../lib/" + FileName);
        candidates.push_back(program + "/" + FileName);
    }
    if (zaq_accessibility_bridge_folder)
        candidates.push_back(std::string(zaq_accessibility_bridge_folder) + "/" + FileName);
#ifdef ZAQ_INSTALLED_BRIDGE_FOLDER
    candidates.push_back(std::string(ZAQ_INSTALLED_BRIDGE_FOLDER) + "/" + FileName);
#endif
    candidates.push_back(FileName);
    return candidates;
}

void* OpenFirstCandidate() {
    for (const std::string& candidate : Candidates())
        if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    // Once more where the system looks, for the loader's reason.
    return Screens::OpenSharedLibrary(FileName, What);
}

}  // namespace

TZaqStartBridge TBridgeLibrary::StartFunction() {
    // Never closed: the types GLib registered for it cannot be unregistered.
    static void* const handle = OpenFirstCandidate();
    TZaqStartBridge start = nullptr;
    Screens::ResolveSymbol(handle, FileName, What, StartBridgeSymbol, start);
    return start;
}

}  // namespace Accessibility

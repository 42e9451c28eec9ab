// Finding and opening the bridge library.
#include "vcl/accessibility/BridgeLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "vcl/screen/SharedLibrary.h"

namespace Accessibility {

namespace {

constexpr const char* FileName = "libzaqaccessibility.so";
constexpr const char* What = "The accessibility bridge";

std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return {};
    const std::string file(path, static_cast<std::size_t>(length));
    return file.substr(0, file.rfind('/'));
}

std::vector<std::string> Candidates() {
    std::vector<std::string> candidates;
    const std::string folder = ProgramFolder();
    if (!folder.empty()) {
        candidates.push_back(folder + "/../lib/" + FileName);
        candidates.push_back(folder + "/" + FileName);
    }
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

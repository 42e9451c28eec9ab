// Modules, unit tables, the class registry, component registration and package loading.
#include "rtl/Module.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>

#include "rtl/Exception.h"
#include "rtl/PackageFile.h"

namespace Classes {

namespace {
// Holds three process-wide tables: a linked list of modules, the registered classes, and the
// loaded packages with their load counts. LoadPackage opens a library and runs its Initialize on
// the first load; UnloadPackage runs Finalize and closes it on the last unload. Unregistering a
// module also drops the classes whose metaclasses lie in it. The tables are function-local
// statics, created on first use, so registration works even during static initialisation.
TLibModule*& ModuleListHead() {
    static TLibModule* head = nullptr;
    return head;
}

std::vector<System::TClass>& ClassList() {
    static std::vector<System::TClass> classes;
    return classes;
}

TRegisterComponentsProc& RegisterComponentsHook() {
    static TRegisterComponentsProc hook;
    return hook;
}

struct TPackageLoad {
    void* Handle = nullptr;
    int Count = 0;  // loads not yet unloaded, so a package loaded twice is initialised once
    TPackageFile File;
};

std::map<HMODULE, TPackageLoad>& LoadedPackages() {
    static std::map<HMODULE, TPackageLoad> packages;
    return packages;
}

// A package loaded again under the name it was loaded by gains a reference; under another name
// (a link to it) it is refused, as it would be initialised a second time when first unloaded.
HMODULE ReferenceLoadedPackage(const TPackageFile& file) {
    for (auto& [base, load] : LoadedPackages()) {
        if (!load.File.IsSameFile(file)) continue;
        if (!load.File.IsSameName(file))
            throw Sysutils::EPackageError("package " + file.Path() + ": is the package already loaded as " +
                                          load.File.Path() + "; a package is loaded under one name only");
        ++load.Count;
        return base;
    }
    return 0;
}

// A copy of a loaded package is another object to the loader; its package information names the
// same package, whose units would then be initialised and registered twice.
void RefuseCopyOfLoadedPackage(void* handle, HMODULE base, const std::string& path) {
    const TResource* info = FindResource(base, "RCDATA", "PACKAGEINFO");
    if (!info) return;
    for (const auto& [loadedBase, load] : LoadedPackages()) {
        const TResource* loadedInfo = FindResource(loadedBase, "RCDATA", "PACKAGEINFO");
        if (loadedBase == base || !loadedInfo || loadedInfo->Size != info->Size ||
            !std::equal(info->Data, info->Data + info->Size, loadedInfo->Data))
            continue;
        dlclose(handle);
        throw Sysutils::EPackageError("package " + path + ": holds the same package as " + load.File.Path() +
                                      ", which is loaded already; a package is loaded once");
    }
}
}  // namespace

void RegisterModule(TLibModule* module) {
    // The node itself is linked in, not copied, so it must stay alive until UnregisterModule. The
    // newest module comes first.
    module->Next = ModuleListHead();
    ModuleListHead() = module;
}

void UnregisterModule(TLibModule* module) {
    // Walking the links rather than the nodes lets the head be unlinked like any other entry. A
    // module not in the list changes nothing.
    for (TLibModule** link = &ModuleListHead(); *link; link = &(*link)->Next) {
        if (*link == module) {
            *link = module->Next;
            module->Next = nullptr;
            if (module->Instance != 0) UnRegisterModuleClasses(module->Instance);
            return;
        }
    }
}

TLibModule* LibModuleList() { return ModuleListHead(); }

int RegisteredModuleCount() {
    int n = 0;
    for (TLibModule* m = ModuleListHead(); m; m = m->Next) ++n;
    return n;
}

void PackageLoad(const TPackageInfoTable* table, TLibModule*) {
    // A unit whose initialisation raises leaves the ones before it initialised, in step with their
    // finalisations, which the caller runs by unloading.
    for (int i = 0; i < table->UnitCount; ++i)
        if (table->Units[i].Initialization) table->Units[i].Initialization();
}

void PackageUnload(const TPackageInfoTable* table, TLibModule*) {
    // Runs backwards, so a unit is finalised before the units set up ahead of it. Units without a
    // finalisation are skipped.
    for (int i = table->UnitCount - 1; i >= 0; --i)
        if (table->Units[i].Finalization) table->Units[i].Finalization();
}

void RegisterClass(System::TClass cls) {
    auto& list = ClassList();
    // Registering a class again keeps its first position, which matters because GetClass searches
    // from the end.
    if (std::find(list.begin(), list.end(), cls) == list.end()) list.push_back(cls);
}

void UnRegisterClass(System::TClass cls) {
    auto& list = ClassList();
    list.erase(std::remove(list.begin(), list.end(), cls), list.end());
}

void UnRegisterModuleClasses(HMODULE module) {
    auto& list = ClassList();
    // A class belongs to the module that contains its metaclass object. Its entry must go before
    // that module is unmapped, or the list would keep a dangling pointer.
    auto inModule = [module](System::TClass cls) { return ModuleOfAddress(cls) == module; };
    list.erase(std::remove_if(list.begin(), list.end(), inModule), list.end());
}

System::TClass GetClass(const System::String& name) {
    auto& list = ClassList();
    // Newest first, so of two classes with one name the later registration wins.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->ClassName() == name) return *it;
    return nullptr;
}

System::TClass FindClass(const System::String& name) {
    System::TClass cls = GetClass(name);
    if (!cls) throw Sysutils::EClassNotFound("Class " + name + " not found");
    return cls;
}

void SetRegisterComponentsProc(TRegisterComponentsProc proc) { RegisterComponentsHook() = std::move(proc); }

void RegisterComponents(const System::String& page, const std::vector<System::TClass>& classes) {
    // Registration comes before the hook test, so the classes can be found by name even when the
    // missing hook raises.
    for (System::TClass cls : classes) RegisterClass(cls);
    if (!RegisterComponentsHook())
        throw Sysutils::EComponentError("RegisterComponents: no designer has installed its registration hook");
    RegisterComponentsHook()(page, classes);
}

void* GetProcAddress(HMODULE module, const std::string& name) {
    const auto it = LoadedPackages().find(module);
    return it == LoadedPackages().end() ? nullptr : dlsym(it->second.Handle, name.c_str());
}

HMODULE LoadPackage(const std::string& path) {
    const TPackageFile file = TPackageFile::Check(path);
    if (const HMODULE loaded = ReferenceLoadedPackage(file)) return loaded;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw Sysutils::EPackageError("Cannot load package \"" + path + "\": " + dlerror());
    auto init = reinterpret_cast<void (*)()>(dlsym(handle, "Initialize"));
    auto info = dlsym(handle, "GetPackageInfoTable");
    if (!init || !info) {
        dlclose(handle);
        throw Sysutils::EPackageError("\"" + path + "\" is not a package: Initialize or GetPackageInfoTable is missing");
    }
    const HMODULE base = ModuleOfAddress(info);
    if (const auto loaded = LoadedPackages().find(base); loaded != LoadedPackages().end()) {
        // The loader knew the name though the file is another one now (replaced since): one object.
        dlclose(handle);
        ++loaded->second.Count;
        return base;
    }
    RefuseCopyOfLoadedPackage(handle, base, path);
    LoadedPackages().emplace(base, TPackageLoad{handle, 1, file});
    try {
        init();
    } catch (...) {
        LoadedPackages().erase(base);
        dlclose(handle);
        throw;
    }
    return base;
}

void UnloadPackage(HMODULE module) {
    auto it = LoadedPackages().find(module);
    if (it == LoadedPackages().end()) throw Sysutils::EPackageError("UnloadPackage: module is not a loaded package");
    if (--it->second.Count > 0) return;
    void* handle = it->second.Handle;
    LoadedPackages().erase(it);
    if (auto fini = reinterpret_cast<void (*)()>(dlsym(handle, "Finalize"))) fini();
    dlclose(handle);
}

}  // namespace Classes

// Resources linked in at build time, found by module, kind and name.
#include "rtl/Resources.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include <algorithm>
#include <list>

#include "rtl/Exception.h"
#include "rtl/Module.h"
#include "rtl/TextCase.h"

namespace Classes {

// Keeps a process-wide table of the resources linked into the program and its shared objects, and
// looks them up. Registration objects add an entry when constructed and remove it when destroyed,
// so a module's resources come and go with its static objects. An entry's module is derived from
// the address of its data, which is what lets lookups be limited to one module. The stream class
// at the end wraps a found entry's bytes without copying them.
ZAQ_IMPLEMENT_CLASS(TResourceStream, TBytesStream, "Classes", nullptr)

namespace {
// A function-local static exists before the first registration uses it, whatever order static
// objects are built in. A list keeps entries in place, so pointers handed out by FindResource
// survive later registrations.
std::list<TResource>& Table() {
    static std::list<TResource> table;
    return table;
}

}  // namespace

HMODULE ModuleOfAddress(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0) return 0;
    return reinterpret_cast<HMODULE>(info.dli_fbase);
}

HMODULE MainInstance() {
    // The module holding the program's entry point; `main` itself is seldom exported to look up.
    static const HMODULE main = ModuleOfAddress(reinterpret_cast<const void*>(getauxval(AT_ENTRY)));
    return main;
}

TResourceRegistration::TResourceRegistration(const char* kind, const char* name, const unsigned char* begin,
                                             const unsigned char* end, std::uint16_t language)
    : FBegin(begin) {
    Table().push_back({ModuleOfAddress(begin), kind, name, begin, static_cast<std::size_t>(end - begin), language});
}

// The data pointer identifies the entry, as it is the only thing the object keeps.
TResourceRegistration::~TResourceRegistration() {
    Table().remove_if([this](const TResource& r) { return r.Data == FBegin; });
}

const TResource* FindResource(HMODULE module, const std::string& kind, const std::string& name) {
    auto find = [&](HMODULE m) -> const TResource* {
        for (const TResource& r : Table())
            if ((m == 0 || r.Module == m) && Sysutils::SameText(r.Kind, kind) && Sysutils::SameText(r.Name, name)) return &r;
        return nullptr;
    };
    if (module != 0) return find(module);
    if (const TResource* r = find(MainInstance())) return r;
    // With module 0, find matches entries of any module, in registration order.
    return find(0);
}

std::vector<const TResource*> ModuleResources(HMODULE module) {
    std::vector<const TResource*> found;
    for (const TResource& r : Table())
        if (r.Module == module) found.push_back(&r);
    return found;
}

static const TResource& RequireResource(HMODULE module, const std::string& name, const std::string& kind) {
    const TResource* r = FindResource(module, kind, name);
    if (!r) throw Sysutils::EResNotFound("Resource " + name + " of kind " + kind + " not found");
    return *r;
}

TResourceStream::TResourceStream(HMODULE module, const std::string& name, const std::string& kind)
    : TBytesStream(RequireResource(module, name, kind).Data, RequireResource(module, name, kind).Size) {}

}  // namespace Classes

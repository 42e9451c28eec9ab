// Resources linked into a program or a shared object at build time, found by module, kind and name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Stream.h"

namespace Classes {

using HMODULE = std::uintptr_t;  // the base address of a loaded object; 0 for "the program itself"

/// A resource linked into a program or package: its module, kind, name and bytes.
struct TResource {
    HMODULE Module = 0;
    std::string Kind;  // "RCDATA", "BITMAP", "ICON", "VERSION", "DFM" ...
    std::string Name;
    const std::uint8_t* Data = nullptr;
    std::size_t Size = 0;
    std::uint16_t Language = 0;  // a language identifier (0x0412 Korean); 0 for language-neutral data
};

/// A static object of this type registers one linked-in resource for the module whose code holds it.
class TResourceRegistration {
public:
    TResourceRegistration(const char* kind, const char* name, const unsigned char* begin, const unsigned char* end,
                          std::uint16_t language = 0);
    ~TResourceRegistration();

private:
    const unsigned char* FBegin;
};

HMODULE ModuleOfAddress(const void* address);
HMODULE MainInstance();
// Looks in the given module; module 0 searches the program first, then every loaded module. Kinds
// and names compare without regard to ASCII case.
const TResource* FindResource(HMODULE module, const std::string& kind, const std::string& name);
std::vector<const TResource*> ModuleResources(HMODULE module);

/// A read-only stream over a linked-in resource found by module, name and kind.
class TResourceStream : public TBytesStream {
    ZAQ_DECLARE_CLASS(TResourceStream)
public:
    // Raises EResNotFound naming the resource when it is missing.
    TResourceStream(HMODULE module, const std::string& name, const std::string& kind);
};

}  // namespace Classes

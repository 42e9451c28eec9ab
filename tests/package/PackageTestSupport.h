// Helpers of the package tests: the built package opened with dlopen for the life of a test, its
// exports by name, and its resources.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Module.h"
#include "rtl/Resources.h"

namespace PackageTest {

// Itanium names of the button unit's exports that tests look up.
inline constexpr const char* RegisterSymbol = "_ZN9Zaqbutton8RegisterEv";
inline constexpr const char* UnitInitializationSymbol = "_ZN9Zaqbutton14initializationEv";
inline constexpr const char* UnitFinalizationSymbol = "_ZN9Zaqbutton12FinalizationEv";

// The package opened (its module entry runs) but not initialised; closed again on destruction.
class TOpenedPackage {
public:
    TOpenedPackage() : FHandle(dlopen(ZAQ_PACKAGE_PATH, RTLD_NOW | RTLD_LOCAL)) {
        if (!FHandle) ADD_FAILURE() << "dlopen " << ZAQ_PACKAGE_PATH << ": " << dlerror();
    }
    ~TOpenedPackage() { Close(); }
    TOpenedPackage(const TOpenedPackage&) = delete;
    TOpenedPackage& operator=(const TOpenedPackage&) = delete;

    bool IsOpen() const { return FHandle != nullptr; }
    void Close() {
        if (FHandle) dlclose(FHandle);
        FHandle = nullptr;
    }

    void* Symbol(const char* name) const { return FHandle ? dlsym(FHandle, name) : nullptr; }
    template <class Function>
    Function* Export(const char* name) const {
        return reinterpret_cast<Function*>(Symbol(name));
    }
    void Call(const char* name) const {
        auto* function = Export<void()>(name);
        ASSERT_NE(function, nullptr) << name << " is not exported";
        function();
    }
    // The base address the class library's module list and resource table know the package by.
    Classes::HMODULE Module() const { return Classes::ModuleOfAddress(Symbol("Initialize")); }

    const Classes::TResource* Resource(const std::string& kind, const std::string& name) const {
        return Classes::FindResource(Module(), kind, name);
    }

private:
    void* FHandle;
};

// Opened and initialised; finalised and closed on destruction.
class TInitializedPackage : public TOpenedPackage {
public:
    TInitializedPackage() {
        if (IsOpen()) Call("Initialize");
    }
    ~TInitializedPackage() {
        if (IsOpen()) Call("Finalize");
    }
};

inline std::uint32_t UInt32At(const std::uint8_t* data, std::size_t offset) {
    return data[offset] | (data[offset + 1] << 8) | (data[offset + 2] << 16) | (std::uint32_t(data[offset + 3]) << 24);
}

inline std::uint16_t UInt16At(const std::uint8_t* data, std::size_t offset) {
    return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
}

// UTF-16LE text of ASCII characters up to (not including) the first zero unit.
inline std::string AsciiFromUtf16(const std::uint8_t* data, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const std::uint16_t unit = UInt16At(data, i);
        if (unit == 0) break;
        text.push_back(static_cast<char>(unit));
    }
    return text;
}

}  // namespace PackageTest

// The PACKAGEINFO resource of a package: its flags, the packages it requires, the units it contains and
// its name, read by the designer and written by the package's resource generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Packageinfo {

// Package flags.
inline constexpr std::uint32_t pfNeverBuild = 0x00000001;
inline constexpr std::uint32_t pfDesignOnly = 0x00000002;
inline constexpr std::uint32_t pfRunOnly = 0x00000004;
inline constexpr std::uint32_t pfIgnoreDupUnits = 0x00000008;
inline constexpr std::uint32_t pfModuleTypeMask = 0xC0000000;
inline constexpr std::uint32_t pfExeModule = 0x00000000;
inline constexpr std::uint32_t pfPackageModule = 0x40000000;
inline constexpr std::uint32_t pfLibraryModule = 0x80000000;

// Unit flags.
inline constexpr std::uint8_t ufMainUnit = 0x01;
inline constexpr std::uint8_t ufPackageUnit = 0x02;
inline constexpr std::uint8_t ufWeakUnit = 0x04;
inline constexpr std::uint8_t ufOrgWeakUnit = 0x08;
inline constexpr std::uint8_t ufImplicitUnit = 0x10;

// Our own name hash: the sum of the bytes of the name in upper case (ASCII letters), modulo 256.
std::uint8_t NameHash(std::string_view name);

struct TContainedUnit {
    std::uint8_t Flags = 0;
    std::string Name;
};

// The layout, little-endian: uint32 flags; uint32 count of required packages, each a hash byte and a
// zero-terminated name; uint32 count of contained units, each a flags byte, a hash byte and a
// zero-terminated name; then the package's own hash byte and zero-terminated name.
struct TPackageInfo {
    std::uint32_t Flags = 0;
    std::vector<std::string> Requires;
    std::vector<TContainedUnit> Contains;
    std::string Name;

    std::vector<std::uint8_t> ToBytes() const;
    // Raises Sysutils::EPackageError saying what is wrong and at which offset: truncated data, a name
    // without its terminator, a hash that does not match its name, counts beyond the data.
    static TPackageInfo Parse(const std::uint8_t* data, std::size_t size);
};

}  // namespace Packageinfo

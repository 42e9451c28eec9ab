// Reading and writing the PACKAGEINFO resource.
#include "PackageInfo.h"

#include <cctype>

#include "rtl/Exception.h"

namespace Packageinfo {

namespace {

void PutUInt32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // The lowest byte goes out first, and each cast keeps just eight bits: 0x40000001 is written
    // as 01 00 00 40.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The hash covers the whole name while the reader stops at the first zero byte, so a name must
// hold no zero byte to be read back. An empty name can be written, but Name refuses it.
void PutName(std::vector<std::uint8_t>& out, const std::string& name) {
    out.push_back(NameHash(name));
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
}

// Reads the fields in order, checking each against the bytes that are left.
class TInfoReader {
public:
    // The bytes are borrowed, not copied, so they must outlive the reader.
    TInfoReader(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}

    std::uint8_t Byte(const char* what) {
        Need(1, what);
        return FData[FOffset++];
    }

    std::uint32_t UInt32(const char* what) {
        Need(4, what);
        std::uint32_t value = 0;
        // The byte is widened to 32 unsigned bits before the shift, since a high byte shifted by
        // 24 as an int would reach the sign bit.
        for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(FData[FOffset + i]) << (8 * i);
        FOffset += 4;
        return value;
    }

    // A count of entries that each take at least minEntrySize bytes, so it cannot exceed the data.
    std::uint32_t Count(const char* what, std::size_t minEntrySize) {
        const std::size_t at = FOffset;
        const std::uint32_t count = UInt32(what);
        // Dividing the bytes left, instead of multiplying the count, cannot overflow. With 10
        // bytes left and entries of at least 4, a count of 2 passes and 3 fails, before Parse
        // loops over it.
        if (count > (FSize - FOffset) / minEntrySize)
            Fail(std::string(what) + " " + std::to_string(count) + " exceeds the data", at);
        return count;
    }

    std::string Name(const char* what) {
        const std::size_t at = FOffset;
        const std::uint8_t hash = Byte(what);
        std::size_t end = FOffset;
        while (end < FSize && FData[end] != 0) ++end;
        if (end == FSize) Fail(std::string(what) + " has no terminating zero", at);
        std::string name(reinterpret_cast<const char*>(FData + FOffset), end - FOffset);
        // The offset moves past the zero before the remaining checks, so their errors report the
        // saved start of the entry, its hash byte.
        FOffset = end + 1;
        if (name.empty()) Fail(std::string(what) + " is empty", at);
        if (hash != NameHash(name))
            Fail(std::string(what) + " \"" + name + "\" has hash " + std::to_string(hash) + ", expected " +
                     std::to_string(NameHash(name)),
                 at);
        return name;
    }

    void ExpectEnd() const {
        if (FOffset != FSize)
            Fail(std::to_string(FSize - FOffset) + " unexpected bytes after the package name", FOffset);
    }

private:
    // FOffset never passes FSize, so the subtraction cannot wrap; adding count to FOffset instead
    // could.
    void Need(std::size_t count, const char* what) const {
        if (FSize - FOffset < count) Fail(std::string(what) + " is cut short", FOffset);
    }

    [[noreturn]] void Fail(const std::string& what, std::size_t at) const {
        throw Sysutils::EPackageError("PACKAGEINFO: " + what + " (offset " + std::to_string(at) + ")");
    }

    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FOffset = 0;
};

}  // namespace

std::uint8_t NameHash(std::string_view name) {
    unsigned sum = 0;
    // The inner cast is needed because toupper is undefined for negative values other than EOF.
    // "ZAQ" and "zaq" both give 90 + 65 + 81 = 236; "ZAQButton" sums to 712 and is stored as 200.
    for (char c : name) sum += static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
    return static_cast<std::uint8_t>(sum & 0xFF);
}

// The order of writes must match the order of reads in Parse, as no field carries a tag.
std::vector<std::uint8_t> TPackageInfo::ToBytes() const {
    std::vector<std::uint8_t> out;
    PutUInt32(out, Flags);
    PutUInt32(out, static_cast<std::uint32_t>(Requires.size()));
    for (const std::string& name : Requires) PutName(out, name);
    PutUInt32(out, static_cast<std::uint32_t>(Contains.size()));
    for (const TContainedUnit& unit : Contains) {
        out.push_back(unit.Flags);
        PutName(out, unit.Name);
    }
    PutName(out, Name);
    return out;
}

// Any failed check throws out of the reader, so a partly filled info is never returned.
TPackageInfo TPackageInfo::Parse(const std::uint8_t* data, std::size_t size) {
    TInfoReader reader(data, size);
    TPackageInfo info;
    info.Flags = reader.UInt32("the flags");
    // A required package takes at least a hash, one letter and a terminator; a unit one byte more.
    const std::uint32_t requiredCount = reader.Count("the count of required packages", 3);
    for (std::uint32_t i = 0; i < requiredCount; ++i) info.Requires.push_back(reader.Name("a required package's name"));
    const std::uint32_t unitCount = reader.Count("the count of contained units", 4);
    for (std::uint32_t i = 0; i < unitCount; ++i) {
        TContainedUnit unit;
        unit.Flags = reader.Byte("a unit's flags");
        unit.Name = reader.Name("a unit's name");
        info.Contains.push_back(std::move(unit));
    }
    info.Name = reader.Name("the package's name");
    reader.ExpectEnd();
    return info;
}

}  // namespace Packageinfo

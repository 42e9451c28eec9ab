// Writes the package's data resources into a folder at build time: DESCRIPTION.bin, PACKAGEINFO.bin,
// PACKAGEOPTIONS.bin and VERSION.bin. Usage: MakePackageResources OUTPUT_FOLDER
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "PackageInfo.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const char* const Description = "ZAQ Component for C++Builder/Delphi";
const char* const UnitAliases = "WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;";
const char* const VersionText = "1.0.0.0";
const char* const StringTableKey = "041203B5";  // Korean (0x0412), code page 949 (0x03B5)
constexpr std::uint16_t LanguageKorean = 0x0412;
constexpr std::uint16_t CodePageKorean = 0x03B5;

void PutUInt16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutUInt32(Bytes& out, std::uint32_t value) {
    PutUInt16(out, static_cast<std::uint16_t>(value));
    PutUInt16(out, static_cast<std::uint16_t>(value >> 16));
}

// The texts here are ASCII, so each character is one UTF-16 code unit.
void PutUtf16(Bytes& out, const std::string& text) {
    for (char c : text) PutUInt16(out, static_cast<std::uint8_t>(c));
    PutUInt16(out, 0);
}

void PutShortString(Bytes& out, const std::string& text) {
    out.push_back(static_cast<std::uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

void PadTo4(Bytes& out) {
    while (out.size() % 4 != 0) out.push_back(0);
}

Bytes DescriptionResource() {
    Bytes out;
    PutUtf16(out, Description);
    return out;
}

Bytes PackageInfoResource() {
    using namespace Packageinfo;
    TPackageInfo info;
    info.Flags = pfNeverBuild | pfPackageModule;
    info.Requires = {"vcl70", "rtl70"};
    info.Contains = {{ufMainUnit | ufPackageUnit, "ZAQ"}, {0, "ZAQButton"}, {0, "SysInit"}};
    info.Name = "ZAQ";
    return info.ToBytes();
}

// The compiler options stored with the package: switches, stack and image sizes, unit aliases and
// the description, in the fixed 156-byte layout.
Bytes PackageOptionsResource() {
    Bytes out{48, 8, 0, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 1, 0};
    PutUInt32(out, 16384);    // minimum stack size
    PutUInt32(out, 1048576);  // maximum stack size
    PutUInt32(out, 0);
    PutUInt32(out, 4194304);  // image base
    out.push_back(0);
    PutShortString(out, UnitAliases);
    PutShortString(out, Description);
    out.push_back(0);
    out.push_back(0);
    return out;
}

// One node of the version information tree: a header, a key, an optional value and child nodes,
// each part starting on a 4-byte boundary.
struct TVersionBlock {
    std::string Key;
    Bytes Value;
    std::uint16_t ValueLength = 0;  // bytes for binary values, UTF-16 units for text
    std::uint16_t Type = 1;         // 1 text, 0 binary
    std::vector<TVersionBlock> Children;
};

Bytes EncodeBlock(const TVersionBlock& block) {
    Bytes out;
    PutUInt16(out, 0);  // the length, filled in at the end
    PutUInt16(out, block.ValueLength);
    PutUInt16(out, block.Type);
    PutUtf16(out, block.Key);
    PadTo4(out);
    out.insert(out.end(), block.Value.begin(), block.Value.end());
    for (const TVersionBlock& child : block.Children) {
        PadTo4(out);
        const Bytes encoded = EncodeBlock(child);
        out.insert(out.end(), encoded.begin(), encoded.end());
    }
    out[0] = static_cast<std::uint8_t>(out.size());
    out[1] = static_cast<std::uint8_t>(out.size() >> 8);
    return out;
}

TVersionBlock TextEntry(const std::string& key, const std::string& text) {
    TVersionBlock entry;
    entry.Key = key;
    PutUtf16(entry.Value, text);
    entry.ValueLength = static_cast<std::uint16_t>(text.size() + 1);
    return entry;
}

Bytes FixedFileInfo() {
    Bytes out;
    PutUInt32(out, 0xFEEF04BD);  // signature
    PutUInt32(out, 0x00010000);  // structure version
    PutUInt32(out, 0x00010000);  // file version 1.0
    PutUInt32(out, 0x00000000);  //              .0.0
    PutUInt32(out, 0x00010000);  // product version 1.0
    PutUInt32(out, 0x00000000);  //                 .0.0
    PutUInt32(out, 0x0000003F);  // file flags mask
    PutUInt32(out, 0);           // file flags
    PutUInt32(out, 0x00000004);  // VOS__WINDOWS32
    PutUInt32(out, 0x00000001);  // VFT_APP
    PutUInt32(out, 0);           // file subtype
    PutUInt32(out, 0);           // file date
    PutUInt32(out, 0);
    return out;
}

Bytes VersionResource() {
    TVersionBlock table;
    table.Key = StringTableKey;
    for (const char* key : {"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                            "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments"}) {
        const std::string name = key;
        const bool isVersion = name == "FileVersion" || name == "ProductVersion";
        table.Children.push_back(TextEntry(name, isVersion ? VersionText : ""));
    }
    TVersionBlock strings;
    strings.Key = "StringFileInfo";
    strings.Children.push_back(table);

    TVersionBlock translation;
    translation.Key = "Translation";
    translation.Type = 0;
    PutUInt16(translation.Value, LanguageKorean);
    PutUInt16(translation.Value, CodePageKorean);
    translation.ValueLength = static_cast<std::uint16_t>(translation.Value.size());
    TVersionBlock variables;
    variables.Key = "VarFileInfo";
    variables.Children.push_back(translation);

    TVersionBlock root;
    root.Key = "VS_VERSION_INFO";
    root.Type = 0;
    root.Value = FixedFileInfo();
    root.ValueLength = static_cast<std::uint16_t>(root.Value.size());
    root.Children = {strings, variables};
    return EncodeBlock(root);
}

bool WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) std::fprintf(stderr, "MakePackageResources: cannot write %s\n", path.c_str());
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: MakePackageResources OUTPUT_FOLDER\n");
        return 1;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const bool written = WriteFile(folder + "DESCRIPTION.bin", DescriptionResource()) &&
                         WriteFile(folder + "PACKAGEINFO.bin", PackageInfoResource()) &&
                         WriteFile(folder + "PACKAGEOPTIONS.bin", PackageOptionsResource()) &&
                         WriteFile(folder + "VERSION.bin", VersionResource());
    return written ? 0 : 1;
}

// The resources linked into the package: found through the class library by the package's module,
// with the stated sizes, bytes and languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackageInfo.h"
#include "PackageTestSupport.h"
#include "vcl/formats/IcoCodec.h"
#include "vcl/graphics/Bitmap.h"

using namespace PackageTest;

namespace {

// A Windows language identifier: primary language 0x12 with sublanguage 1 in the bits from 10 up,
// 0x400 + 0x12 = 0x412. It is expected both as a resource language and inside the version
// information.
constexpr std::uint16_t Korean = 0x0412;
// 35 characters long. The sizes checked for DESCRIPTION and PACKAGEOPTIONS follow from this
// length.
const std::string DescriptionText = "ZAQ Component for C++Builder/Delphi";

// One node of a version information tree, read independently of the generator that wrote it.
struct TVersionNode {
    std::string Key;
    // 1 marks a text value, whose stored length counts 16-bit characters. Otherwise the length
    // counts bytes.
    std::uint16_t Type = 0;
    std::vector<std::uint8_t> Value;
    std::vector<TVersionNode> Children;

    // Looks at direct children only and returns the first match or null. The pointer leads into
    // Children, so it is valid only as long as this node is.
    const TVersionNode* Child(const std::string& key) const {
        for (const TVersionNode& c : Children)
            if (c.Key == key) return &c;
        return nullptr;
    }
};

// Rounds up to a multiple of four: 38 becomes 40, and 40 stays 40. Offsets are counted from the
// start of the resource, which is why ReadVersionNode passes the same data pointer down with
// absolute offsets.
std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t(3); }

// Reads one node and, by recursion, its children. A node is three 16-bit words (length, value
// length, type), a zero-terminated UTF-16 key, padding, the value, padding, then the children up
// to the node's length. Lengths that do not fit raise runtime_error, which fails the test.
TVersionNode ReadVersionNode(const std::uint8_t* data, std::size_t offset, std::size_t limit) {
    TVersionNode node;
    const std::size_t length = UInt16At(data, offset);
    const std::size_t valueLength = UInt16At(data, offset + 2);
    node.Type = UInt16At(data, offset + 4);
    const std::size_t end = offset + length;
    if (length < 6 || end > limit) throw std::runtime_error("node length out of range at " + std::to_string(offset));
    std::size_t at = offset + 6;
    node.Key = AsciiFromUtf16(data + at, end - at);
    // Skips the key with its terminator. For the root, the 15 characters of VS_VERSION_INFO take
    // 32 bytes, so 6 + 32 = 38, and the value starts at 40.
    at = Align4(at + (node.Key.size() + 1) * 2);
    const std::size_t valueBytes = node.Type == 1 ? valueLength * 2 : valueLength;
    if (at + valueBytes > end) throw std::runtime_error("value of " + node.Key + " runs past its node");
    node.Value.assign(data + at, data + at + valueBytes);
    at = Align4(at + valueBytes);
    while (at < end) {
        // The parent's end becomes the child's limit, so a child cannot reach beyond its parent.
        // The child's length has been found to be at least 6 when this returns, so the step below
        // moves forward and the loop ends.
        node.Children.push_back(ReadVersionNode(data, at, end));
        at = Align4(at + UInt16At(data, at));
    }
    return node;
}

// Opens the package anew for each test without initialising it, since its resources are there as
// soon as it is loaded.
class PackageResources : public testing::Test {
protected:
    // Throws for a missing resource, which ends the test with the kind and name in the message
    // instead of a null access.
    const Classes::TResource& Require(const std::string& kind, const std::string& name) {
        const Classes::TResource* resource = FPackage.Resource(kind, name);
        if (!resource) throw std::runtime_error(kind + "/" + name + " is not in the package");
        return *resource;
    }

    // Closed when the fixture is destroyed, after the test body, so resources obtained from
    // Require can be read throughout the test.
    TOpenedPackage FPackage;
};

}  // namespace

TEST_F(PackageResources, BelongToThePackageModuleWithTheirLanguages) {
    ASSERT_TRUE(FPackage.IsOpen());
    struct Expected {
        const char* Kind;
        const char* Name;
        std::uint16_t Language;
    };
    for (const Expected& e : {Expected{"RCDATA", "DESCRIPTION", 0}, Expected{"RCDATA", "PACKAGEINFO", 0},
                              Expected{"RCDATA", "PACKAGEOPTIONS", 0}, Expected{"BITMAP", "TZAQBUTTON", Korean},
                              Expected{"ICON", "MAINICON", Korean}, Expected{"VERSION", "1", Korean}}) {
        const Classes::TResource* r = FPackage.Resource(e.Kind, e.Name);
        ASSERT_NE(r, nullptr) << e.Kind << "/" << e.Name;
        EXPECT_EQ(r->Module, FPackage.Module()) << e.Name;
        EXPECT_EQ(r->Language, e.Language) << e.Name;
    }
    // The six listed above are all there are; an extra resource fails here.
    EXPECT_EQ(Classes::ModuleResources(FPackage.Module()).size(), 6u);
}

// The program's own resources last as long as it; a package's go when it is unloaded.
TEST_F(PackageResources, TheMainInstanceIsTheProgramNotThePackage) {
    ASSERT_TRUE(FPackage.IsOpen());
    // Static so that it lies in the program's own image. A local on the stack would belong to no
    // module.
    static const int InTheProgram = 0;
    EXPECT_EQ(Classes::MainInstance(), Classes::ModuleOfAddress(&InTheProgram));
    EXPECT_NE(Classes::MainInstance(), FPackage.Module());
}

TEST_F(PackageResources, DescriptionIsZeroTerminatedUtf16) {
    const Classes::TResource& r = Require("RCDATA", "DESCRIPTION");
    // 35 characters and a terminating zero, two bytes each: 36 * 2 = 72. The terminator is
    // therefore at offset 70.
    ASSERT_EQ(r.Size, 72u);
    EXPECT_EQ(AsciiFromUtf16(r.Data, r.Size), DescriptionText);
    EXPECT_EQ(UInt16At(r.Data, 0), 'Z');
    EXPECT_EQ(UInt16At(r.Data, 70), 0);
}

TEST_F(PackageResources, PackageInfoNamesFlagsRequiredPackagesAndUnits) {
    const Classes::TResource& r = Require("RCDATA", "PACKAGEINFO");
    const auto info = Packageinfo::TPackageInfo::Parse(r.Data, r.Size);
    EXPECT_EQ(info.Flags & Packageinfo::pfNeverBuild, Packageinfo::pfNeverBuild);
    // Neither restriction is set, so the package serves both design time and run time.
    EXPECT_EQ(info.Flags & (Packageinfo::pfDesignOnly | Packageinfo::pfRunOnly), 0u);
    EXPECT_EQ(info.Flags & Packageinfo::pfModuleTypeMask, Packageinfo::pfPackageModule);
    EXPECT_EQ(info.Requires, (std::vector<std::string>{"vcl70", "rtl70"}));
    ASSERT_EQ(info.Contains.size(), 3u);
    EXPECT_EQ(info.Contains[0].Name, "ZAQ");
    EXPECT_EQ(info.Contains[0].Flags, Packageinfo::ufMainUnit | Packageinfo::ufPackageUnit);
    EXPECT_EQ(info.Contains[1].Name, "ZAQButton");
    EXPECT_EQ(info.Contains[2].Name, "SysInit");
    EXPECT_EQ(info.Name, "ZAQ");
    // The first required name's hash, worked out by hand: 'V'+'C'+'L'+'7'+'0' = 332, mod 256 = 76.
    EXPECT_EQ(r.Data[8], 76);
    // The name follows its hash byte directly and ends with a zero, which this string construction
    // relies on.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.Data + 9)), "vcl70");
}

TEST_F(PackageResources, PackageOptionsHaveTheFixedLayout) {
    const Classes::TResource& r = Require("RCDATA", "PACKAGEOPTIONS");
    // The parts add up: 28 switches, four 32-bit numbers to 44, two bytes to 46, 72 characters to
    // 118, a length byte, 35 characters to 154, and two zero bytes to 156.
    ASSERT_EQ(r.Size, 156u);
    const std::vector<std::uint8_t> switches{48, 8, 0, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0,
                                             1,  1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 1, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(r.Data, r.Data + 28), switches);
    EXPECT_EQ(UInt32At(r.Data, 28), 16384u);
    EXPECT_EQ(UInt32At(r.Data, 32), 1048576u);
    EXPECT_EQ(UInt32At(r.Data, 36), 0u);
    EXPECT_EQ(UInt32At(r.Data, 40), 4194304u);
    EXPECT_EQ(r.Data[44], 0);
    // The length of the text that follows. The text has no terminator, so the string is built with
    // an explicit length.
    EXPECT_EQ(r.Data[45], 72);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.Data + 46), 72),
              "WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;");
    EXPECT_EQ(r.Data[118], 35);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.Data + 119), 35), DescriptionText);
    EXPECT_EQ(r.Data[154], 0);
    EXPECT_EQ(r.Data[155], 0);
}

TEST_F(PackageResources, PaletteBitmapIsTheButtonPicture) {
    const Classes::TResource& r = Require("BITMAP", "TZAQBUTTON");
    // A 40-byte header, 256 palette entries of 4 bytes and 24 * 24 one-byte pixels: 40 + 1024 +
    // 576 = 1640. A row of 24 bytes is already a multiple of four and needs no padding.
    ASSERT_EQ(r.Size, 1640u);
    EXPECT_EQ(UInt32At(r.Data, 0), 40u);   // header size
    EXPECT_EQ(UInt32At(r.Data, 4), 24u);   // width
    EXPECT_EQ(UInt32At(r.Data, 8), 24u);   // height, bottom-up
    EXPECT_EQ(UInt16At(r.Data, 14), 8u);   // bits per pixel
    // The first stored row is the bottom one: its first index names the bottom-left colour (B, G, R).
    const std::size_t pixels = r.Size - 24 * 24;
    // The pixel is an index into the palette, which starts right after the header with 4 bytes per
    // entry.
    const std::uint8_t* entry = r.Data + 40 + 4 * r.Data[pixels];
    EXPECT_EQ((std::vector<int>{entry[2], entry[1], entry[0]}), (std::vector<int>{160, 160, 164}));

    Graphics::TBitmap bitmap;
    bitmap.LoadFromResourceName(FPackage.Module(), "TZAQBUTTON");
    EXPECT_EQ(bitmap.Width(), 24);
    EXPECT_EQ(bitmap.Height(), 24);
    EXPECT_EQ(bitmap.PixelFormat(), Graphics::TPixelFormat::pf8bit);
    // The loaded image counts rows from the top, so the bottom-left pixel read by hand above is
    // now at row 23.
    EXPECT_EQ(bitmap.Image().Pixel(0, 23), Graphics::MakePixel(160, 160, 164));
}

TEST_F(PackageResources, MainIconIs32By32With16Colours) {
    const Classes::TResource& r = Require("ICON", "MAINICON");
    // The 6-byte icon header and one 16-byte directory entry must be there before their fields are
    // read.
    ASSERT_GE(r.Size, 6u + 16u);
    EXPECT_EQ(UInt16At(r.Data, 0), 0);
    EXPECT_EQ(UInt16At(r.Data, 2), 1);  // an icon, not a cursor
    ASSERT_GE(UInt16At(r.Data, 4), 1);
    EXPECT_EQ(r.Data[6], 32);
    EXPECT_EQ(r.Data[7], 32);
    // The directory entry starts at offset 6 with width, height and number of colours. 16 colours
    // agree with the 4 bits per pixel expected below.
    EXPECT_EQ(r.Data[8], 16);
    const auto images = Graphics::ReadIco(r.Data, r.Size);
    ASSERT_FALSE(images.empty());
    EXPECT_EQ(images[0].Width, 32);
    EXPECT_EQ(images[0].Height, 32);
    EXPECT_EQ(images[0].BitCount, 4);
}

TEST_F(PackageResources, VersionInformationSaysOnePointZeroInKorean) {
    const Classes::TResource& r = Require("VERSION", "1");
    // 6 bytes of header, 32 of key, 2 of padding and the 52-byte fixed block.
    ASSERT_GE(r.Size, 92u);
    // The root node's length spans the whole resource, with nothing after it.
    EXPECT_EQ(UInt16At(r.Data, 0), r.Size);
    const TVersionNode root = ReadVersionNode(r.Data, 0, r.Size);
    EXPECT_EQ(root.Key, "VS_VERSION_INFO");
    ASSERT_EQ(root.Value.size(), 52u);
    const std::uint8_t* fixed = root.Value.data();
    EXPECT_EQ(UInt32At(fixed, 0), 0xFEEF04BDu);
    // The major number is in the high 16 bits and the minor in the low ones, so 0x00010000 reads
    // as 1.0.
    EXPECT_EQ(UInt32At(fixed, 8), 0x00010000u);   // file version 1.0
    EXPECT_EQ(UInt32At(fixed, 12), 0u);           //              .0.0
    EXPECT_EQ(UInt32At(fixed, 16), 0x00010000u);  // product version
    EXPECT_EQ(UInt32At(fixed, 20), 0u);
    EXPECT_EQ(UInt32At(fixed, 32), 4u);           // VOS__WINDOWS32
    EXPECT_EQ(UInt32At(fixed, 36), 1u);           // VFT_APP

    const TVersionNode* strings = root.Child("StringFileInfo");
    ASSERT_NE(strings, nullptr);
    ASSERT_EQ(strings->Children.size(), 1u);
    const TVersionNode& table = strings->Children[0];
    // Language and code page as hexadecimal digits: 0412 is Korean and 03B5 is 949. The
    // Translation value checked at the end must name the same pair.
    EXPECT_EQ(table.Key, "041203B5");
    std::vector<std::string> keys;
    for (const TVersionNode& entry : table.Children) {
        keys.push_back(entry.Key);
        const bool isVersion = entry.Key == "FileVersion" || entry.Key == "ProductVersion";
        // Entries other than the two versions are present but empty.
        EXPECT_EQ(AsciiFromUtf16(entry.Value.data(), entry.Value.size()), isVersion ? "1.0.0.0" : "") << entry.Key;
    }
    // Compares the order of the entries as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"CompanyName", "FileDescription", "FileVersion", "InternalName",
                                              "LegalCopyright", "LegalTrademarks", "OriginalFilename", "ProductName",
                                              "ProductVersion", "Comments"}));

    const TVersionNode* variables = root.Child("VarFileInfo");
    ASSERT_NE(variables, nullptr);
    const TVersionNode* translation = variables->Child("Translation");
    ASSERT_NE(translation, nullptr);
    // One pair of 16-bit numbers, language first and then code page.
    ASSERT_EQ(translation->Value.size(), 4u);
    EXPECT_EQ(UInt16At(translation->Value.data(), 0), Korean);
    EXPECT_EQ(UInt16At(translation->Value.data(), 2), 0x03B5);
}

// Reading the PACKAGEINFO format: a written description reads back the same, and broken data raises
// EPackageError saying what is wrong and where instead of reading past the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackageInfo.h"
#include "rtl/Exception.h"

using namespace Packageinfo;

namespace {

// The offsets in BrokenFieldsRaiseNamingTheField are counted from the bytes of this sample, so
// changing a required name here moves them.
TPackageInfo SampleInfo() {
    TPackageInfo info;
    info.Flags = pfNeverBuild | pfPackageModule;
    info.Requires = {"vcl70", "rtl70"};
    info.Contains = {{ufMainUnit | ufPackageUnit, "ZAQ"}, {0, "ZAQButton"}, {ufWeakUnit, "SysInit"}};
    info.Name = "ZAQ";
    return info;
}

// Gives the text of the EPackageError that Parse raises, or an empty string when the bytes parse.
// An exception of another type passes through and fails the calling test.
std::string ParseError(const std::vector<std::uint8_t>& bytes) {
    try {
        TPackageInfo::Parse(bytes.data(), bytes.size());
    } catch (const Sysutils::EPackageError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(PackageInfoFormat, NameHashIsTheByteSumOfTheUpperCaseName) {
    EXPECT_EQ(NameHash("ZAQ"), ('Z' + 'A' + 'Q') % 256);
    EXPECT_EQ(NameHash("zaq"), NameHash("ZAQ"));
    // These letters add up to 563, so the sum wraps: 563 - 512 = 51. ZAQ adds up to 236 and stays
    // below 256.
    EXPECT_EQ(NameHash("SysInit"), ('S' + 'Y' + 'S' + 'I' + 'N' + 'I' + 'T') % 256);
    EXPECT_EQ(NameHash(""), 0);
}

TEST(PackageInfoFormat, WrittenInfoReadsBackTheSame) {
    const TPackageInfo info = SampleInfo();
    const auto bytes = info.ToBytes();
    const TPackageInfo read = TPackageInfo::Parse(bytes.data(), bytes.size());
    EXPECT_EQ(read.Flags, info.Flags);
    EXPECT_EQ(read.Requires, info.Requires);
    // Stops here on a different count, because the loop below indexes both lists.
    ASSERT_EQ(read.Contains.size(), info.Contains.size());
    for (std::size_t i = 0; i < info.Contains.size(); ++i) {
        EXPECT_EQ(read.Contains[i].Name, info.Contains[i].Name);
        EXPECT_EQ(read.Contains[i].Flags, info.Contains[i].Flags);
    }
    EXPECT_EQ(read.Name, "ZAQ");
}

TEST(PackageInfoFormat, EveryTruncationRaisesWithAnOffset) {
    const auto bytes = SampleInfo().ToBytes();
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        // The copy is exactly size bytes long, so a memory checker can notice a read past the cut.
        const std::string message = ParseError(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + size));
        EXPECT_NE(message.find("PACKAGEINFO"), std::string::npos) << "size " << size << ": " << message;
        EXPECT_NE(message.find("offset"), std::string::npos) << "size " << size << ": " << message;
    }
}

TEST(PackageInfoFormat, BrokenFieldsRaiseNamingTheField) {
    const auto good = SampleInfo().ToBytes();
    struct Case {
        const char* What;
        std::size_t Offset;
        std::uint8_t Value;
        const char* Expected;
    };
    // A count takes four bytes, lowest first: 0x7F at offset 7 turns 2 into 0x7F000002. The two
    // required entries each take a hash byte, five letters and a zero, filling 8 to 21, so the
    // unit count lies at 22 to 25.
    const Case cases[] = {
        {"a huge count of required packages", 7, 0x7F, "count of required packages"},
        {"a wrong hash of the first required name", 8, 0, "has hash"},
        {"a huge count of units", 25, 0x7F, "count of contained units"},
        {"a required name that runs into the next", 13, 'x', "has hash"},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        bytes[c.Offset] = c.Value;
        EXPECT_NE(ParseError(bytes).find(c.Expected), std::string::npos) << c.What << ": " << ParseError(bytes);
    }
    // Data left over after a complete description is an error too.
    auto extra = good;
    extra.push_back(0);
    EXPECT_NE(ParseError(extra).find("unexpected bytes"), std::string::npos);
}

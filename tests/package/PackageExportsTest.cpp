// What the package exports, read from its dynamic symbol table with nm: the button's class and unit
// functions and the package entries, but neither the glyph helpers nor any part of the class library.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>

namespace {

// The demangled names of the symbols the package defines for others to use.
std::set<std::string> ExportedNames() {
    std::set<std::string> names;
    const std::string command = std::string("nm -D --defined-only --demangle '") + ZAQ_PACKAGE_PATH + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return names;
    std::array<char, 4096> line{};
    while (fgets(line.data(), static_cast<int>(line.size()), pipe)) {
        std::string text(line.data());
        if (!text.empty() && text.back() == '\n') text.pop_back();
        // "<address> <type> <name>"
        const std::size_t first = text.find(' ');
        const std::size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
        if (second != std::string::npos) names.insert(text.substr(second + 1));
    }
    pclose(pipe);
    return names;
}

class PackageExports : public testing::Test {
protected:
    static void SetUpTestSuite() { Names = ExportedNames(); }
    static std::set<std::string> Names;
};

std::set<std::string> PackageExports::Names;

}  // namespace

TEST_F(PackageExports, HoldTheButtonUnitAndThePackageEntries) {
    ASSERT_FALSE(Names.empty()) << "nm printed nothing for " << ZAQ_PACKAGE_PATH;
    for (const char* name : {"Initialize", "Finalize", "GetPackageInfoTable", "Zaqbutton::Register()",
                             "Zaqbutton::initialization()", "Zaqbutton::Finalization()",
                             "Zaqbutton::TZAQButton::SetDown(bool)", "Zaqbutton::TZAQButton::Paint()",
                             "Zaqbutton::TZAQButton::StaticClass()", "Zaqbutton::TypeInfoOfTButtonLayout()",
                             "Zaqbutton::TypeInfoOfTButtonState()", "Zaqbutton::TypeInfoOfTButtonStyle()",
                             "Zaqbutton::TypeInfoOfTNumGlyphs()", "typeinfo for Zaqbutton::TZAQButton",
                             "vtable for Zaqbutton::TZAQButton"})
        EXPECT_EQ(Names.count(name), 1u) << name << " is not exported";
}

TEST_F(PackageExports, LeaveOutTheGlyphHelpersAndTheClassLibrary) {
    ASSERT_FALSE(Names.empty());
    for (const std::string& name : Names) {
        for (const char* hidden : {"TButtonGlyph", "TGlyphList", "TGlyphCache", "SharedGlyphCache"})
            EXPECT_EQ(name.find(hidden), std::string::npos) << name;
        // A second copy of the class library would show up as its own names defined here.
        for (const char* library : {"System::", "Classes::", "Typinfo::", "Graphics::", "Controls::", "Forms::"})
            EXPECT_NE(name.rfind(library, 0), 0u) << name;
    }
}

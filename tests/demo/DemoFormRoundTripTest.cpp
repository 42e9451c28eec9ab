// The demo's text description read into its window class and written back: every byte as it was,
// the pictures' own bytes included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Unit1.h"
#include "rtl/Reader.h"
#include "rtl/Stream.h"
#include "rtl/TextFormWriter.h"
#include "rtl/Writer.h"
#include "vcl/forms/Application.h"
#include "vcl/screen/HeadlessScreen.h"

namespace {

const std::string SourceDir = ZAQ_SOURCE_DIR;

// The first line where two texts part, for a message that says where.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    const auto line = std::count(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
    const std::size_t start = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    return "line " + std::to_string(line) + ": expected \"" + expected.substr(from, 80) + "\", written \"" +
           actual.substr(from, 80) + "\"";
}

TEST(DemoFormRoundTripTest, TheTextDescriptionIsWrittenBackByteForByte) {
    Forms::Application->SetScreenBackend(std::make_unique<Screens::THeadlessScreen>());
    const std::vector<std::uint8_t> file = Classes::ReadWholeFile(SourceDir + "/demo/Unit1.dfm");
    const std::string stored(file.begin(), file.end());
    auto form = std::make_unique<TForm1>(nullptr);
    Classes::ReadComponentResFromBytes(file.data(), file.size(), form.get());

    const std::string written = Classes::WriteTextForm(Classes::WriteComponentTree(form.get()));

    EXPECT_EQ(written.size(), stored.size());
    EXPECT_TRUE(written == stored) << FirstDifference(stored, written);
}

}  // namespace

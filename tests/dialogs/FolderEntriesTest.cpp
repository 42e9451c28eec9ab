// What the file dialog reads of folders: filters parsed and refused, a temporary folder listed
// through them, names with any bytes shown safely, paths joined and typed paths completed.
#include <gtest/gtest.h>


#include <string>
#include <vector>

#include "dialogs/TemporaryFolder.h"
#include "rtl/Exception.h"
#include "vcl/dialogs/FileFilter.h"
#include "vcl/dialogs/FolderEntries.h"

namespace {

using namespace Dialogs;

// Flattens each entry to one string, so a single comparison checks order, name and kind together:
// the folder "sub" becomes "sub/", while the file "a.png" stays as it is.
std::vector<std::string> Names(const std::vector<TFolderEntry>& entries) {
    std::vector<std::string> names;
    for (const TFolderEntry& entry : entries) names.push_back(entry.Name + (entry.Folder ? "/" : ""));
    return names;
}

TEST(FileFilter, ReadsNamesAndPatternsAndRefusesWhatItCannotRead) {
    const TFileFilter filter = TFileFilter::Parse("Pictures|*.png;*.bmp|All|*");
    ASSERT_EQ(filter.Entries().size(), 2u);
    EXPECT_EQ(filter.Entries()[0].Name, "Pictures");
    EXPECT_EQ(filter.Entries()[0].Patterns, (std::vector<std::string>{"*.png", "*.bmp"}));
    // Patterns ignore case but must cover the whole name, so "a.PNG" passes "*.png" and
    // "a.png.txt" does not.
    EXPECT_TRUE(filter.Matches(0, "a.PNG"));
    EXPECT_FALSE(filter.Matches(0, "a.png.txt"));
    EXPECT_TRUE(filter.Matches(1, "anything"));
    EXPECT_TRUE(TFileFilter::Parse("").Matches(0, "x")) << "no filter shows every file";

    // In turn: a name without patterns, a third part without its pair, an empty name, an empty
    // pattern between two semicolons, and an empty pattern list. Only a wholly empty text counts
    // as no filter.
    const char* broken[] = {"Pictures", "Pictures|*.png|All", "|*.png", "Pictures|*.png;;*.bmp", "Pictures|"};
    for (const char* text : broken) EXPECT_THROW(TFileFilter::Parse(text), Sysutils::EInvalidOperation) << text;
}

TEST(FolderEntries, ListsFoldersThenTheFilesTheFilterLetsThrough) {
    Testing::TTemporaryFolder folder;
    const TFileFilter filter = TFileFilter::Parse("Pictures|*.png;*.bmp|All|*");
    EXPECT_EQ(Names(ListFolder(folder.Path, filter, 0)),
              (std::vector<std::string>{"../", "sub/", "a.png", "b.BMP", "odd\x01\xff.png"}));
    EXPECT_EQ(Names(ListFolder(folder.Path, filter, 1)),
              (std::vector<std::string>{"../", "sub/", "a.png", "b.BMP", "c.txt", "odd\x01\xff.png"}));
    // The six entries of the listing above plus ".hidden.png" make seven.
    EXPECT_EQ(Names(ListFolder(folder.Path, filter, 1, true)).size(), 7u) << "hidden files when asked";
    EXPECT_EQ(Names(ListFolder("/", {}, 0)).front() == "../", false) << "the root has no parent";
    EXPECT_THROW(ListFolder(folder.Path + "/missing", filter, 0), Sysutils::EFOpenError);
}

TEST(FolderEntries, NamesAreShownWithTheirOddBytesSpelledOut) {
    struct Case {
        std::string Name, Shown;
    };
    // Well-formed UTF-8 passes unchanged, while control characters and malformed bytes become
    // \xNN, one group per byte. The bytes E2 80 AE are valid UTF-8 but encode the right-to-left
    // override, which would make "gnp.exe" read as "exe.png", so they are spelled out too.
    const Case cases[] = {
        {"plain.png", "plain.png"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xED\x95\x9C\xEA\xB8\x80", "\xED\x95\x9C\xEA\xB8\x80"},
        {"tab\there", "tab\\x09here"},
        {"new\nline", "new\\x0Aline"},
        {"bad\xFF", "bad\\xFF"},
        {"cut\xC3", "cut\\xC3"},
        {"overlong\xC0\xAF", "overlong\\xC0\\xAF"},
        {"rtl\xE2\x80\xAEgnp.exe", "rtl\\xE2\\x80\\xAEgnp.exe"},
        {"surrogate\xED\xA0\x80", "surrogate\\xED\\xA0\\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownName(c.Name), c.Shown) << c.Shown;
}

TEST(FolderEntries, PathsJoinAsWrittenAndTypedPathsComplete) {
    EXPECT_EQ(JoinPath("/a/b", "c"), "/a/b/c");
    // Joining works on the text alone, so these folders need not exist. An absolute second part
    // replaces the first, and ".." at the root stays at the root.
    EXPECT_EQ(JoinPath("/a/b", "../c"), "/a/c");
    EXPECT_EQ(JoinPath("/a/b", "/x//y/./z/"), "/x/y/z");
    EXPECT_EQ(JoinPath("/", "../.."), "/");
    EXPECT_EQ(ParentFolder("/a/b"), "/a");

    Testing::TTemporaryFolder folder;
    struct Case {
        const char* Typed;
        std::string Completed;
    };
    // A folder completes with a trailing slash, ready for the next part. Text without a match, and
    // empty text, come back unchanged, and the hidden file is offered once its dot has been typed.
    const Case cases[] = {
        {"s", "sub/"},
        {"sub/d", "sub/d.png"},
        {"a", "a.png"},
        {"o", "odd\x01\xff.png"},
        {"x", "x"},
        {"", ""},
        {".h", ".hidden.png"},
        {"sub/nothing/", "sub/nothing/"},
    };
    for (const Case& c : cases) EXPECT_EQ(CompletePath(folder.Path, c.Typed), c.Completed) << c.Typed;
    EXPECT_EQ(CompletePath("/", folder.Path + "/su"), folder.Path + "/sub/") << "an absolute path";
}

}  // namespace

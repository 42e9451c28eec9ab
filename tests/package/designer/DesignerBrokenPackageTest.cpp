// Broken, foreign and doubled package files given to the designer: each is refused with a message
// naming the file and the fault, exit status 1, and nothing listed; none reaches the loader to crash it.
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "DesignerTestSupport.h"

using namespace DesignerTest;

namespace {

using TBytes = std::vector<std::uint8_t>;

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so a designer process started next reads all of the bytes.
void WriteBytes(const std::string& path, const TBytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Takes its argument by value, so the caller's package stays whole. A size above the current one
// would pad with zeros instead of cutting, so a case has to ask for less than the package holds.
TBytes Cut(TBytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// The built package with one program header changed where `change` says.
TBytes WithProgramHeader(TBytes bytes, std::uint32_t type, const std::function<void(Elf64_Phdr&)>& change) {
    // The headers are copied out and back with memcpy because a byte vector promises no alignment
    // or type for an Elf64 structure at an arbitrary offset.
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    for (int i = 0; i < header.e_phnum; ++i) {
        // The table starts at e_phoff and its entries lie one after another. With 56 bytes to an
        // Elf64_Phdr, entry 2 begins 112 bytes into it.
        std::uint8_t* at = bytes.data() + header.e_phoff + i * sizeof(Elf64_Phdr);
        Elf64_Phdr segment;
        std::memcpy(&segment, at, sizeof segment);
        if (segment.p_type != type) continue;
        change(segment);
        // The change was made to a local copy, so it takes effect when it is copied back.
        // Returning here leaves later headers of the same type as they were.
        std::memcpy(at, &segment, sizeof segment);
        return bytes;
    }
    // ADD_FAILURE marks the test failed but carries on, which lets this function still return a
    // value. Without it a missing header would pass unchanged bytes off as a broken package.
    ADD_FAILURE() << "the package has no program header of type " << type;
    return bytes;
}

// The built package with one entry of its dynamic section changed where `change` says.
TBytes WithDynamicEntry(TBytes bytes, std::int64_t tag, const std::function<void(Elf64_Dyn&)>& change) {
    Elf64_Phdr dynamic{};
    // Used here as a lookup: the lambda copies the segment out and changes nothing, and the
    // returned bytes are dropped. If there is no such segment, `dynamic` stays all zero and the
    // loop below ends at once, since 0 + 16 is more than 0.
    WithProgramHeader(bytes, PT_DYNAMIC, [&](Elf64_Phdr& segment) { dynamic = segment; });
    // Works with p_offset and p_filesz, places in the file, not with the addresses the segment is
    // loaded at. The bound tests the end of an entry, so a partial one at the tail is not read.
    for (std::uint64_t at = dynamic.p_offset; at + sizeof(Elf64_Dyn) <= dynamic.p_offset + dynamic.p_filesz;
         at += sizeof(Elf64_Dyn)) {
        Elf64_Dyn entry;
        std::memcpy(&entry, bytes.data() + at, sizeof entry);
        // The first entry with the tag is the one changed. A tag that may occur several times,
        // such as DT_NEEDED, keeps its later entries.
        if (entry.d_tag != tag) continue;
        change(entry);
        std::memcpy(bytes.data() + at, &entry, sizeof entry);
        return bytes;
    }
    ADD_FAILURE() << "the package has no dynamic entry of tag " << tag;
    return bytes;
}

// Changes a single byte. For the two-byte fields e_machine and e_type that is the low byte of a
// little-endian file, enough for EM_S390 (22) and ET_REL (1) while the high byte is zero. An
// offset past the end throws from at().
TBytes Patched(TBytes bytes, std::size_t offset, std::uint8_t value) {
    bytes.at(offset) = value;
    return bytes;
}

// Holds the intact package and the list of paths to delete. Googletest builds a new fixture object
// for each test, so a test starts with freshly read bytes and an empty list.
class BrokenPackage : public testing::Test {
protected:
    // Runs after a failed ASSERT too. Paths may be files, links, pipes or a directory, so both
    // calls are tried and their results ignored. Removing a symbolic link deletes the link, not
    // the package or device it leads to.
    void TearDown() override {
        for (const std::string& path : FMade) {
            std::remove(path.c_str());
            rmdir(path.c_str());
        }
    }
    // Records the path without creating anything, so a test that stops halfway still has it
    // cleaned up. The caller gets its own copy, which later growth of the list cannot invalidate.
    std::string Made(const std::string& name) {
        FMade.push_back(TempPath(name));
        return FMade.back();
    }
    // Ties the message to the offending file through the "package FILE: " prefix, then looks for
    // the fault anywhere in stderr. The empty stdout matters when a good package precedes the bad
    // one: even that one must not be listed.
    static void ExpectRefused(const std::vector<std::string>& args, const std::string& file,
                              const std::string& fault) {
        const TRunResult run = RunDesigner(args);
        EXPECT_EQ(run.ExitCode, 1) << file << " (-1: ended by a signal)\n" << run.Err;
        EXPECT_NE(run.Err.find("package " + file + ": "), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find(fault), std::string::npos) << file << ": " << run.Err;
        EXPECT_EQ(run.Out, "") << file;
    }

    const TBytes FPackage = ReadBytes(ZAQ_PACKAGE_PATH);

private:
    std::vector<std::string> FMade;
};

}  // namespace

TEST_F(BrokenPackage, FilesThatAreNotWholePackagesForThisMachineAreRefusedSayingWhy) {
    // The cuts at 3000 and 200000 bytes are cuts only if the package is longer. It must come
    // before the table, whose initialisers already copy headers out of the bytes and subtract 100
    // from the size.
    ASSERT_GT(FPackage.size(), 200000u);
    struct Case {
        const char* Name;
        TBytes Bytes;
        const char* Fault;
    };
    // Each entry spoils one thing and leaves the rest of its bytes plausible, so the expected text
    // shows which check answered. The zero-filled file, for example, has the package's full
    // length, so it fails on its magic and not on its size. Offsets that depend on the build are
    // left out of the expected texts.
    const std::vector<Case> cases = {
        {"cut3000.so", Cut(FPackage, 3000), "is cut short: its loadable segment at offset"},
        {"cut200000.so", Cut(FPackage, 200000), "bytes of file, the file has 200000"},
        {"cut40.so", Cut(FPackage, 40), "is cut short: its ELF header needs 64 bytes, the file has 40"},
        {"empty.so", {}, "is empty"},
        {"zeros.so", TBytes(FPackage.size(), 0), "it starts with 00 00 00 00, not with the ELF magic"},
        {"text.so", TBytes{'h', 'e', 'l', 'l', 'o', '\n'}, "it starts with 68 65 6c 6c"},
        {"s390.so", Patched(FPackage, offsetof(Elf64_Ehdr, e_machine), EM_S390),
         "is built for S/390; this program runs on "},
        {"class32.so", Patched(FPackage, EI_CLASS, ELFCLASS32), "is a 32-bit ELF object"},
        {"bigendian.so", Patched(FPackage, EI_DATA, ELFDATA2MSB), "is a big-endian ELF object"},
        {"object.so", Patched(FPackage, offsetof(Elf64_Ehdr, e_type), ET_REL), "is a relocatable object file"},
        {"headersout.so",
         [&] {
             TBytes bytes = FPackage;
             // One 56-byte program header fits in the last 100 bytes, but two need 112. A package
             // with a loadable and a dynamic segment has at least two, so its table runs past the
             // end of the file although the offset itself lies inside it.
             const std::uint64_t offset = FPackage.size() - 100;
             std::memcpy(bytes.data() + offsetof(Elf64_Ehdr, e_phoff), &offset, sizeof offset);
             return bytes;
         }(),
         "is cut short: its program headers at offset"},
        {"nodynamic.so", WithProgramHeader(FPackage, PT_DYNAMIC, [](Elf64_Phdr& s) { s.p_type = PT_NULL; }),
         "has no dynamic section"},
        {"dynamicaway.so",
         WithProgramHeader(FPackage, PT_DYNAMIC, [](Elf64_Phdr& s) { s.p_vaddr += 0x10000000; }),
         "outside the file contents of its loadable segments"},
        // Each of these made the loader fault while it read the tables.
        {"wildstrings.so", WithDynamicEntry(FPackage, DT_STRTAB, [](Elf64_Dyn& e) { e.d_un.d_ptr = 0x7fff0000000; }),
         "has its string table (DT_STRTAB) at address 0x7fff0000000"},
        {"wildinit.so",
         WithDynamicEntry(FPackage, DT_INIT_ARRAY, [](Elf64_Dyn& e) { e.d_un.d_ptr = 0x7fff0000000; }),
         "has its initialisation array (DT_INIT_ARRAY) at address 0x7fff0000000"},
        {"nosymbols.so", WithDynamicEntry(FPackage, DT_SYMTAB, [](Elf64_Dyn& e) { e.d_tag = DT_DEBUG; }),
         "has no symbol table (DT_SYMTAB)"},
        {"wildname.so", WithDynamicEntry(FPackage, DT_NEEDED, [](Elf64_Dyn& e) { e.d_un.d_val = 0x7fffff; }),
         "past the end of its string table"},
    };
    for (const Case& c : cases) {
        const std::string path = Made(c.Name);
        WriteBytes(path, c.Bytes);
        ExpectRefused({"palette", path}, path, c.Fault);
    }
}

TEST_F(BrokenPackage, NamesOfThingsThatAreNoFilesAreRefusedWithoutWaitingOnThem) {
    const std::string folder = Made("folder.so");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // A reader that opened a named pipe without O_NONBLOCK would wait here for a writer forever.
    const std::string pipe = Made("pipe.so");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string device = Made("device.so");
    // A link to the device needs no privilege, unlike making a device node. The expected message
    // speaks of a character device, so the link has to be followed before the kind is judged;
    // reading /dev/zero to its end would never finish.
    ASSERT_EQ(symlink("/dev/zero", device.c_str()), 0);
    ExpectRefused({"palette", folder}, folder, "is a directory, not a package file");
    ExpectRefused({"palette", pipe}, pipe, "is a named pipe, not a package file");
    ExpectRefused({"palette", device}, device, "is a character device, not a package file");
}

TEST_F(BrokenPackage, ThePackageUnderASecondNameIsRefusedAfterTheFirstLoads) {
    // Two ways of doubling a package: the link leads to the very same file, while the copy is a
    // separate file with equal bytes. The two expected messages differ accordingly, one naming the
    // file loaded before and the other the package name.
    const std::string link = Made("link.so");
    ASSERT_EQ(symlink(ZAQ_PACKAGE_PATH, link.c_str()), 0);
    const std::string copy = Made("copy.so");
    WriteBytes(copy, FPackage);
    ExpectRefused({"palette", ZAQ_PACKAGE_PATH, link}, link,
                  std::string("is the package already loaded as ") + ZAQ_PACKAGE_PATH);
    ExpectRefused({"palette", ZAQ_PACKAGE_PATH, copy}, copy,
                  std::string("holds the package ZAQ, which is loaded already from ") + ZAQ_PACKAGE_PATH);
    // Either name alone is the package.
    for (const std::string& name : {link, copy}) {
        // Shows that it was the doubling that was refused above, not the link or the copy as such.
        const TRunResult run = RunDesigner({"palette", name});
        EXPECT_EQ(run.ExitCode, 0) << name << "\n" << run.Err;
        EXPECT_EQ(PackageLines(run.Out), "ZAQ\tTZAQButton\tZAQ Component for C++Builder/Delphi\n") << name;
    }
}

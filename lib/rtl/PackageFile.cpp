// Checking a package file's ELF headers before dlopen, so that a cut or foreign file is refused
// with a message instead of crashing the host inside the dynamic loader.
#include "rtl/PackageFile.h"

#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "rtl/Exception.h"

namespace Classes {

namespace {

using TElfHeader = ElfW(Ehdr);
using TProgramHeader = ElfW(Phdr);

// The pointer size stands for the ELF class: 8-byte pointers give ELFCLASS64, others ELFCLASS32.
// ElfW picks its structures by the same native word size, so a file that matches HostClass also
// has the header layout that the structures here read.
constexpr unsigned char HostClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char HostByteOrder = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
#if defined(__x86_64__)
constexpr unsigned HostMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr unsigned HostMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr unsigned HostMachine = EM_386;
#elif defined(__arm__)
constexpr unsigned HostMachine = EM_ARM;
#elif defined(__riscv)
constexpr unsigned HostMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr unsigned HostMachine = EM_PPC64;
#elif defined(__s390x__)
constexpr unsigned HostMachine = EM_S390;
#else
#error "the ELF machine number of this processor is not known here"
#endif

// Being noreturn, it may end a function that must return a value, as in CheckSegments and
// ReadDynamicEntries, and code after a call may rely on the refused condition being false.
[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
    throw Sysutils::EPackageError("package " + path + ": " + what);
}

std::string Number(std::uint64_t value) { return std::to_string(value); }

// The longest result is "0x", sixteen digits and the terminating zero, 19 characters in all, so 24
// are enough. 4096 gives "0x1000".
std::string Address(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// Closes the descriptor however the check ends.
class TDescriptor {
public:
    // Takes ownership of the descriptor. A negative one, from an open that failed, is accepted and
    // never closed, so the caller can test it after construction.
    explicit TDescriptor(int fd) : FFd(fd) {}
    ~TDescriptor() {
        if (FFd >= 0) close(FFd);
    }
    // A copy would close the same number twice, and the second close could hit a descriptor opened
    // elsewhere in the meantime.
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

// Where a range ends, for messages; a range that no file can hold says so rather than wrapping round.
std::string EndOf(std::uint64_t offset, std::uint64_t length) {
    // The room left above offset is compared before adding, so the sum is formed only when it
    // fits: offset 64 and length 504 give "568".
    return length > UINT64_MAX - offset ? "more than 2^64" : Number(offset + length);
}

// True when [offset, offset + length) lies inside [0, size), without overflowing.
bool Inside(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    // The first test keeps size - offset from wrapping, so the order matters. With size 100,
    // offset 90 takes a length of 10 but not 11; offset 100 takes only an empty range.
    return offset <= size && length <= size - offset;
}

// Called once S_ISREG has failed, hence the last answer. A symbolic link does not turn up here, as
// open follows it and the mode is that of its target.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Names both the file's machine and HostMachine in one message. A processor added to the list of
// host machines needs a case here too, or the message shows its bare number.
std::string MachineName(unsigned machine) {
    switch (machine) {
        case EM_386: return "x86 (32-bit)";
        case EM_X86_64: return "x86-64";
        case EM_ARM: return "ARM (32-bit)";
        case EM_AARCH64: return "AArch64";
        case EM_RISCV: return "RISC-V";
        case EM_PPC64: return "64-bit PowerPC";
        case EM_S390: return "S/390";
        default: return "ELF machine " + Number(machine);
    }
}

// ET_DYN has no case because CheckHeader asks only about files of another type.
std::string TypeName(unsigned type) {
    switch (type) {
        case ET_REL: return "a relocatable object file";
        case ET_EXEC: return "an executable";
        case ET_CORE: return "a core dump";
        default: return "of ELF type " + Number(type);
    }
}

// Writes at most the four bytes that the magic occupies, fewer for a shorter file. A script
// starting with "#!/b" gives "23 21 2f 62".
std::string FirstBytes(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size() && i < SELFMAG; ++i) {
        if (i > 0) text.push_back(' ');
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 15]);
    }
    return text;
}

// Up to `length` bytes from `offset`; fewer only where the file ends.
std::vector<std::uint8_t> ReadAt(int fd, const std::string& path, std::uint64_t offset, std::size_t length) {
    // The whole length is allocated before anything is read, so callers bound it first: by the
    // header's size, by the file's size or by MaxDynamicBytes.
    std::vector<std::uint8_t> bytes(length);
    std::size_t done = 0;
    while (done < length) {
        // pread may deliver less than asked for, so each round goes on from what is done. It takes
        // its own offset and leaves the descriptor's position alone, so reads may come in any
        // order.
        const ssize_t got = pread(fd, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
        // A signal interrupted the call before any byte arrived; the same range is asked for
        // again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Refuse(path, std::string("cannot be read: ") + std::strerror(errno));
        // The end of the file is no error here: the caller judges a short result by its size.
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

// The identification bytes and the fields that say what the object is for.
void CheckHeader(const std::string& path, const std::vector<std::uint8_t>& bytes, std::uint64_t fileSize) {
    // Comes first so that an empty file gets its own message, not one that quotes no bytes at all.
    if (fileSize == 0) Refuse(path, "is empty");
    if (bytes.size() < SELFMAG || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0)
        Refuse(path, "is not an ELF shared object: it starts with " + FirstBytes(bytes) +
                         ", not with the ELF magic 7f 45 4c 46");
    // Class and byte order are single bytes, readable before the layout of the rest is known.
    // Testing them ahead of the header's length lets a small 32-bit file be named as such on a
    // 64-bit host instead of being called cut short. A file that ends before this byte falls
    // through to the length test.
    if (bytes.size() > EI_CLASS && bytes[EI_CLASS] != HostClass)
        Refuse(path, std::string("is a ") + (bytes[EI_CLASS] == ELFCLASS32 ? "32-bit" : "64-bit") +
                         " ELF object (class " + Number(bytes[EI_CLASS]) + "); this program is " +
                         (HostClass == ELFCLASS64 ? "64-bit" : "32-bit"));
    // Past this test the header's multi-byte fields can be used as they stand, without swapping
    // bytes.
    if (bytes.size() > EI_DATA && bytes[EI_DATA] != HostByteOrder)
        Refuse(path, std::string("is a ") + (bytes[EI_DATA] == ELFDATA2MSB ? "big-endian" : "little-endian") +
                         " ELF object (data " + Number(bytes[EI_DATA]) + "); this program is " +
                         (HostByteOrder == ELFDATA2LSB ? "little-endian" : "big-endian"));
    // A file holding nothing but the four magic bytes passes the tests above and is refused here.
    // The callers' own copies of the header depend on this test too.
    if (bytes.size() < sizeof(TElfHeader))
        Refuse(path, "is cut short: its ELF header needs " + Number(sizeof(TElfHeader)) + " bytes, the file has " +
                         Number(fileSize));
    TElfHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.e_type != ET_DYN) Refuse(path, "is " + TypeName(header.e_type) + ", not a shared object");
    if (header.e_machine != HostMachine)
        Refuse(path, "is built for " + MachineName(header.e_machine) + "; this program runs on " +
                         MachineName(HostMachine));
    if (header.e_phnum == 0) Refuse(path, "has no program headers");
    // ReadProgramHeaders copies the table straight into an array of TProgramHeader, which is right
    // only when the file's entries have exactly that size.
    if (header.e_phentsize != sizeof(TProgramHeader))
        Refuse(path, "has program headers of " + Number(header.e_phentsize) + " bytes, not " +
                         Number(sizeof(TProgramHeader)));
}

std::vector<TProgramHeader> ReadProgramHeaders(int fd, const std::string& path, const TElfHeader& header,
                                               std::uint64_t fileSize) {
    // Expects a header that CheckHeader has passed. With 56-byte entries, nine of them take 504
    // bytes; at offset 64 the file must hold at least 568.
    const std::uint64_t length = std::uint64_t{header.e_phnum} * sizeof(TProgramHeader);
    if (!Inside(header.e_phoff, length, fileSize))
        Refuse(path, "is cut short: its program headers at offset " + Number(header.e_phoff) + " need " +
                         EndOf(header.e_phoff, length) + " bytes of file, the file has " + Number(fileSize));
    const std::vector<std::uint8_t> bytes = ReadAt(fd, path, header.e_phoff, length);
    // The range lay inside the size taken when the file was opened, so a short read means that the
    // file has shrunk since.
    if (bytes.size() != length) Refuse(path, "changed while it was being read");
    std::vector<TProgramHeader> headers(header.e_phnum);
    std::memcpy(headers.data(), bytes.data(), length);
    return headers;
}

// The loader maps each loadable segment's file range and reads the dynamic section from memory:
// a range past the file's end faults on first touch, a dynamic section outside the segments is
// read from memory that is not there. Returns the dynamic section's program header.
const TProgramHeader& CheckSegments(const std::string& path, const std::vector<TProgramHeader>& headers,
                                    std::uint64_t fileSize) {
    // Points into headers, as does the reference returned, so the caller must keep that vector
    // alive and unchanged. If several headers are of type PT_DYNAMIC, the last one counts.
    const TProgramHeader* dynamic = nullptr;
    bool loadable = false;
    for (const TProgramHeader& segment : headers) {
        if (segment.p_type == PT_DYNAMIC) dynamic = &segment;
        if (segment.p_type != PT_LOAD) continue;
        loadable = true;
        // Only p_filesz has to be in the file. A larger p_memsz is memory that the loader fills
        // with zeros.
        if (!Inside(segment.p_offset, segment.p_filesz, fileSize))
            Refuse(path, "is cut short: its loadable segment at offset " + Number(segment.p_offset) + " needs " +
                             EndOf(segment.p_offset, segment.p_filesz) + " bytes of file, the file has " +
                             Number(fileSize));
    }
    if (!loadable) Refuse(path, "has no loadable segment");
    if (!dynamic) Refuse(path, "has no dynamic section: it is not a shared object that can be loaded");
    // The file range is checked apart from the address below, because ReadDynamicEntries reads by
    // p_offset while the loader goes by p_vaddr.
    if (!Inside(dynamic->p_offset, dynamic->p_filesz, fileSize))
        Refuse(path, "is cut short: its dynamic section at offset " + Number(dynamic->p_offset) + " needs " +
                         EndOf(dynamic->p_offset, dynamic->p_filesz) + " bytes of file, the file has " +
                         Number(fileSize));
    // The section must fit in one segment's file contents; beyond them lie only zeros. Comparing
    // differences avoids overflow. For a segment at 0x3000 with 0x800 bytes, a section of 0x200
    // bytes fits at 0x3600 (0x600 <= 0x600) but not at 0x3610.
    for (const TProgramHeader& segment : headers)
        if (segment.p_type == PT_LOAD && dynamic->p_vaddr >= segment.p_vaddr &&
            dynamic->p_filesz <= segment.p_filesz &&
            dynamic->p_vaddr - segment.p_vaddr <= segment.p_filesz - dynamic->p_filesz)
            return *dynamic;
    Refuse(path, "has its dynamic section (at address " + Address(dynamic->p_vaddr) +
                     ") outside the file contents of its loadable segments");
}

// Pairs the tag that holds a table's address with the tag that holds its length in bytes.
struct TDynamicTable {
    ElfW(Sxword) AddressTag;
    ElfW(Sxword) SizeTag;  // DT_NULL where the table's size is not given
    // Worded to follow "has its" in the message of CheckDynamicEntries.
    const char* Name;
};

// The tables the loader reads through the dynamic section's addresses while it loads and relocates.
constexpr TDynamicTable DynamicTables[] = {
    {DT_STRTAB, DT_STRSZ, "string table (DT_STRTAB)"},
    {DT_SYMTAB, DT_NULL, "symbol table (DT_SYMTAB)"},
    {DT_HASH, DT_NULL, "hash table (DT_HASH)"},
    {DT_GNU_HASH, DT_NULL, "hash table (DT_GNU_HASH)"},
    {DT_RELA, DT_RELASZ, "relocations (DT_RELA)"},
    {DT_REL, DT_RELSZ, "relocations (DT_REL)"},
    {DT_JMPREL, DT_PLTRELSZ, "relocations (DT_JMPREL)"},
    {DT_RELR, DT_RELRSZ, "relocations (DT_RELR)"},
    {DT_INIT_ARRAY, DT_INIT_ARRAYSZ, "initialisation array (DT_INIT_ARRAY)"},
    {DT_FINI_ARRAY, DT_FINI_ARRAYSZ, "finalisation array (DT_FINI_ARRAY)"},
    {DT_PREINIT_ARRAY, DT_PREINIT_ARRAYSZ, "initialisation array (DT_PREINIT_ARRAY)"},
    {DT_INIT, DT_NULL, "initialisation function (DT_INIT)"},
    {DT_FINI, DT_NULL, "finalisation function (DT_FINI)"},
    {DT_PLTGOT, DT_NULL, "global offset table (DT_PLTGOT)"},
    {DT_VERSYM, DT_NULL, "symbol versions (DT_VERSYM)"},
    {DT_VERNEED, DT_NULL, "needed versions (DT_VERNEED)"},
    {DT_VERDEF, DT_NULL, "defined versions (DT_VERDEF)"},
};

// Entries whose value is an offset into the string table.
constexpr ElfW(Sxword) NameTags[] = {DT_NEEDED, DT_SONAME, DT_RPATH, DT_RUNPATH};

// Far beyond any real object's few dozen entries; keeps a nonsense size from being read whole.
constexpr std::uint64_t MaxDynamicBytes = 1 << 20;

// Measures against p_memsz, so zero-filled memory counts as well. The range must lie in a single
// segment: one that runs from a segment into its neighbour is not accepted. Addresses are those
// written in the file, before the loader adds its base.
bool InMemoryOfSegments(const std::vector<TProgramHeader>& headers, std::uint64_t address, std::uint64_t length) {
    for (const TProgramHeader& segment : headers)
        if (segment.p_type == PT_LOAD && address >= segment.p_vaddr &&
            Inside(address - segment.p_vaddr, length, segment.p_memsz))
            return true;
    return false;
}

std::vector<ElfW(Dyn)> ReadDynamicEntries(int fd, const std::string& path, const TProgramHeader& dynamic) {
    // Has to precede the read, which allocates the full size at once.
    if (dynamic.p_filesz > MaxDynamicBytes)
        Refuse(path, "has a dynamic section of " + Number(dynamic.p_filesz) + " bytes, more than a shared object needs");
    const std::vector<std::uint8_t> bytes = ReadAt(fd, path, dynamic.p_offset, dynamic.p_filesz);
    std::vector<ElfW(Dyn)> entries;
    // Takes whole entries only. With 16-byte entries, 40 bytes give those at 0 and 16, and the
    // last 8 are ignored.
    for (std::size_t at = 0; at + sizeof(ElfW(Dyn)) <= bytes.size(); at += sizeof(ElfW(Dyn))) {
        ElfW(Dyn) entry;
        std::memcpy(&entry, bytes.data() + at, sizeof entry);
        // The marker itself is not kept, and whatever follows it is padding that is not looked at.
        if (entry.d_tag == DT_NULL) return entries;
        entries.push_back(entry);
    }
    Refuse(path, "has a dynamic section without its end marker (DT_NULL)");
}

// Returns the first entry with the tag, or nullptr. The pointer is good while the vector stays
// unchanged.
const ElfW(Dyn)* FindEntry(const std::vector<ElfW(Dyn)>& entries, ElfW(Sxword) tag) {
    for (const ElfW(Dyn)& entry : entries)
        if (entry.d_tag == tag) return &entry;
    return nullptr;
}

// The loader follows these addresses into the mapped segments before any symbol is looked up: an
// address outside them is read from memory that is not there.
void CheckDynamicEntries(const std::string& path, const std::vector<TProgramHeader>& headers,
                         const std::vector<ElfW(Dyn)>& entries) {
    for (const TDynamicTable& table : DynamicTables) {
        const ElfW(Dyn)* address = FindEntry(entries, table.AddressTag);
        // Most tables are optional, so absence passes here; the two that are required are checked
        // after the loop.
        if (!address) continue;
        const ElfW(Dyn)* size = table.SizeTag == DT_NULL ? nullptr : FindEntry(entries, table.SizeTag);
        // Without a known size, a length of 1 asks only that the table's first byte lies in a
        // segment.
        const std::uint64_t length = size ? size->d_un.d_val : 1;
        if (!InMemoryOfSegments(headers, address->d_un.d_ptr, length))
            Refuse(path, std::string("has its ") + table.Name + " at address " + Address(address->d_un.d_ptr) +
                             (size ? ", " + Number(length) + " bytes," : std::string()) +
                             " outside its loadable segments");
    }
    for (ElfW(Sxword) required : {DT_STRTAB, DT_SYMTAB})
        if (!FindEntry(entries, required))
            Refuse(path, std::string("has no ") +
                             (required == DT_STRTAB ? "string table (DT_STRTAB)" : "symbol table (DT_SYMTAB)") +
                             " in its dynamic section");
    // Valid offsets run from 0 to the size less one: with a table of 100 bytes, 99 passes and 100
    // is refused. If the size is not given, no offset can be judged, so the first name entry is
    // refused.
    const ElfW(Dyn)* stringsSize = FindEntry(entries, DT_STRSZ);
    for (const ElfW(Dyn)& entry : entries)
        if (std::find(std::begin(NameTags), std::end(NameTags), entry.d_tag) != std::end(NameTags) &&
            (!stringsSize || entry.d_un.d_val >= stringsSize->d_un.d_val))
            Refuse(path, "has a name in its dynamic section (tag " + Number(entry.d_tag) + ") at string offset " +
                             Number(entry.d_un.d_val) + ", past the end of its string table");
}

}  // namespace

// The checks run in a fixed order, each relying on the ones before it: kind of file, ELF header,
// program headers, segments, dynamic entries. The first failure raises EPackageError, and the
// descriptor is closed either way.
TPackageFile TPackageFile::Check(const std::string& path) {
    // Without O_NONBLOCK a named pipe would hold the host until someone writes to it.
    const TDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) Refuse(path, std::string("cannot be opened: ") + std::strerror(errno));
    struct stat info {};
    // Asks about the open descriptor, not the path, so that kind, size, device and inode belong to
    // the very file being read even if the path is replaced meanwhile.
    if (fstat(fd.Get(), &info) != 0) Refuse(path, std::string("cannot be examined: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) Refuse(path, "is " + KindOf(info.st_mode) + ", not a package file");
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);

    // May come back short or empty; CheckHeader turns that into a message, which makes the copy
    // below valid.
    const std::vector<std::uint8_t> headerBytes = ReadAt(fd.Get(), path, 0, sizeof(TElfHeader));
    CheckHeader(path, headerBytes, fileSize);
    TElfHeader header;
    std::memcpy(&header, headerBytes.data(), sizeof header);
    const std::vector<TProgramHeader> headers = ReadProgramHeaders(fd.Get(), path, header, fileSize);
    // Refers into headers, which must therefore outlive the use of dynamic on the next line.
    const TProgramHeader& dynamic = CheckSegments(path, headers, fileSize);
    CheckDynamicEntries(path, headers, ReadDynamicEntries(fd.Get(), path, dynamic));
    // Device and inode identify the file whatever name led to it; the path is kept as the caller
    // gave it.
    return TPackageFile(path, info.st_dev, info.st_ino);
}

bool TPackageFile::IsSameName(const TPackageFile& other) const {
    if (!IsSameFile(other)) return false;
    std::error_code myError, theirError;
    // Relative paths are completed from the current directory and "." and ".." are resolved as
    // text, without following links. In /opt/app, "./lib/a.so" and "lib/../lib/a.so" both become
    // /opt/app/lib/a.so, while a link to that file keeps its own name and so counts as another.
    const std::filesystem::path mine = std::filesystem::absolute(FPath, myError).lexically_normal();
    const std::filesystem::path theirs = std::filesystem::absolute(other.FPath, theirError).lexically_normal();
    // If either path could not be made absolute, the two are compared exactly as given.
    return myError || theirError ? FPath == other.FPath : mine == theirs;
}

}  // namespace Classes

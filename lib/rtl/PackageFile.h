// A package file looked over before the dynamic loader maps it: the loader maps segments that lie
// past a cut file's end, and the first touch of them kills the process with SIGBUS.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>

namespace Classes {

/// Checks a package file (ELF header, segments, dynamic section) before the loader maps it.
class TPackageFile {
public:
    // Reads the file's ELF header, program headers and dynamic section (bounded reads, nothing
    // mapped) and raises Sysutils::EPackageError naming the file and the fault when it is not a
    // regular file, not an ELF shared object of this program's class, byte order and machine, is
    // cut short (program headers or a loadable segment past its end), or has no dynamic section
    // inside its segments, or one whose tables (strings, symbols, hashes, relocations,
    // initialisation arrays) lie outside them. Wrong bytes inside tables that lie where they
    // should are not looked for.
    // The loader opens the file again by name, so a file changed between the two is not caught:
    // dlopen takes no descriptor, and a /proc/self/fd name would stay the loaded object's alias
    // after the descriptor number is reused by another file.
    static TPackageFile Check(const std::string& path);

    const std::string& Path() const { return FPath; }
    // The same file, whatever name it was reached by (a symbolic or hard link).
    bool IsSameFile(const TPackageFile& other) const {
        return FDevice == other.FDevice && FInode == other.FInode;
    }
    // The same file under the same name: the path made absolute and normal, links not followed.
    bool IsSameName(const TPackageFile& other) const;

private:
    TPackageFile(std::string path, dev_t device, ino_t inode) : FPath(std::move(path)), FDevice(device), FInode(inode) {}

    std::string FPath;
    dev_t FDevice = 0;
    ino_t FInode = 0;
};

}  // namespace Classes

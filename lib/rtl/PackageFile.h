// A package file looked over before the dynamic loader maps it: the loader maps segments that lie
// past a cut file's end, and the first touch of them kills the process with SIGBUS.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>

namespace Classes {

class TPackageFile {
public:
    // Reads the file's ELF header and program headers (bounded reads, nothing mapped) and raises
    // Sysutils::EPackageError naming the file and the fault when it is not a regular file, not an
    // ELF shared object of this program's class, byte order and machine, is cut short (program
    // headers or a loadable segment past its end) or has no dynamic section inside its segments.
    // The file is checked by name, and the loader opens it again by name: a file changed between
    // the two is not caught.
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

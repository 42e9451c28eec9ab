// formconv: converts form files between the text and the binary form and checks their syntax.
// It reads either form (telling them apart by the binary signature) and needs no component classes.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "rtl/BinaryForm.h"
#include "rtl/Exception.h"
#include "rtl/FormNode.h"
#include "rtl/Stream.h"
#include "rtl/TextFormWriter.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: formconv totext IN OUT     write IN as a text form file\n"
                 "       formconv tobinary IN OUT   write IN as a binary form file\n"
                 "       formconv check IN          print \"ok\" or the first error\n");
    return 2;
}

Classes::TFormObject ParseFile(const std::string& path) {
    const std::vector<std::uint8_t> bytes = Classes::ReadWholeFile(path);
    return Classes::ParseForm(bytes.data(), bytes.size());
}

void WriteFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw Sysutils::EFOpenError("Cannot create file \"" + path + "\"");
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) throw Sysutils::EWriteError("Cannot write file \"" + path + "\"");
}

int Run(const std::vector<std::string>& args) {
    const std::string& command = args[0];
    if (command == "check" && args.size() == 2) {
        ParseFile(args[1]);
        std::printf("ok\n");
        return 0;
    }
    if (command == "totext" && args.size() == 3) {
        const std::string text = Classes::WriteTextForm(ParseFile(args[1]));
        WriteFile(args[2], text.data(), text.size());
        return 0;
    }
    if (command == "tobinary" && args.size() == 3) {
        const std::vector<std::uint8_t> bytes = Classes::WriteBinaryForm(ParseFile(args[1]));
        WriteFile(args[2], bytes.data(), bytes.size());
        return 0;
    }
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Sysutils::Exception& e) {
        // check reports its verdict on standard output, whichever it is; a conversion names the file
        // it read, since a build converts many.
        if (std::string(argv[1]) == "check")
            std::printf("%s\n", e.what());
        else
            std::fprintf(stderr, "formconv: %s: %s\n", argc > 2 ? argv[2] : "", e.what());
        return 1;
    }
}

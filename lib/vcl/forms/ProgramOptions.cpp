// Reading the program's options.
#include "vcl/forms/ProgramOptions.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "rtl/Exception.h"
#include "vcl/graphics/DeviceScale.h"

namespace Forms {

namespace {
// The value of "--name=value" when arg is that option, else nullptr.
const char* OptionValue(const std::string& arg, const std::string& name) {
    const std::string prefix = "--" + name + "=";
    if (arg == "--" + name) throw Sysutils::EConvertError("Option --" + name + " needs a value: --" + name + "=...");
    return arg.compare(0, prefix.size(), prefix) == 0 ? arg.c_str() + prefix.size() : nullptr;
}
int DescriptorNumber(const std::string& text, const std::string& arg) {
    const bool digits = !text.empty() && text.size() <= 9 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits)
        throw Sysutils::EConvertError("Option " + arg + " needs a file descriptor number: --ready-fd=3");
    return std::stoi(text);
}
}  // namespace

TProgramOptions ParseProgramOptions(const std::vector<std::string>& args) {
    TProgramOptions options;
    for (const std::string& arg : args) {
        if (const char* screen = OptionValue(arg, "screen")) {
            options.Screen = screen;
            if (options.Screen != "headless" && options.Screen != "x11" && options.Screen != "sdl")
                throw Sysutils::EConvertError("Unknown screen \"" + options.Screen + "\" in " + arg +
                                              ": use --screen=headless, --screen=x11 or --screen=sdl");
        } else if (const char* events = OptionValue(arg, "events")) {
            options.Events = events;
        } else if (const char* snapshot = OptionValue(arg, "snapshot")) {
            options.Snapshot = snapshot;
        } else if (const char* fd = OptionValue(arg, "ready-fd")) {
            options.ReadyFd = DescriptorNumber(fd, arg);
        } else if (const char* scale = OptionValue(arg, "scale")) {
            Graphics::TDeviceScale parsed;
            if (!Graphics::TDeviceScale::Parse(scale, parsed))
                throw Sysutils::EConvertError("Option " + arg + " needs a scale from 1 to 4: --scale=1.5 or --scale=150%");
            options.Scale = parsed.Factor();
        } else {
            options.Others.push_back(arg);
        }
    }
    return options;
}

std::vector<std::string> ReadProcessArguments() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\0', start);
        if (end == std::string::npos) end = all.size();
        args.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    if (!args.empty()) args.erase(args.begin());
    return args;
}

std::string ProgramName() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return {};
    const std::string full(path, static_cast<std::size_t>(length));
    const std::size_t slash = full.rfind('/');
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

}  // namespace Forms

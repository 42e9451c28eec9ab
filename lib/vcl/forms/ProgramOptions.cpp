// Reading the program's options.
#include "vcl/forms/ProgramOptions.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "rtl/Exception.h"
#include "vcl/graphics/DeviceScale.h"

namespace Forms {

namespace {
using TSetter = void (*)(TProgramOptions&, const std::string& value, const std::string& arg);

// Turns an argument list into a TProgramOptions and builds the usage line from the same option
// table. ParseProgramOptions sorts the arguments one by one; ReadOption splits an option at its
// first '=', looks the name up in OwnOptions and then among the declared options, and calls the
// entry's setter or stores the value in Declared. Bad input raises EConvertError out of the parse,
// so the caller gets no half-filled result. ReadProcessArguments and ProgramName read /proc, so
// they need no argv.
struct TOwnOption {
    const char* Name;
    const char* ValueHint;
    TSetter Set;
};

void SetScreen(TProgramOptions& options, const std::string& value, const std::string& arg) {
    if (value != "headless" && value != "wayland" && value != "x11" && value != "sdl")
        throw Sysutils::EConvertError("Unknown screen \"" + value + "\" in " + arg +
                                      ": use --screen=headless, --screen=wayland, --screen=x11 or --screen=sdl");
    options.Screen = value;
}

void SetReadyFd(TProgramOptions& options, const std::string& value, const std::string& arg) {
    // At most nine digits keep the number at 999999999 or below, so std::stoi cannot overflow a
    // 32-bit int. An empty value would pass this test and make std::stoi throw, but ReadOption
    // refuses it beforehand.
    const bool digits = value.size() <= 9 && value.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) throw Sysutils::EConvertError("Option " + arg + " needs a file descriptor number: --ready-fd=3");
    options.ReadyFd = std::stoi(value);
}

void SetScale(TProgramOptions& options, const std::string& value, const std::string& arg) {
    Graphics::TDeviceScale parsed;
    if (!Graphics::TDeviceScale::Parse(value, parsed))
        throw Sysutils::EConvertError("Option " + arg + " needs a scale from 1 to 4: --scale=1.5 or --scale=150%");
    options.Scale = parsed.Factor();
}

// The class library's options, in the order the usage line gives them.
const TOwnOption OwnOptions[] = {
    {"screen", "headless|wayland|x11|sdl", SetScreen},
    {"scale", "F", SetScale},
    {"events", "FILE", [](TProgramOptions& options, const std::string& value, const std::string&) { options.Events = value; }},
    {"snapshot", "FILE.png",
     [](TProgramOptions& options, const std::string& value, const std::string&) { options.Snapshot = value; }},
    {"ready-fd", "N", SetReadyFd},
};

const TOwnOption* FindOwnOption(const std::string& name) {
    for (const TOwnOption& option : OwnOptions)
        if (name == option.Name) return &option;
    return nullptr;
}

// The result points into the caller's vector and is good only while that vector stays unchanged.
// Of two declarations with the same name the first one counts.
const TProgramOption* FindDeclared(const std::vector<TProgramOption>& declared, const std::string& name) {
    const auto found =
        std::find_if(declared.begin(), declared.end(), [&](const TProgramOption& o) { return o.Name == name; });
    return found == declared.end() ? nullptr : &*found;
}

std::string UsageOf(const std::string& name, const std::string& valueHint) {
    return " [--" + name + (valueHint.empty() ? "" : "=" + valueHint) + "]";
}

// A lone "-" and an empty argument are plain arguments. "-5" counts as an option, and ReadOption
// then refuses it for lack of a second dash.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

// "--name=value" (or a program's "--switch") taken apart.
void ReadOption(TProgramOptions& options, const std::string& arg, const std::vector<TProgramOption>& declared) {
    const std::size_t equals = arg.find('=');
    // For "--scale=1.5" equals is 7, so five characters from position 2 give "scale". Without '='
    // the huge npos - 2 is cut at the end of the string, which takes the rest of it.
    const std::string name = arg.compare(0, 2, "--") == 0 ? arg.substr(2, equals - 2) : "";
    const TOwnOption* own = FindOwnOption(name);
    // The library's own names come first, so a declared option called "scale" never receives the
    // value.
    const TProgramOption* programs = own ? nullptr : FindDeclared(declared, name);
    if (name.empty() || (!own && !programs)) throw Sysutils::EConvertError("Unknown option " + arg);
    if (programs && programs->ValueHint.empty()) {
        if (equals != std::string::npos) throw Sysutils::EConvertError("Option --" + name + " takes no value: " + arg);
        // The empty entry makes Given() true, and Value() then returns "" instead of the fallback.
        options.Declared[name] = "";
        return;
    }
    // "--events=" is refused just like "--events".
    if (equals == std::string::npos || equals + 1 == arg.size())
        throw Sysutils::EConvertError("Option --" + name + " needs a value: --" + name + "=...");
    const std::string value = arg.substr(equals + 1);
    if (own) own->Set(options, value, arg);
    else options.Declared[name] = value;
}
}  // namespace

std::string TProgramOptions::Value(const std::string& name, const std::string& fallback) const {
    const auto found = Declared.find(name);
    return found == Declared.end() ? fallback : found->second;
}

TProgramOptions ParseProgramOptions(const std::vector<std::string>& args, const std::vector<TProgramOption>& declared) {
    TProgramOptions options;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        // After "--" even "--help" lands in Others. Help does not stop the loop, so a bad option
        // further on still raises.
        if (optionsEnded || !IsOption(arg)) options.Others.push_back(arg);
        else if (arg == "--") optionsEnded = true;
        else if (arg == "--help" || arg == "-h") options.Help = true;
        else ReadOption(options, arg, declared);
    }
    return options;
}

std::string ProgramUsage(const std::string& program, const std::vector<TProgramOption>& declared) {
    std::string usage = "usage: " + (program.empty() ? std::string("program") : program) + " [--help]";
    for (const TOwnOption& option : OwnOptions) usage += UsageOf(option.Name, option.ValueHint);
    for (const TProgramOption& option : declared) usage += UsageOf(option.Name, option.ValueHint);
    return usage;
}

std::vector<std::string> ReadProcessArguments() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\0', start);
        // The last argument may lack its closing NUL; it then runs to the end of the data. Two
        // NULs in a row yield an empty argument, which is kept.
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
    // readlink writes no terminating NUL, so the length it returns has to bound the string.
    const std::string full(path, static_cast<std::size_t>(length));
    const std::size_t slash = full.rfind('/');
    return slash == std::string::npos ? full : full.substr(slash + 1);
}

}  // namespace Forms

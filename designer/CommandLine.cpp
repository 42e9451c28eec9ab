// Parsing the designer's command line.
#include "CommandLine.h"

#include <charconv>

#include "CommandHelp.h"
#include "PlainIdentifier.h"
#include "UsageError.h"
#include "vcl/graphics/DeviceScale.h"

namespace Designer {

namespace {

// Names are matched exactly. Help has no row, because Parse deals with it before it looks here.
// Each name also needs a page in TCommandHelp.
const std::pair<const char*, TCommand> Commands[] = {
    {"palette", TCommand::Palette}, {"bitmap", TCommand::Bitmap}, {"place", TCommand::Place},
    {"add", TCommand::Add},         {"edit", TCommand::Edit},     {"delete", TCommand::Delete},
    {"inspect", TCommand::Inspect}, {"render", TCommand::Render}, {"try", TCommand::Try},
    {"unit", TCommand::Unit},       {"design", TCommand::Design},
};

// A lone "-" counts as a plain argument, while "-1" counts as an option. Option values don't pass
// through this test, so a negative number can still be one.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }
bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }
// A shared object's name: NAME.so, or NAME.so.1.0.0 as an installed library is named by its version.
bool IsPackage(const std::string& arg) {
    // Takes the last ".so", and needs something in front of it. In "libZAQ.so.1.0.0" the rest is
    // ".1.0.0", which passes; "x.sock" leaves "ck", which doesn't start with a dot and fails.
    const std::size_t so = arg.rfind(".so");
    if (so == std::string::npos || so == 0) return false;
    const std::string version = arg.substr(so + 3);
    if (version.empty()) return true;
    // The empty case has returned above, so front and back have a character to read.
    if (version.front() != '.' || version.back() == '.') return false;
    return version.find_first_not_of("0123456789.") == std::string::npos && version.find("..") == std::string::npos;
}

// Walks the arguments after the command, reading "--option value" and "--option=value" alike.
class TArgs {
public:
    // Keeps a reference to the list, which must outlive this object; the command's name is its own
    // copy.
    TArgs(const std::vector<std::string>& args, std::string command) : FArgs(args), FCommand(std::move(command)) {}

    // Doesn't return, so code after a failed check may rely on the condition it tested. The
    // message names the command and ends with the pointer to its help page.
    [[noreturn]] void Fail(const std::string& what) const {
        throw EUsageError("zaqdesigner " + FCommand + ": " + what + "\n" + TCommandHelp::Pointer(FCommand));
    }
    bool AtEnd() const { return FIndex >= FArgs.size(); }
    // Neither Peek nor Next checks the end of the list, so callers ask AtEnd first.
    const std::string& Peek() const { return FArgs[FIndex]; }
    bool PeekOption() const { return !AtEnd() && IsOption(Peek()); }
    std::string Next() { return FArgs[FIndex++]; }
    // The option's name; its value, when given after '=', waits for Value.
    std::string NextOption() {
        // Cuts at the first equals sign only: "--set=Caption=OK" gives the option "--set" and
        // leaves "Caption=OK" for Value.
        std::string option = Next();
        const std::size_t equals = option.find('=');
        if (equals != std::string::npos) {
            FInlineValue = option.substr(equals + 1);
            FHasInlineValue = true;
            option.erase(equals);
        }
        return option;
    }
    std::string Value(const std::string& option) {
        // The flag, not the text, says whether a value came inline, so "--out=" yields an empty
        // value instead of swallowing the next argument.
        if (FHasInlineValue) {
            FHasInlineValue = false;
            return FInlineValue;
        }
        if (AtEnd()) Fail(option + " needs a value");
        // Taken whatever it looks like, so "--bounds -8,0,75,25" works with a leading minus.
        return Next();
    }
    // Stops at the first argument that isn't a package, so one named after the form file is read
    // as a plain argument.
    std::vector<std::string> Packages() {
        std::vector<std::string> packages;
        while (!AtEnd() && IsPackage(Peek())) packages.push_back(Next());
        return packages;
    }
    // The positional arguments up to the first option.
    std::vector<std::string> Positionals() {
        std::vector<std::string> values;
        while (!AtEnd() && !IsOption(Peek())) values.push_back(Next());
        return values;
    }

private:
    const std::vector<std::string>& FArgs;
    std::string FCommand;
    std::size_t FIndex = 1;  // after the command
    std::string FInlineValue;
    bool FHasInlineValue = false;
};

// The whole text must be a number. from_chars stops at the first character it can't use, so "12px"
// ends early and is refused, as are a leading space, a plus sign and a value too large for int.
int ParseInt(TArgs& args, const std::string& text, const std::string& option) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) args.Fail(option + ": \"" + text + "\" is not a whole number");
    return value;
}

// "a<sep>b<sep>c" split into exactly `count` whole numbers.
std::vector<int> ParseNumbers(TArgs& args, const std::string& text, char separator, std::size_t count,
                              const std::string& option) {
    std::vector<int> numbers;
    std::size_t start = 0;
    // Each piece is converted as it is cut, so a bad number is reported before a wrong count. A
    // trailing separator leaves an empty last piece, which ParseInt refuses.
    while (true) {
        const std::size_t stop = text.find(separator, start);
        // For the last piece stop is npos, so the length runs past the end and substr shortens it
        // to what is left.
        numbers.push_back(ParseInt(args, text.substr(start, stop - start), option));
        if (stop == std::string::npos) break;
        start = stop + 1;
    }
    if (numbers.size() != count)
        args.Fail(option + ": \"" + text + "\" needs " + std::to_string(count) + " numbers");
    return numbers;
}

// Options that describe a component apply to the one started last. The reference holds only until
// another placement is added.
TPlacement& Current(TCommandLine& line, TArgs& args, const std::string& option, const char* starter) {
    if (line.Placements.empty()) args.Fail(option + " must follow a " + starter);
    return line.Placements.back();
}

// --class, --name, --bounds and --set; false for another option.
bool ParseComponentOption(TCommandLine& line, TArgs& args, const std::string& option) {
    // Edit changes components that already exist, so --name starts an entry there; elsewhere
    // --class starts one and --name only labels it. Under edit, --class falls through and is
    // reported as unknown.
    const bool editing = line.Command == TCommand::Edit;
    const char* starter = editing ? "--name" : "--class";
    if (option == "--class" && !editing) {
        line.Placements.push_back({});
        line.Placements.back().ClassName = args.Value(option);
    } else if (option == "--name" && editing) {
        line.Placements.push_back({});
        line.Placements.back().Name = args.Value(option);
    } else if (option == "--name") {
        Current(line, args, option, starter).Name = args.Value(option);
    } else if (option == "--bounds") {
        TPlacement& placement = Current(line, args, option, starter);
        const auto b = ParseNumbers(args, args.Value(option), ',', 4, option);
        // Set apart from the numbers, so that bounds of 0,0,0,0 differ from none given.
        placement.HasBounds = true;
        placement.Left = b[0];
        placement.Top = b[1];
        placement.Width = b[2];
        placement.Height = b[3];
    } else if (option == "--set") {
        TPlacement& placement = Current(line, args, option, starter);
        const std::string assignment = args.Value(option);
        const std::size_t equals = assignment.find('=');
        // A name is required but a value isn't: "Caption=" sets an empty text. Only the first
        // equals sign splits, so "Caption=a=b" has the value "a=b".
        if (equals == std::string::npos || equals == 0) args.Fail("--set: \"" + assignment + "\" is not Prop=Value");
        placement.Properties.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
    } else {
        // Nothing has been consumed at this point, so a value given inline still waits for the
        // caller.
        return false;
    }
    return true;
}

void ParseFormSize(TCommandLine& line, TArgs& args, const std::string& option) {
    const auto size = ParseNumbers(args, args.Value(option), 'x', 2, option);
    // Zero is refused here, which lets ParsePlace read a width of 0 as --form not given.
    if (size[0] <= 0 || size[1] <= 0 || size[0] > 32768 || size[1] > 32768)
        args.Fail(option + ": the size is out of range (1 to 32768 each)");
    line.FormWidth = size[0];
    line.FormHeight = size[1];
}

void ParseFormClass(TCommandLine& line, TArgs& args, const std::string& option) {
    line.FormClass = args.Value(option);
    if (!IsPlainIdentifier(line.FormClass))
        args.Fail(option + ": \"" + line.FormClass + "\" is no plain identifier (a letter or _, then letters, digits or _)");
}

// Component options are tried first, then those that depend on the command. Plain arguments must
// already have been taken, as one found here is an error.
void ParseOptions(TCommandLine& line, TArgs& args) {
    while (!args.AtEnd()) {
        if (!args.PeekOption()) args.Fail("unexpected argument " + args.Peek());
        const std::string option = args.NextOption();
        if (ParseComponentOption(line, args, option)) continue;
        // For place, --out names the form being made and goes to FormPath, so that test has to
        // come before the general one, which stores a separate output path.
        if (option == "--form" && line.Command == TCommand::Place) ParseFormSize(line, args, option);
        else if (option == "--form-class" && line.Command != TCommand::Delete) ParseFormClass(line, args, option);
        else if (option == "--binary" && line.Command == TCommand::Place) line.Binary = true;
        else if (option == "--out" && line.Command == TCommand::Place) line.FormPath = args.Value(option);
        else if (option == "--out") line.OutputPath = args.Value(option);
        else args.Fail("unknown option " + option);
    }
}

void ParsePlace(TCommandLine& line, TArgs& args) {
    ParseOptions(line, args);
    // Checked once all options are read, so they may come in any order.
    if (line.FormWidth == 0) args.Fail("needs --form WIDTHxHEIGHT");
    if (line.Placements.empty()) args.Fail("needs at least one --class");
    if (line.FormPath.empty()) args.Fail("needs --out FORM.dfm");
}

// Serves add, edit and delete. The form file, and for delete the names, must come before the first
// option.
void ParseChange(TCommandLine& line, TArgs& args) {
    const auto values = args.Positionals();
    if (values.empty()) args.Fail("needs the form file");
    line.FormPath = values[0];
    if (line.Command == TCommand::Delete) {
        line.Names.assign(values.begin() + 1, values.end());
        ParseOptions(line, args);
        if (line.Names.empty()) args.Fail("needs the names of the components to delete");
        return;
    }
    if (values.size() > 1) args.Fail("unexpected argument " + values[1]);
    ParseOptions(line, args);
    // An edit may change the form's class alone, so --form-class is enough there without a
    // component.
    if (line.Placements.empty() && !(line.Command == TCommand::Edit && !line.FormClass.empty()))
        args.Fail(line.Command == TCommand::Edit ? "needs --name NAME and what to change" : "needs at least one --class");
}

// FORM.dfm [OUT-STEM]: the stem defaults to the form file's path without its extension.
void ParseUnit(TCommandLine& line, TArgs& args) {
    const auto values = args.Positionals();
    // This command has no options, so anything left after the plain arguments is an error.
    if (values.empty() || values.size() > 2 || !args.AtEnd()) args.Fail("needs FORM.dfm and at most an OUT-STEM");
    line.FormPath = values[0];
    if (values.size() == 2) {
        line.OutputPath = values[1];
        return;
    }
    const std::size_t dot = line.FormPath.find_last_of('.');
    const std::size_t slash = line.FormPath.find_last_of('/');
    // The dot must come after the last slash to count: "forms/main.dfm" becomes "forms/main", but
    // "out.d/main" is kept whole.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    line.OutputPath = hasExtension ? line.FormPath.substr(0, dot) : line.FormPath;
}

double ParseScale(TArgs& args, const std::string& value) {
    Graphics::TDeviceScale scale;
    if (!Graphics::TDeviceScale::Parse(value, scale)) args.Fail("--scale: \"" + value + "\" is no factor from 1 to 4");
    return scale.Factor();
}

void ParseRender(TCommandLine& line, TArgs& args) {
    std::vector<std::string> values = args.Positionals();
    // Plain arguments are gathered again after each option, so "FORM.dfm --scale 2 OUT.png" works
    // too. Positionals stops only at an option or the end, so NextOption here does meet an option.
    while (!args.AtEnd()) {
        const std::string option = args.NextOption();
        if (option != "--scale") args.Fail("unknown option " + option);
        line.Scale = ParseScale(args, args.Value(option));
        for (std::string& value : args.Positionals()) values.push_back(std::move(value));
    }
    if (values.size() != 2) args.Fail("needs FORM.dfm OUT.png after the packages");
    line.FormPath = values[0];
    line.OutputPath = values[1];
}

void ParseTry(TCommandLine& line, TArgs& args) {
    const auto values = args.Positionals();
    const bool design = line.Command == TCommand::Design;
    // Shared by try, which needs exactly one form file, and design, which can start without any.
    if (design ? values.size() > 1 : values.size() != 1) args.Fail(design ? "takes at most one form file" : "needs one form file");
    if (!values.empty()) line.FormPath = values[0];
    while (!args.AtEnd()) {
        if (!args.PeekOption()) args.Fail("unexpected argument " + args.Peek());
        const std::string option = args.NextOption();
        // Kept in a field of its own, while the other options are passed on in ProgramOptions.
        if (option == "--capture" && design) {
            line.CapturePath = args.Value(option);
            continue;
        }
        // The designer's window says, as programs do, when its first frame is shown.
        const bool ready = option == "--ready-fd" && design;
        if (option != "--screen" && option != "--events" && option != "--snapshot" && option != "--scale" && !ready)
            args.Fail("unknown option " + option);
        const std::string value = args.Value(option);
        if (option == "--screen" && value != "wayland" && value != "x11" && value != "sdl" && value != "headless")
            args.Fail("--screen: \"" + value + "\" is none of wayland, x11, sdl and headless");
        // Called only for its check, so a bad factor fails now; the text is passed on as typed.
        if (option == "--scale") ParseScale(args, value);
        // Written in one form, so "--screen x11" and "--screen=x11" both end up as "--screen=x11".
        line.ProgramOptions.push_back(option + "=" + value);
    }
}

// The command's own arguments, after the packages.
void ParseArguments(TCommandLine& line, TArgs& args) {
    switch (line.Command) {
        case TCommand::Palette:
            if (!args.AtEnd()) args.Fail("unexpected argument " + args.Peek() + " (packages end in .so)");
            break;
        case TCommand::Bitmap: {
            const auto values = args.Positionals();
            if (values.size() != 2 || !args.AtEnd()) args.Fail("needs CLASS OUT.png after the packages");
            line.ClassName = values[0];
            line.OutputPath = values[1];
            break;
        }
        case TCommand::Place: ParsePlace(line, args); break;
        case TCommand::Add:
        case TCommand::Edit:
        case TCommand::Delete: ParseChange(line, args); break;
        case TCommand::Inspect: {
            const auto values = args.Positionals();
            if (values.empty() || values.size() > 2 || !args.AtEnd()) args.Fail("needs FORM.dfm and at most one NAME");
            line.FormPath = values[0];
            if (values.size() == 2) line.Names.push_back(values[1]);
            break;
        }
        case TCommand::Render: ParseRender(line, args); break;
        case TCommand::Try:
        case TCommand::Design: ParseTry(line, args); break;
        case TCommand::Unit: ParseUnit(line, args); break;
        // Parse returns help requests before it gets this far; the case only completes the switch.
        case TCommand::Help: break;
    }
}

// An empty topic stands for help without a command.
TCommandLine HelpFor(const std::string& topic) {
    TCommandLine line;
    line.Command = TCommand::Help;
    line.HelpTopic = topic;
    return line;
}

}  // namespace

// The order counts: help as the first word, then the command's name, then --help anywhere, then
// packages, and last the command's own arguments. An error at any step is thrown as EUsageError.
TCommandLine TCommandLine::Parse(const std::vector<std::string>& args) {
    if (args.empty()) throw EUsageError("zaqdesigner: no command given\n" + TCommandHelp::Pointer(""));
    const std::string& command = args[0];
    if (IsHelp(command) || command == "help") {
        const std::string topic = args.size() > 1 ? args[1] : "";
        // A topic is known when it has a page, so the pages decide here and not the command table.
        if (!topic.empty() && TCommandHelp::Page(topic).empty())
            throw EUsageError("zaqdesigner help: unknown command " + topic + "\n" + TCommandHelp::Pointer(""));
        return HelpFor(topic);
    }
    TCommandLine line;
    bool known = false;
    for (const auto& [name, value] : Commands)
        if (command == name) {
            line.Command = value;
            known = true;
        }
    if (!known) throw EUsageError("zaqdesigner: unknown command " + command + "\n" + TCommandHelp::Pointer(""));
    // Looked for before any parsing, so an incomplete command line with --help shows help instead
    // of an error. It also wins where it stands as the value of an option.
    for (const std::string& arg : args)
        if (IsHelp(arg)) return HelpFor(command);
    TArgs rest(args, command);
    line.Packages = rest.Packages();
    // A unit of standard classes only needs no package; the designer's window finds its own.
    if (line.Packages.empty() && line.Command != TCommand::Unit && line.Command != TCommand::Design) rest.Fail("needs at least one package (PKG.so) first");
    ParseArguments(line, rest);
    return line;
}

}  // namespace Designer

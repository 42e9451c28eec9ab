// Parsing the designer's command line.
#include "CommandLine.h"

#include <charconv>

#include "rtl/Exception.h"

namespace Designer {

namespace {

// Turns the argument list into a TCommandLine, or throws with the reason and the usage text. Parse
// picks the command from the first argument; the fixed-shape commands take the remaining arguments
// by count, while place walks them one by one through TArgs. Its options depend on order, because
// name, bounds and property options act on the class given last. Values are checked for form only:
// whether files, classes or properties exist is not looked at here.
[[noreturn]] void Fail(const std::string& what) {
    throw Sysutils::EConvertError(what + "\n" + TCommandLine::Usage());
}

bool IsOption(const std::string& arg) { return arg.rfind("--", 0) == 0; }

// The whole text has to be a number that fits an int: "12x" stops at the x and fails, and so do an
// empty text, a leading space or a plus sign.
int ParseInt(const std::string& text, const std::string& option) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) Fail(option + ": \"" + text + "\" is not a whole number");
    return value;
}

// "a<sep>b<sep>c" split into exactly `count` whole numbers.
std::vector<int> ParseNumbers(const std::string& text, char separator, std::size_t count, const std::string& option) {
    std::vector<int> numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t stop = text.find(separator, start);
        // With "640x480" the first round takes 640 and moves start to 4; the second finds no
        // separator, so the length runs past the end and substr cuts it to 480.
        numbers.push_back(ParseInt(text.substr(start, stop - start), option));
        if (stop == std::string::npos) break;
        start = stop + 1;
    }
    if (numbers.size() != count) Fail(option + ": \"" + text + "\" needs " + std::to_string(count) + " numbers");
    return numbers;
}

// Walks the arguments after the command.
class TArgs {
public:
    explicit TArgs(const std::vector<std::string>& args) : FArgs(args) {}
    bool AtEnd() const { return FIndex >= FArgs.size(); }
    // Peek and Next do not check the index, so a caller has to test AtEnd first, as ValueOf does.
    const std::string& Peek() const { return FArgs[FIndex]; }
    const std::string& Next() { return FArgs[FIndex++]; }
    const std::string& ValueOf(const std::string& option) {
        if (AtEnd()) Fail(option + " needs a value");
        return Next();
    }
    std::vector<std::string> Rest() { return {FArgs.begin() + static_cast<long>(FIndex), FArgs.end()}; }

private:
    // Only a reference, so the argument vector must outlive this walker.
    const std::vector<std::string>& FArgs;
    std::size_t FIndex = 1;  // after the command
};

// The reference points into the vector and lasts only until the next --class adds a placement.
TPlacement& CurrentPlacement(TCommandLine& line, const std::string& option) {
    if (line.Placements.empty()) Fail(option + " must follow a --class");
    return line.Placements.back();
}

void ParsePlaceOption(TCommandLine& line, TArgs& args, bool& hasForm) {
    const std::string option = args.Next();
    if (option == "--form") {
        const auto size = ParseNumbers(args.ValueOf(option), 'x', 2, option);
        if (size[0] <= 0 || size[1] <= 0 || size[0] > 32768 || size[1] > 32768)
            Fail("--form: the size is out of range");
        line.FormWidth = size[0];
        line.FormHeight = size[1];
        hasForm = true;
    } else if (option == "--class") {
        line.Placements.push_back({});
        line.Placements.back().ClassName = args.ValueOf(option);
    } else if (option == "--name") {
        CurrentPlacement(line, option).Name = args.ValueOf(option);
    } else if (option == "--bounds") {
        TPlacement& placement = CurrentPlacement(line, option);
        const auto b = ParseNumbers(args.ValueOf(option), ',', 4, option);
        placement.HasBounds = true;
        placement.Left = b[0];
        placement.Top = b[1];
        placement.Width = b[2];
        placement.Height = b[3];
    } else if (option == "--set") {
        TPlacement& placement = CurrentPlacement(line, option);
        const std::string& assignment = args.ValueOf(option);
        // Splits at the first equals sign, so Caption=a=b gives the value a=b; an empty value is
        // accepted, an empty name is not.
        const std::size_t equals = assignment.find('=');
        if (equals == std::string::npos || equals == 0) Fail("--set: \"" + assignment + "\" is not Prop=Value");
        placement.Properties.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
    } else if (option == "--out") {
        line.OutputPath = args.ValueOf(option);
    } else {
        Fail("unknown option " + option);
    }
}

// Packages come first and end at the first option; after that each argument has to be an option or
// the value of one. What is required is checked at the end, so --form and --out may stand anywhere
// among the options.
void ParsePlace(TCommandLine& line, TArgs& args) {
    while (!args.AtEnd() && !IsOption(args.Peek())) line.Packages.push_back(args.Next());
    bool hasForm = false;
    while (!args.AtEnd()) {
        if (!IsOption(args.Peek())) Fail("unexpected argument " + args.Peek());
        ParsePlaceOption(line, args, hasForm);
    }
    if (!hasForm) Fail("place needs --form WIDTHxHEIGHT");
    if (line.Placements.empty()) Fail("place needs at least one --class");
    if (line.OutputPath.empty()) Fail("place needs --out FORM.dfm");
}

}  // namespace

const char* TCommandLine::Usage() {
    return "usage:\n"
           "  zaqdesigner palette PKG.so...\n"
           "  zaqdesigner bitmap PKG.so CLASS OUT.png\n"
           "  zaqdesigner place PKG.so... --form WIDTHxHEIGHT --class CLASS [--name NAME] [--bounds L,T,W,H]\n"
           "              [--set Prop=Value]... [--class ...]... --out FORM.dfm\n"
           "  zaqdesigner render PKG.so... FORM.dfm OUT.png";
}

TCommandLine TCommandLine::Parse(const std::vector<std::string>& args) {
    if (args.empty()) Fail("no command given");
    TCommandLine line;
    TArgs rest(args);
    const std::string& command = args[0];
    if (command == "palette") {
        line.Command = TCommand::Palette;
        line.Packages = rest.Rest();
    } else if (command == "bitmap") {
        line.Command = TCommand::Bitmap;
        const auto values = rest.Rest();
        if (values.size() != 3) Fail("bitmap needs PKG.so CLASS OUT.png");
        line.Packages = {values[0]};
        line.ClassName = values[1];
        line.OutputPath = values[2];
    } else if (command == "place") {
        line.Command = TCommand::Place;
        ParsePlace(line, rest);
    } else if (command == "render") {
        line.Command = TCommand::Render;
        auto values = rest.Rest();
        if (values.size() < 3) Fail("render needs PKG.so... FORM.dfm OUT.png");
        // Taken from the back, since the number of packages varies: a.so b.so f.dfm o.png gives
        // o.png as output, f.dfm as form and the other two as packages.
        line.OutputPath = values.back();
        values.pop_back();
        line.FormPath = values.back();
        values.pop_back();
        line.Packages = values;
    } else {
        Fail("unknown command " + command);
    }
    // Catches palette and place without a package; bitmap and render have already counted theirs.
    if (line.Packages.empty()) Fail(command + " needs at least one package");
    return line;
}

}  // namespace Designer

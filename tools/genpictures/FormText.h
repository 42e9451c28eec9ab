// Writing form files in the text syntax, for the tools that make the demo's and the gallery's:
// picture and glyph payload framing, strings as the syntax quotes them, and an indenting writer.
#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace formtext {

using Bytes = std::vector<uint8_t>;

Bytes readFile(const std::string& path);
// Picture payload: class name as a length-prefixed string, then the counted file.
Bytes framePicture(const std::string& className, const Bytes& file);
// Glyph payload: just the counted bitmap file.
Bytes frameGlyph(const Bytes& file);
// Printable ASCII runs in single quotes (quote doubled), everything else as #<code point>.
std::string quoteString(const std::string& utf8);
// Writes the form `build` makes to `output` and says so; an error is printed after the program's
// name. Returns the program's exit status.
int writeFormFile(const char* program, const std::string& output, const std::function<std::string()>& build);

class FormWriter {
public:
    void begin(const std::string& name, const std::string& type)
    {
        line("object " + name + ": " + type);
        depth_ += 1;
    }
    void end()
    {
        depth_ -= 1;
        line("end");
    }
    void raw(const std::string& name, const std::string& value) { line(name + " = " + value); }
    void number(const std::string& name, int value) { raw(name, std::to_string(value)); }
    void boolean(const std::string& name, bool value) { raw(name, value ? "True" : "False"); }
    void text(const std::string& name, const std::string& utf8) { raw(name, quoteString(utf8)); }

    void binary(const std::string& name, const Bytes& data)
    {
        line(name + " = {");
        static const char* digits = "0123456789ABCDEF";
        for (size_t i = 0; i < data.size(); i += 32) {
            std::string hex;
            for (size_t k = i; k < std::min(data.size(), i + 32); ++k) {
                hex += digits[data[k] >> 4];
                hex += digits[data[k] & 15];
            }
            if (i + 32 >= data.size())
                hex += '}';
            out_ << std::string(2 * depth_ + 2, ' ') << hex << '\n';
        }
    }

    std::string result() const { return out_.str(); }

private:
    void line(const std::string& s) { out_ << std::string(2 * depth_, ' ') << s << '\n'; }

    std::ostringstream out_;
    int depth_ = 0;
};


} // namespace formtext

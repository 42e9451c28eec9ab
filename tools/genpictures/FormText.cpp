// Form file text: payload framing and string quoting.
#include "FormText.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace formtext {

namespace {
// Low byte first whatever the host's byte order: 258 (0x102) is appended as 02 01 00 00.
void appendLe32(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<uint32_t> decodeUtf8(const std::string& s)
{
    std::vector<uint32_t> cps;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<uint8_t>(s[i]);
        // The high bits of the lead byte tell how many continuation bytes follow: 0xC3 >> 5 is 6,
        // so one does. A continuation byte in lead position, such as 0x80, matches no pattern and
        // gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size())
            throw std::runtime_error("invalid UTF-8 in a caption");
        // Strips the length marker from the lead byte, and the loop then shifts in six bits per
        // continuation byte: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 233.
        uint32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<uint8_t>(s[i + k]);
            if ((c >> 6) != 2)
                throw std::runtime_error("invalid UTF-8 in a caption");
            cp = (cp << 6) | (c & 0x3F);
        }
        cps.push_back(cp);
        i += extra + 1;
    }
    return cps;
}

} // namespace

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Picture payload: class name as a length-prefixed string, then the counted file.
Bytes framePicture(const std::string& className, const Bytes& file)
{
    Bytes out;
    out.reserve(1 + className.size() + 4 + file.size());
    // The length prefix is a single byte, so className may be at most 255 bytes long.
    out.push_back(static_cast<uint8_t>(className.size()));
    for (char c : className)
        out.push_back(static_cast<uint8_t>(c));
    appendLe32(out, static_cast<uint32_t>(file.size()));
    out.insert(out.end(), file.begin(), file.end());
    return out;
}

// Glyph payload: just the counted bitmap file.
Bytes frameGlyph(const Bytes& file)
{
    Bytes out;
    out.reserve(4 + file.size());
    appendLe32(out, static_cast<uint32_t>(file.size()));
    out.insert(out.end(), file.begin(), file.end());
    return out;
}

// `open` records whether a quoted run is in progress, and a quote is emitted each time that
// changes. "A", e acute, "B" therefore comes out as 'A'#233'B'.
std::string quoteString(const std::string& utf8)
{
    std::string out;
    bool open = false;
    for (uint32_t cp : decodeUtf8(utf8)) {
        bool plain = cp >= 32 && cp < 127;
        if (plain != open) {
            out += '\'';
            open = plain;
        }
        if (!plain)
            out += '#' + std::to_string(cp);
        else if (cp == '\'')
            out += "''";
        else
            out += static_cast<char>(cp);
    }
    if (open)
        out += '\'';
    // Empty input never enters the loop, so it needs its own pair of quotes to remain a string
    // value.
    return out.empty() ? "''" : out;
}

int writeFormFile(const char* program, const std::string& output, const std::function<std::string()>& build)
{
    try {
        // The form is built before the output is opened, so a build that throws leaves an existing
        // file untouched.
        const std::string form = build();
        std::ofstream out(output, std::ios::binary);
        out << form;
        // Streams don't throw by default. A failed open also fails the insertion, so this one test
        // catches both.
        if (!out)
            throw std::runtime_error("cannot write " + output);
        std::printf("%s: %zu bytes\n", output.c_str(), form.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return 1;
    }
    return 0;
}

} // namespace formtext

// Glyph rows are three-character strings, '#' marking a lit pixel.
#include "TinyFont.h"

#include <map>

namespace {

// Adjacent literals join into one 15-character string per glyph, row by row. A new glyph needs
// exactly 15, since draw() indexes it without a length check.
const std::map<char, const char*>& glyphs()
{
    static const std::map<char, const char*> table = {
        {'O', "###"
              "#.#"
              "#.#"
              "#.#"
              "###"},
        {'K', "#.#"
              "##."
              "#.."
              "##."
              "#.#"},
        {'Z', "###"
              "..#"
              ".#."
              "#.."
              "###"},
        {'A', ".#."
              "#.#"
              "###"
              "#.#"
              "#.#"},
        {'Q', "###"
              "#.#"
              "#.#"
              "##."
              ".##"},
    };
    return table;
}

} // namespace

void TinyFont::draw(const std::string& text, int x, int y, const std::function<void(int, int)>& plot)
{
    for (char ch : text) {
        auto it = glyphs().find(ch);
        if (it != glyphs().end())
            for (int row = 0; row < kHeight; ++row)
                for (int col = 0; col < kWidth; ++col)
                    if (it->second[row * kWidth + col] == '#')
                        plot(x + col, y + row);
        // Advances even when no glyph was found, so a space or lowercase letter leaves a blank
        // cell and width() still matches.
        x += kWidth + 1;
    }
}

int TinyFont::width(const std::string& text)
{
    // The last letter has no gap after it: two letters give 2 * 4 - 1 = 7. Empty text would
    // otherwise give -1.
    return text.empty() ? 0 : static_cast<int>(text.size()) * (kWidth + 1) - 1;
}

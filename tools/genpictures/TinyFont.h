// A 3x5 pixel font with just the letters the pictures need (no font files are used).
#pragma once

#include <functional>
#include <string>

class TinyFont {
public:
    static constexpr int kWidth = 3;
    static constexpr int kHeight = 5;

    // Calls plot(x, y) for every lit pixel of text, letters one pixel apart, starting at (x, y).
    static void draw(const std::string& text, int x, int y, const std::function<void(int, int)>& plot);
    static int width(const std::string& text);
};

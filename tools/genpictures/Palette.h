// Colour table for indexed bitmaps, with nearest-colour lookup that can skip the transparency key.
#pragma once

#include "Color.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

class Palette {
public:
    using Entry = std::array<uint8_t, 3>;

    explicit Palette(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    // 20 system colours, a 6x6x6 cube and a grey ramp: the usual 256-colour desktop table.
    static Palette system256();
    // The 16 classic desktop colours with a real brown and gold in place of purple and fuchsia.
    static Palette glyph16();

    int size() const { return static_cast<int>(entries_.size()); }
    const Entry& operator[](int i) const { return entries_[i]; }

    // Index of an exact colour; throws when missing because keys must be exact.
    int exact(uint8_t r, uint8_t g, uint8_t b) const;
    // Nearest entry by weighted distance, never returning any index in skip.
    int nearest(Rgb c, std::initializer_list<int> skip = {}) const;

private:
    std::vector<Entry> entries_;
};

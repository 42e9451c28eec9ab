// How many device pixels a logical pixel spans in a window: controls, form files and every layout
// stay in logical pixels, a window's back buffer is in device pixels. The factor is kept as a
// fraction over 960 (96 dots per inch times ten), so that every whole DPI a display reports and
// every common factor (1.25, 1.5, 1.75, 2, 3) is exact and mapping involves no rounding error.
//
// A logical edge v lies at device edge ceil(v * s - 1/2); device pixel d belongs to logical pixel
// floor((d + 1/2) / s). The two agree: d lies inside the device rectangle of a logical rectangle
// exactly when its logical pixel lies inside that rectangle, so hit-testing a device position is
// exact, and neighbouring rectangles tile the device with neither gaps nor overlaps.
#pragma once

#include <cstdint>
#include <string>

#include "rtl/Rect.h"
#include "rtl/WideRect.h"

namespace Graphics {

/// How many device pixels a logical pixel spans in a window (1 to 4), kept as an exact fraction.
class TDeviceScale {
public:
    static constexpr int Denominator = 960;
    static constexpr double Smallest = 1.0, Largest = 4.0;

    constexpr TDeviceScale() = default;
    // The factor held between 1 and 4 and rounded to the nearest 1/960.
    static TDeviceScale OfFactor(double factor);
    // "1.5", "150%": the factor a user typed; false when the text is none of these or out of range.
    static bool Parse(const std::string& text, TDeviceScale& scale);

    bool IsOne() const { return FNumerator == Denominator; }
    double Factor() const { return static_cast<double>(FNumerator) / Denominator; }
    int Numerator() const { return FNumerator; }
    bool operator==(const TDeviceScale&) const = default;

    // The device edge of a logical edge.
    std::int64_t Edge(std::int64_t logical) const;
    // The logical pixel that holds a device pixel.
    std::int64_t LogicalOf(std::int64_t device) const;
    // A logical length placed at 0, in device pixels (at least 1 for a length of at least 1).
    int Length(int logical) const;
    // The fewest logical pixels that span a device length.
    int LogicalLength(int device) const;

    Types::TWideRect ToDevice(const Types::TWideRect& logical) const;
    Types::TPoint ToLogical(Types::TPoint device) const;
    // The logical pixels that any pixel of a device rectangle belongs to.
    Types::TWideRect LogicalCover(const Types::TWideRect& device) const;

private:
    explicit constexpr TDeviceScale(int numerator) : FNumerator(numerator) {}
    int FNumerator = Denominator;
};

}  // namespace Graphics

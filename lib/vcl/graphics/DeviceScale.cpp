// Logical and device pixels of a window, in whole numbers.
#include "vcl/graphics/DeviceScale.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Graphics {

namespace {
// Floor and ceiling of a quotient whose divisor is positive, for dividends of either sign.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }
}  // namespace

TDeviceScale TDeviceScale::OfFactor(double factor) {
    if (!(factor >= Smallest)) factor = Smallest;  // NaN too
    factor = std::min(factor, Largest);
    return TDeviceScale(static_cast<int>(std::lround(factor * Denominator)));
}

bool TDeviceScale::Parse(const std::string& text, TDeviceScale& scale) {
    if (text.empty()) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return false;
    if (*end == '%') {
        value /= 100;
        ++end;
    }
    if (*end != '\0' || !(value >= Smallest - 1e-9 && value <= Largest + 1e-9)) return false;
    scale = OfFactor(value);
    return true;
}

std::int64_t TDeviceScale::Edge(std::int64_t logical) const {
    if (IsOne()) return logical;
    // ceil(v * n / D - 1/2) = ceil((2 v n - D) / 2 D)
    return CeilDiv(2 * logical * FNumerator - Denominator, 2 * std::int64_t{Denominator});
}

std::int64_t TDeviceScale::LogicalOf(std::int64_t device) const {
    if (IsOne()) return device;
    // floor((d + 1/2) D / n) = floor((2 d + 1) D / 2 n)
    return FloorDiv((2 * device + 1) * Denominator, 2 * std::int64_t{FNumerator});
}

int TDeviceScale::Length(int logical) const {
    // Held to an int's range: a length near its end may span more device pixels than an int holds.
    return static_cast<int>(std::clamp<std::int64_t>(Edge(logical) - Edge(0), INT_MIN, INT_MAX));
}

int TDeviceScale::LogicalLength(int device) const {
    if (IsOne()) return device;
    return static_cast<int>(CeilDiv(std::int64_t{device} * Denominator, FNumerator));
}

Types::TWideRect TDeviceScale::ToDevice(const Types::TWideRect& r) const {
    return {Edge(r.Left), Edge(r.Top), Edge(r.Right), Edge(r.Bottom)};
}

Types::TPoint TDeviceScale::ToLogical(Types::TPoint device) const {
    return {static_cast<int>(LogicalOf(device.X)), static_cast<int>(LogicalOf(device.Y))};
}

Types::TWideRect TDeviceScale::LogicalCover(const Types::TWideRect& r) const {
    if (r.IsEmpty()) return {LogicalOf(r.Left), LogicalOf(r.Top), LogicalOf(r.Left), LogicalOf(r.Top)};
    return {LogicalOf(r.Left), LogicalOf(r.Top), LogicalOf(r.Right - 1) + 1, LogicalOf(r.Bottom - 1) + 1};
}

}  // namespace Graphics

// The designer's own use of the class library's units: it initialises them all before loading any
// package (so the packages only count them) and finalises them when it is done.
#pragma once

namespace Designer {

class THostUnits {
public:
    THostUnits();
    ~THostUnits();
    THostUnits(const THostUnits&) = delete;
    THostUnits& operator=(const THostUnits&) = delete;
};

}  // namespace Designer

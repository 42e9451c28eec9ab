// A growable array of bits.
#pragma once

#include <cstdint>
#include <vector>

#include "rtl/Object.h"

namespace Classes {

/// A growable array of bits.
class TBits : public System::TObject {
    ZAQ_DECLARE_CLASS(TBits)
public:
    int Size() const { return FSize; }
    // New bits are clear; shrinking drops the bits past the new size.
    void SetSize(int size);
    bool Bits(int index) const;
    // Writing past the end grows the set to hold the index.
    void SetBits(int index, bool value);
    // The index of the lowest clear bit, or Size when every bit is set.
    int OpenBit() const;

private:
    std::vector<std::uint64_t> FWords;
    int FSize = 0;
};

}  // namespace Classes

// A growable array of bits.
#include "rtl/Bits.h"

#include <bit>

#include "rtl/Exception.h"

namespace Classes {

// Bits live in 64-bit words, index / 64 choosing the word and index % 64 the place in it. SetSize
// and SetBits keep the unused high bits of the last word clear, so later growth uncovers only
// clear bits.
ZAQ_IMPLEMENT_PLAIN(TBits, System::TObject, "Classes", nullptr)

void TBits::SetSize(int size) {
    if (size < 0) throw Sysutils::EBitsError("Bits index out of range: " + std::to_string(size));
    // Rounds up to whole words: 64 bits take one word, 65 take two.
    FWords.resize(static_cast<std::size_t>((size + 63) / 64), 0);
    if (size % 64 != 0) FWords.back() &= (std::uint64_t{1} << (size % 64)) - 1;  // bits past the end stay clear
    FSize = size;
}

bool TBits::Bits(int index) const {
    if (index < 0 || index >= FSize) throw Sysutils::EBitsError("Bits index out of range: " + std::to_string(index));
    return (FWords[static_cast<std::size_t>(index / 64)] >> (index % 64)) & 1;
}

void TBits::SetBits(int index, bool value) {
    if (index < 0) throw Sysutils::EBitsError("Bits index out of range: " + std::to_string(index));
    // Clearing a bit past the end grows the array too. This comes before the word reference is
    // taken, since resizing can move the words.
    if (index >= FSize) SetSize(index + 1);
    std::uint64_t& word = FWords[static_cast<std::size_t>(index / 64)];
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    word = value ? (word | bit) : (word & ~bit);
}

int TBits::OpenBit() const {
    for (std::size_t w = 0; w < FWords.size(); ++w) {
        if (FWords[w] != ~std::uint64_t{0}) {
            // The run of low ones gives the first clear place: 0b0111 gives 3. With 70 bits all
            // set, the second word gives 64 + 6 = 70, which is FSize.
            const int index = static_cast<int>(w * 64) + std::countr_one(FWords[w]);
            return index < FSize ? index : FSize;
        }
    }
    return FSize;
}

}  // namespace Classes

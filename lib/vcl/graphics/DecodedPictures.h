// The registry of decoded pictures: stored picture data with the same bytes and the same graphic
// class is decoded once, and every graphic read from it shares that decoded state.
//
// Contract. It is the only cache of decoded stored data; TGraphic's ReadData and LoadFromFile are
// its only users. An entry is found by the graphic's exact class and the payload's size, told apart
// from others of that size by a 64-bit hash (worked out only once two payloads of a size meet), and
// trusted only after a byte compare with the payload its state was decoded from. It holds the state
// weakly: it frees nothing anybody uses, and a state nobody holds is gone at once (the entry's small
// key is swept on a later call). A graphic that takes a shared state is the same as one that decoded
// the bytes itself; a write to it detaches as a write to any copy does. Data that fails to decode is
// never entered, so errors are raised as before. SetEnabled(false) reads every payload afresh; the
// registry is used from the thread that reads forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "vcl/graphics/Graphic.h"

namespace Graphics {

/// The registry of decoded pictures: the same stored bytes of the same kind are decoded once and shared.
class TDecodedPictures {
public:
    static bool Enabled();
    static void SetEnabled(bool value);

    // Gives `graphic` the live decoded state of an equal payload of its class; otherwise `decode`
    // reads the payload into it, and the state it decoded is entered. `payloadIsLinked`: the bytes
    // are linked into the program and may be kept without a copy.
    static void Load(TGraphic& graphic, std::span<const std::uint8_t> payload, bool payloadIsLinked,
                     const std::function<void()>& decode);

    // Entries whose state still lives; for tests and measurements.
    static std::size_t LiveEntries();
};

}  // namespace Graphics

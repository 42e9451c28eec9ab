// The decoded state that copies of one loaded picture share, as the registry of decoded pictures
// sees it: whatever a kind keeps, plus the stored bytes it was decoded from.
#pragma once

#include <cstdint>
#include <span>

namespace Graphics {

/// The decoded state that copies of one loaded picture share, with the stored bytes it was decoded from.
struct TGraphicState {
    virtual ~TGraphicState() = default;
    // The bytes this state was decoded from; they never change while the state lives.
    virtual std::span<const std::uint8_t> Payload() const = 0;
};

}  // namespace Graphics

// The registry of decoded pictures: weak entries keyed by class and payload hash, checked byte for byte.
#include "vcl/graphics/DecodedPictures.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "vcl/graphics/GraphicState.h"

namespace Graphics {

namespace {

struct TEntry {
    TGraphicClass Class;
    std::weak_ptr<const TGraphicState> State;
};

struct TRegistry {
    bool Enabled = true;
    std::unordered_multimap<std::uint64_t, TEntry> Entries;
    std::size_t SweepAt = 64;
};

TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

// Keys of states nobody holds any more go when the table has doubled since the last sweep, so the
// sweeps cost a constant share of the entries made.
void SweepWhenGrown(TRegistry& registry) {
    if (registry.Entries.size() < registry.SweepAt) return;
    std::erase_if(registry.Entries, [](const auto& item) { return item.second.State.expired(); });
    registry.SweepAt = std::max<std::size_t>(64, registry.Entries.size() * 2);
}

std::shared_ptr<const TGraphicState> FindLive(TRegistry& registry, std::uint64_t hash, TGraphicClass cls,
                                              std::span<const std::uint8_t> payload) {
    const auto [first, last] = registry.Entries.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (it->second.Class != cls) continue;
        std::shared_ptr<const TGraphicState> state = it->second.State.lock();
        if (!state) continue;
        const std::span<const std::uint8_t> held = state->Payload();
        if (held.size() == payload.size() && std::memcmp(held.data(), payload.data(), payload.size()) == 0)
            return state;
    }
    return nullptr;
}

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

}  // namespace

bool TDecodedPictures::Enabled() { return Registry().Enabled; }

void TDecodedPictures::SetEnabled(bool value) {
    Registry().Enabled = value;
    if (!value) Registry().Entries.clear();
}

std::uint64_t TDecodedPictures::Hash(std::span<const std::uint8_t> bytes) {
    // Two independent lanes over 8-byte words, folded and finished with a full avalanche.
    std::uint64_t a = 0x9E3779B97F4A7C15ull ^ bytes.size(), b = 0xD6E8FEB86659FD93ull;
    std::size_t i = 0;
    for (; i + 16 <= bytes.size(); i += 16) {
        std::uint64_t x, y;
        std::memcpy(&x, bytes.data() + i, 8);
        std::memcpy(&y, bytes.data() + i + 8, 8);
        a = (a ^ x) * 0x87C37B91114253D5ull;
        a = (a << 31) | (a >> 33);
        b = (b ^ y) * 0x4CF5AD432745937Full;
        b = (b << 29) | (b >> 35);
    }
    for (; i < bytes.size(); ++i) a = (a ^ bytes[i]) * 0x100000001B3ull;
    return Mix(a ^ Mix(b));
}

void TDecodedPictures::Load(TGraphic& graphic, std::span<const std::uint8_t> payload, bool payloadIsLinked,
                            const std::function<void()>& decode) {
    TRegistry& registry = Registry();
    if (!registry.Enabled || payload.empty()) return decode();
    const TGraphicClass cls = &graphic.ClassType();
    const std::uint64_t hash = Hash(payload);
    if (std::shared_ptr<const TGraphicState> state = FindLive(registry, hash, cls, payload))
        return graphic.TakeLoadedState(state);
    decode();
    std::shared_ptr<const TGraphicState> state = graphic.LoadedState(payload, payloadIsLinked);
    if (!state) return;
    SweepWhenGrown(registry);
    registry.Entries.emplace(hash, TEntry{cls, state});
}

std::size_t TDecodedPictures::LiveEntries() {
    const auto& entries = Registry().Entries;
    return std::count_if(entries.begin(), entries.end(), [](const auto& item) { return !item.second.State.expired(); });
}

}  // namespace Graphics

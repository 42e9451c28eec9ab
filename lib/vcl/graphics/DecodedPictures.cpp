// The registry of decoded pictures: weak entries keyed by class and payload hash, checked byte for byte.
#include "vcl/graphics/DecodedPictures.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>

#include "vcl/graphics/ByteHash.h"
#include "vcl/graphics/GraphicState.h"

namespace Graphics {

namespace {

struct TEntry {
    TGraphicClass Class;
    std::weak_ptr<const TGraphicState> State;
    // Worked out when a payload of the same size is first looked for.
    std::optional<std::uint64_t> Hash;
};

struct TRegistry {
    bool Enabled = true;
    // By class and payload size: most payloads have a size no other has, and are never hashed.
    std::unordered_multimap<std::uint64_t, TEntry> Entries;
    std::size_t SweepAt = 64;
};

TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

std::uint64_t KeyOf(TGraphicClass cls, std::size_t size) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(cls)) * 0x9E3779B97F4A7C15ull ^ size;
}

// Keys of states nobody holds any more go when the table has doubled since the last sweep, so the
// sweeps cost a constant share of the entries made.
void SweepWhenGrown(TRegistry& registry) {
    if (registry.Entries.size() < registry.SweepAt) return;
    std::erase_if(registry.Entries, [](const auto& item) { return item.second.State.expired(); });
    registry.SweepAt = std::max<std::size_t>(64, registry.Entries.size() * 2);
}

// The live state decoded from the same bytes, if any; `hash` is worked out on the way when there
// is anything to tell apart.
std::shared_ptr<const TGraphicState> FindLive(TRegistry& registry, std::uint64_t key, TGraphicClass cls,
                                              std::span<const std::uint8_t> payload,
                                              std::optional<std::uint64_t>& hash) {
    const auto [first, last] = registry.Entries.equal_range(key);
    for (auto it = first; it != last; ++it) {
        TEntry& entry = it->second;
        if (entry.Class != cls) continue;
        std::shared_ptr<const TGraphicState> state = entry.State.lock();
        if (!state) continue;
        const std::span<const std::uint8_t> held = state->Payload();
        if (held.size() != payload.size()) continue;
        if (!entry.Hash) entry.Hash = HashBytes(held);
        if (!hash) hash = HashBytes(payload);
        if (*entry.Hash == *hash && std::memcmp(held.data(), payload.data(), payload.size()) == 0) return state;
    }
    return nullptr;
}

}  // namespace

bool TDecodedPictures::Enabled() { return Registry().Enabled; }

void TDecodedPictures::SetEnabled(bool value) {
    Registry().Enabled = value;
    if (!value) Registry().Entries.clear();
}

void TDecodedPictures::Load(TGraphic& graphic, std::span<const std::uint8_t> payload, bool payloadIsLinked,
                            const std::function<void()>& decode) {
    TRegistry& registry = Registry();
    if (!registry.Enabled || payload.empty()) return decode();
    const TGraphicClass cls = &graphic.ClassType();
    const std::uint64_t key = KeyOf(cls, payload.size());
    std::optional<std::uint64_t> hash;
    if (std::shared_ptr<const TGraphicState> state = FindLive(registry, key, cls, payload, hash))
        return graphic.TakeLoadedState(state);
    decode();
    std::shared_ptr<const TGraphicState> state = graphic.LoadedState(payload, payloadIsLinked);
    if (!state) return;
    SweepWhenGrown(registry);
    registry.Entries.emplace(key, TEntry{cls, state, hash});
}

std::size_t TDecodedPictures::LiveEntries() {
    const auto& entries = Registry().Entries;
    return std::count_if(entries.begin(), entries.end(), [](const auto& item) { return !item.second.State.expired(); });
}

}  // namespace Graphics

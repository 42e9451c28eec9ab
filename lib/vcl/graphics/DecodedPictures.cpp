// The registry of decoded pictures: weak entries by class and payload size, then hash, checked byte for byte.
#include "vcl/graphics/DecodedPictures.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vcl/graphics/ByteHash.h"
#include "vcl/graphics/GraphicState.h"

namespace Graphics {

namespace {

using TWeakState = std::weak_ptr<const TGraphicState>;

// The payloads of one class and one size. Most sizes have one payload, which is never hashed; once
// a second comes, both are filed by hash.
struct TSizeGroup {
    TWeakState Unhashed;
    std::unordered_multimap<std::uint64_t, TWeakState> Hashed;

    bool Expired() const {
        return Unhashed.expired() &&
               std::all_of(Hashed.begin(), Hashed.end(), [](const auto& item) { return item.second.expired(); });
    }
};

struct TRegistry {
    bool Enabled = true;
    std::unordered_map<std::uint64_t, std::vector<std::pair<TGraphicClass, TSizeGroup>>> Groups;
    std::size_t Made = 0;
    std::size_t SweepAt = 64;
};

TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

TSizeGroup& GroupOf(TRegistry& registry, TGraphicClass cls, std::size_t size) {
    auto& classes = registry.Groups[size];
    for (auto& [groupClass, group] : classes)
        if (groupClass == cls) return group;
    return classes.emplace_back(cls, TSizeGroup{}).second;
}

bool SameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

// The live state decoded from the same bytes, if any; `hash` is worked out when a payload of the
// size is already known.
std::shared_ptr<const TGraphicState> FindLive(TSizeGroup& group, std::span<const std::uint8_t> payload,
                                              std::optional<std::uint64_t>& hash) {
    std::shared_ptr<const TGraphicState> single = group.Unhashed.lock();
    if (!single && group.Hashed.empty()) return nullptr;
    hash = HashBytes(payload);
    if (single) {
        group.Hashed.emplace(HashBytes(single->Payload()), single);
        group.Unhashed.reset();
    }
    const auto [first, last] = group.Hashed.equal_range(*hash);
    for (auto it = first; it != last; ++it)
        if (std::shared_ptr<const TGraphicState> state = it->second.lock(); state && SameBytes(state->Payload(), payload))
            return state;
    return nullptr;
}

// States nobody holds any more are forgotten when as many entries were made as the last sweep
// left, so the sweeps cost a constant share of the entries made.
void SweepWhenGrown(TRegistry& registry) {
    if (++registry.Made < registry.SweepAt) return;
    std::size_t left = 0;
    for (auto& [size, classes] : registry.Groups) {
        for (auto& [cls, group] : classes) {
            std::erase_if(group.Hashed, [](const auto& item) { return item.second.expired(); });
            left += group.Hashed.size() + !group.Unhashed.expired();
        }
        std::erase_if(classes, [](const auto& item) { return item.second.Expired(); });
    }
    std::erase_if(registry.Groups, [](const auto& item) { return item.second.empty(); });
    registry.Made = 0;
    registry.SweepAt = std::max<std::size_t>(64, left);
}

}  // namespace

bool TDecodedPictures::Enabled() { return Registry().Enabled; }

void TDecodedPictures::SetEnabled(bool value) {
    Registry().Enabled = value;
    if (!value) Registry().Groups.clear();
}

void TDecodedPictures::Load(TGraphic& graphic, std::span<const std::uint8_t> payload, bool payloadIsLinked,
                            const std::function<void()>& decode) {
    TRegistry& registry = Registry();
    if (!registry.Enabled || payload.empty()) return decode();
    TSizeGroup* group = &GroupOf(registry, &graphic.ClassType(), payload.size());
    std::optional<std::uint64_t> hash;
    if (std::shared_ptr<const TGraphicState> state = FindLive(*group, payload, hash))
        return graphic.TakeLoadedState(state);
    decode();
    std::shared_ptr<const TGraphicState> state = graphic.LoadedState(payload, payloadIsLinked);
    if (!state) return;
    SweepWhenGrown(registry);
    // The sweep may have dropped the group, and a decode that reads pictures may have moved it.
    group = &GroupOf(registry, &graphic.ClassType(), payload.size());
    if (hash)
        group->Hashed.emplace(*hash, state);
    else if (group->Unhashed.expired() && group->Hashed.empty())
        group->Unhashed = state;
    else
        group->Hashed.emplace(HashBytes(payload), state);
}

std::size_t TDecodedPictures::LiveEntries() {
    std::size_t live = 0;
    for (const auto& [size, classes] : Registry().Groups)
        for (const auto& [cls, group] : classes)
            live += !group.Unhashed.expired() +
                    std::count_if(group.Hashed.begin(), group.Hashed.end(),
                                  [](const auto& item) { return !item.second.expired(); });
    return live;
}

}  // namespace Graphics

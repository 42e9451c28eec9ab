// Adds one to a counter for as long as it lives, however the scope is left: a count of things under
// way that code further down asks about.
#pragma once

namespace System {

/// Adds one to a counter for as long as it lives, however the scope is left.
template <class TCount>
class TCountedScope {
public:
    explicit TCountedScope(TCount& count) : FCount(count) { ++FCount; }
    ~TCountedScope() { --FCount; }
    TCountedScope(const TCountedScope&) = delete;
    TCountedScope& operator=(const TCountedScope&) = delete;

private:
    TCount& FCount;
};

}  // namespace System

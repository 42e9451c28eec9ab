// The name index of an owner's components.
#include "rtl/ComponentNames.h"

#include <algorithm>

#include "rtl/Component.h"
#include "rtl/TextCase.h"

namespace Classes {

// FNV-1a over the name folded to lower case, so that names equal but for case hash alike.
std::size_t TComponentNames::TFoldedHash::operator()(std::string_view name) const {
    std::size_t hash = 14695981039346656037ull;
    for (char c : name) {
        // The unsigned cast keeps bytes of 0x80 and above from sign-extending into the upper bits
        // of the hash.
        hash ^= static_cast<unsigned char>(Sysutils::LowerAscii(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

bool TComponentNames::TSameText::operator()(std::string_view a, std::string_view b) const {
    // Must treat as equal only names that TFoldedHash hashes alike, or lookups would miss entries.
    return Sysutils::SameText(a, b);
}

// A multimap accepts a repeated name, so both components stay indexed.
void TComponentNames::Add(const System::String& name, TComponent* component) { FByName.emplace(name, component); }

void TComponentNames::Remove(const System::String& name, const TComponent* component) {
    auto [first, last] = FByName.equal_range(name);
    // Compares pointers because several components can share the name; only this component's entry
    // may go.
    const auto it = std::find_if(first, last, [component](const auto& entry) { return entry.second == component; });
    if (it != last) FByName.erase(it);
}

TComponent* TComponentNames::Find(const System::String& name, const std::vector<TComponent*>& order) const {
    auto [first, last] = FByName.equal_range(name);
    if (first == last) return nullptr;
    // A single entry needs no walk of the owner's list. With several, the map's order says nothing
    // about the owner's, so the list is searched for its first match.
    if (std::next(first) == last) return first->second;
    const auto earliest = std::find_if(order.begin(), order.end(), [&name](const TComponent* c) {
        return Sysutils::SameText(c->Name(), name);
    });
    return earliest == order.end() ? nullptr : *earliest;
}

}  // namespace Classes

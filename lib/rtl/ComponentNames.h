// The names of an owner's components, so that finding one by name does not walk the owner's list.
// Names match without regard to case, as component names always do.
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "rtl/Object.h"

namespace Classes {

class TComponent;

/// The names of an owner's components, found without walking the owner's list; names match without regard to
/// case.
class TComponentNames {
public:
    void Add(const System::String& name, TComponent* component);
    void Remove(const System::String& name, const TComponent* component);
    // When a rename allowed two components one name, the first of them in the owner's order.
    TComponent* Find(const System::String& name, const std::vector<TComponent*>& order) const;

private:
    struct TFoldedHash {
        std::size_t operator()(std::string_view name) const;
    };
    struct TSameText {
        bool operator()(std::string_view a, std::string_view b) const;
    };

    std::unordered_multimap<System::String, TComponent*, TFoldedHash, TSameText> FByName;
};

}  // namespace Classes

// Type information of the unit's types.
#include "ButtonTypes.h"

namespace Zaqbutton {

// Builds each type's description on the first call and returns that same pointer afterwards, as a
// function-local static is initialised only once.
const Typinfo::TTypeInfo* TypeInfoOfTButtonLayout() {
    static const auto* info = Typinfo::MakeEnumType("TButtonLayout", "ZAQButton",
                                                    {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"});
    return info;
}

const Typinfo::TTypeInfo* TypeInfoOfTButtonState() {
    // Only the position ties a name to its value: bsDown, third here, is 2 in the header, so both
    // lists must change together.
    static const auto* info =
        Typinfo::MakeEnumType("TButtonState", "ZAQButton", {"bsUp", "bsDisabled", "bsDown", "bsExclusive"});
    return info;
}

const Typinfo::TTypeInfo* TypeInfoOfTButtonStyle() {
    static const auto* info = Typinfo::MakeEnumType("TButtonStyle", "ZAQButton", {"bsAutoDetect", "bsWin31", "bsNew"});
    return info;
}

const Typinfo::TTypeInfo* TypeInfoOfTNumGlyphs() {
    // TNumGlyphs is a bare std::uint8_t alias that would admit 0 to 255, so the range is given
    // here.
    static const auto* info = Typinfo::MakeSubrangeType("TNumGlyphs", "ZAQButton", Typinfo::TOrdType::otUByte, 1, 4);
    return info;
}

const Typinfo::TTypeInfo* TypeInfoOfTSliceMode() {
    static const auto* info = Typinfo::MakeEnumType("TSliceMode", "ZAQButton", {"smStretch", "smTile"});
    return info;
}

}  // namespace Zaqbutton

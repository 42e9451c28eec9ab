// Size limits of a control.
#include "vcl/controls/SizeConstraints.h"

#include "rtl/TypeInfo.h"

namespace Controls {

namespace {
// Holds four size limits and moves a width or height into them. The setters go through SetLimit,
// which stores a limit and calls OnChange only when it really changes. Assign copies all four from
// another TSizeConstraints.
void PublishSizeConstraints(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TSizeConstraints> p(meta);
    const Typinfo::TTypeInfo* integer = Typinfo::IntegerType();
    p.Ordinal("MaxHeight", integer, &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).WithDefault(0);
    p.Ordinal("MaxWidth", integer, &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).WithDefault(0);
    p.Ordinal("MinHeight", integer, &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).WithDefault(0);
    p.Ordinal("MinWidth", integer, &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).WithDefault(0);
}
}  // namespace

ZAQ_IMPLEMENT_CLASS(TSizeConstraints, Classes::TPersistent, "Controls", PublishSizeConstraints)

void TSizeConstraints::Assign(const Classes::TPersistent* source) {
    const auto* other = dynamic_cast<const TSizeConstraints*>(source);
    if (!other) {
        // A null source or one of another class is left to the base class.
        Classes::TPersistent::Assign(source);
        return;
    }
    // The fields are written directly, so OnChange is called once for the whole set, not once per
    // limit.
    FMaxHeight = other->FMaxHeight;
    FMaxWidth = other->FMaxWidth;
    FMinHeight = other->FMinHeight;
    FMinWidth = other->FMinWidth;
    Change();
}

// The minimum is applied last and so wins: 100 with minimum 80 and maximum 60 is first cut to 60,
// then raised to 80.
int TSizeConstraints::Constrain(int value, int minimum, int maximum) {
    if (maximum > 0 && value > maximum) value = maximum;
    if (minimum > 0 && value < minimum) value = minimum;
    return value;
}

void TSizeConstraints::SetLimit(int& limit, int value) {
    // Negative values become 0, no limit, before the comparison, so setting -5 on a limit of 0
    // notifies nobody.
    if (value < 0) value = 0;
    if (limit == value) return;
    limit = value;
    Change();
}

void TSizeConstraints::SetMaxHeight(int value) { SetLimit(FMaxHeight, value); }
void TSizeConstraints::SetMaxWidth(int value) { SetLimit(FMaxWidth, value); }
void TSizeConstraints::SetMinHeight(int value) { SetLimit(FMinHeight, value); }
void TSizeConstraints::SetMinWidth(int value) { SetLimit(FMinWidth, value); }

void TSizeConstraints::Change() {
    if (OnChange) OnChange(this);
}

}  // namespace Controls

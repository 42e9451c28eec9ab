// The slice widths of a frame picture, published so form files store them as SliceMargins.Left and so on.
#include "SliceMargins.h"

#include "rtl/TypeInfo.h"

namespace Zaqbutton {

namespace {
void PublishSliceMargins(const System::TMetaClass& meta) {
    // The defaults repeat the field initialisers, so a margin of 0 can be left out of a form file
    // and still load as 0.
    Typinfo::TPublisher<TSliceMargins> p(meta);
    const Typinfo::TTypeInfo* integer = Typinfo::IntegerType();
    p.Ordinal("Left", integer, &TSliceMargins::Left, &TSliceMargins::SetLeft).WithDefault(0);
    p.Ordinal("Top", integer, &TSliceMargins::Top, &TSliceMargins::SetTop).WithDefault(0);
    p.Ordinal("Right", integer, &TSliceMargins::Right, &TSliceMargins::SetRight).WithDefault(0);
    p.Ordinal("Bottom", integer, &TSliceMargins::Bottom, &TSliceMargins::SetBottom).WithDefault(0);
}
}  // namespace

ZAQ_IMPLEMENT_CLASS(TSliceMargins, Classes::TPersistent, "ZAQButton", PublishSliceMargins)

void TSliceMargins::Assign(const Classes::TPersistent* source) {
    const auto* other = dynamic_cast<const TSliceMargins*>(source);
    // A null source or one of another class ends up here and is left to the base class.
    if (!other) return Classes::TPersistent::Assign(source);
    // Copied past the setters so that OnChange fires once for the whole set, not up to four times
    // with half-copied margins. The values need no clamping, as the other object already did it.
    // OnChange fires even when nothing differs.
    FLeft = other->FLeft;
    FTop = other->FTop;
    FRight = other->FRight;
    FBottom = other->FBottom;
    if (OnChange) OnChange(this);
}

void TSliceMargins::SetMargin(int& margin, int value) {
    // Clamped before the comparison: setting -5 on a margin of 0 becomes 0, equals the old value
    // and notifies nobody.
    if (value < 0) value = 0;
    if (value == margin) return;
    margin = value;
    if (OnChange) OnChange(this);
}

}  // namespace Zaqbutton

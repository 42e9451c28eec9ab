// The published properties of controls: the standard ones by name, their order, defaults and
// stored rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/RecordingControl.h"
#include "rtl/Exception.h"
#include "rtl/TypeInfo.h"
#include "vcl/controls/Action.h"
#include "vcl/controls/ControlPublishing.h"

namespace {

using Typinfo::TPropInfo;

// A control with no behaviour of its own. It is a separate class so that its property list is
// exactly the base list plus what PublishTestControl adds.
class TPublishedControl : public Controls::TGraphicControl {
    ZAQ_DECLARE_CLASS(TPublishedControl)
public:
    using Controls::TGraphicControl::TGraphicControl;
};

// Publishes standard properties by name. The order of the names here becomes their order in the
// property list, which the first test compares literally.
void PublishTestControl(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TPublishedControl> p(meta);
    for (const char* name : {"Action", "Anchors", "BiDiMode", "Color", "Caption", "Enabled", "Font", "ParentFont",
                             "ParentShowHint", "ShowHint", "Visible", "OnClick", "Align", "ParentColor"})
        Controls::PublishStandardProperty(p, name);
}

ZAQ_IMPLEMENT_CREATABLE(TPublishedControl, Controls::TGraphicControl, "Tests", PublishTestControl)

std::vector<std::string> Names(const System::TMetaClass& meta) {
    std::vector<std::string> names;
    // AllProperties includes the inherited ones, and the order it gives them in is kept.
    for (const TPropInfo* p : meta.AllProperties()) names.push_back(p->Name);
    return names;
}

// Looks a property up by name. A missing one throws with its name in the text, so a test fails
// with a clear reason instead of following a null pointer.
const TPropInfo& Prop(const char* name) {
    const TPropInfo* p = TPublishedControl::StaticClass().FindProperty(name);
    if (!p) throw std::runtime_error(std::string("no property ") + name);
    return *p;
}

// Whether the writer would write the property: stored, and not at its default.
bool Written(const TPropInfo& p, const TPublishedControl& c) {
    // The stored rule comes first: a property that is not stored is left out whatever its value.
    if (!p.Stored(&c)) return false;
    // The default counts only where there is one and the value can be read as an ordinal. A
    // property without either, such as a text, is written whenever it is stored.
    return !(p.HasDefault && p.GetOrd && p.GetOrd(&c) == p.Default);
}

TEST(Publishing, TheBaseListComesFirstThenTheControlsOwnOrder) {
    // The first eleven names, up to HelpContext, are not in PublishTestControl; they come from the
    // base class. The fourteen after them are in the order published there.
    const std::vector<std::string> expected = {
        "Name", "Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpType", "HelpKeyword", "HelpContext",
        "Action", "Anchors", "BiDiMode", "Color", "Caption", "Enabled", "Font", "ParentFont", "ParentShowHint",
        "ShowHint", "Visible", "OnClick", "Align", "ParentColor"};
    EXPECT_EQ(Names(TPublishedControl::StaticClass()), expected);
}

TEST(Publishing, TypesAndDefaultsAreTheStandardOnes) {
    EXPECT_EQ(Prop("Anchors").Type->Name, "TAnchors");
    EXPECT_EQ(Prop("Anchors").Type->CompType->Name, "TAnchorKind");
    // A set is held as bits: 3 is 1 + 2, the first two anchor kinds.
    EXPECT_EQ(Prop("Anchors").Default, 3);
    EXPECT_EQ(Prop("Color").Type->Name, "TColor");
    // Streams name enumeration values, so the name at each ordinal has to match.
    EXPECT_EQ(Prop("Align").Type->EnumName(5), "alClient");
    EXPECT_EQ(Prop("BiDiMode").Type->EnumName(1), "bdRightToLeft");
    EXPECT_EQ(Prop("Action").Type->ClassType, &Actnlist::TBasicAction::StaticClass());
    EXPECT_EQ(Prop("OnClick").Type->Name, "TNotifyEvent");
    // Without a default, Left is written even at 0, which the "Left" case of the stored rules
    // relies on.
    EXPECT_FALSE(Prop("Left").HasDefault);
    EXPECT_EQ(Prop("HelpType").Type->EnumName(Prop("HelpType").Default), "htContext");
    std::int64_t value = 0;
    // Cursor is a number that also has names; the lookup must succeed before value means anything.
    ASSERT_TRUE(Prop("Cursor").Type->IdentToInt("crHandPoint", value));
    EXPECT_EQ(value, -21);
}

TEST(Publishing, StoredRulesFollowTheParentFlagsAndTheAction) {
    TPublishedControl control(nullptr);
    struct TCase {
        const char* Property;
        bool Before;
        std::function<void(TPublishedControl&)> Change;
    };
    // Change makes a property worth writing. ShowHint is set to false and BiDiMode keeps its
    // value, yet both are written afterwards, because giving up the parent's value is what counts.
    // Anchors is held back by its default of 3 until it changes.
    const TCase cases[] = {
        {"Left", true, nullptr},
        {"Color", false, [](TPublishedControl& c) { c.SetColor(Graphics::clRed); }},
        {"Font", false, [](TPublishedControl& c) { c.Font()->SetHeight(-30); }},
        {"ShowHint", false, [](TPublishedControl& c) { c.SetShowHint(false); c.SetParentShowHint(false); }},
        {"BiDiMode", false, [](TPublishedControl& c) { c.SetParentBiDiMode(false); }},
        {"Enabled", false, [](TPublishedControl& c) { c.SetEnabled(false); }},
        {"Anchors", false, [](TPublishedControl& c) { c.SetAnchors({Controls::akRight}); }},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Property);
        EXPECT_EQ(Written(Prop(test.Property), control), test.Before);
        // The null entry of "Left" gives an empty function, which tests as false: that property is
        // written from the start.
        if (test.Change) {
            test.Change(control);
            EXPECT_TRUE(Written(Prop(test.Property), control));
        }
    }
    // Values the action supplies are not written.
    Actnlist::TAction action(nullptr);
    action.SetCaption("From action");
    action.SetEnabled(false);
    // Declared after the action and therefore destroyed before it, so the action outlives the
    // control linked to it.
    TPublishedControl linked(nullptr);
    linked.SetAction(&action);
    // The linked control has a caption and is disabled, values that would be written if they were
    // its own; the link to the action holds both back.
    EXPECT_FALSE(Written(Prop("Caption"), linked));
    EXPECT_FALSE(Written(Prop("Enabled"), linked));
    // A caption that differs from the action's belongs to the control again and has to be written.
    linked.SetCaption("Own");
    EXPECT_TRUE(Written(Prop("Caption"), linked));
}

TEST(Publishing, PropertiesReadAndWriteThroughTheirAccessors) {
    TPublishedControl control(nullptr);
    Typinfo::SetOrdProp(&control, "Left", 12);
    // A set property is written as an ordinal, so the set is turned into its bits first.
    Typinfo::SetOrdProp(&control, "Anchors", Controls::TAnchors{Controls::akRight, Controls::akBottom}.Bits());
    Typinfo::SetStrProp(&control, "Caption", "Hello");
    EXPECT_EQ(control.Left(), 12);
    EXPECT_EQ(control.Anchors(), (Controls::TAnchors{Controls::akRight, Controls::akBottom}));
    EXPECT_EQ(control.Caption(), "Hello");
    // The pointers are compared: the accessor returns the control's own font object, not a copy.
    EXPECT_EQ(Typinfo::GetObjectProp(&control, "Font"), control.Font());
}

TEST(Publishing, AnUnknownNameIsAnError) {
    // A local class with a metaclass built by hand, so the failed attempt does not touch the
    // property list of TPublishedControl.
    struct TOther : Controls::TGraphicControl {
        using Controls::TGraphicControl::TGraphicControl;
    };
    System::TMetaClass meta("TOther", &Controls::TGraphicControl::StaticClass(), nullptr, "Tests");
    Typinfo::TPublisher<TOther> p(meta);
    // The name must match exactly: "Colour" is not taken for "Color", and it raises an error
    // instead of being left out silently.
    EXPECT_THROW(Controls::PublishStandardProperty(p, "Colour"), Sysutils::EInvalidOperation);
}

}  // namespace

// Type information and class references: published properties in order, enumerations, reading
// and writing properties by name, methods, fields and the class registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Exception.h"
#include "rtl/Module.h"
#include "rtl/TypeInfo.h"

namespace {

using Classes::TComponent;

// Declares a small class family under TComponent, publishes its members through functions passed
// to the class macros, and then queries the resulting metadata. The base class publishes
// properties, a handler and a field; the derived class adds its own and publishes Size again. The
// tests look these up by name, read and write live objects through them, create objects from class
// references, and register and unregister a class. The expected values depend on the publishing
// order and defaults set here.
enum class TInfoMode { imOff, imOn, imAuto };

class TInfoBase : public TComponent {
    ZAQ_DECLARE_CLASS(TInfoBase)
public:
    explicit TInfoBase(TComponent* owner) : TComponent(owner) {}
    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }
    TInfoMode Mode() const { return FMode; }
    void SetMode(TInfoMode v) { FMode = v; }
    const std::string& Label() const { return FLabel; }
    void SetLabel(const std::string& v) { FLabel = v; }
    // A constant, so the test can tell that a value read by name came from this getter.
    int Count() const { return 7; }
    void Ping(System::TObject*) {}
    // Public, so that PublishBase can take its member pointer and the test can read back what was
    // stored.
    TComponent* Other = nullptr;

private:
    // The same value as the default published for Size in PublishBase.
    int FSize = 3;
    TInfoMode FMode = TInfoMode::imOff;
    std::string FLabel;
};

class TInfoDerived : public TInfoBase {
    ZAQ_DECLARE_CLASS(TInfoDerived)
public:
    using TInfoBase::TInfoBase;
    int Extra() const { return FExtra; }
    void SetExtra(int v) { FExtra = v; }
    void Pong(System::TObject*) {}

private:
    int FExtra = 0;
};

// Implemented with ZAQ_IMPLEMENT_CLASS instead of the creatable macro, so its class reference
// exists but refuses to create objects.
class TInfoAbstract : public TComponent {
    ZAQ_DECLARE_CLASS(TInfoAbstract)
};

// The static local builds the type once, on the first call. Later calls return the same pointer,
// so the published Mode property and the enumeration test share one description.
const Typinfo::TTypeInfo* ModeType() {
    static const auto* type = Typinfo::MakeEnumType("TInfoMode", "Test", {"imOff", "imOn", "imAuto"});
    return type;
}

// The order of the property calls matters: AllProperties is expected to list Size, Mode, Label and
// Count in this order, after the inherited Name and Tag.
void PublishBase(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TInfoBase> p(meta);
    p.Ordinal("Size", Typinfo::IntegerType(), &TInfoBase::Size, &TInfoBase::SetSize).WithDefault(3);
    p.Ordinal("Mode", ModeType(), &TInfoBase::Mode, &TInfoBase::SetMode);
    p.Text("Label", &TInfoBase::Label, &TInfoBase::SetLabel);
    // The setter does nothing, so Count is published with a setter though the class has no way to
    // change it.
    p.Ordinal("Count", Typinfo::IntegerType(), &TInfoBase::Count, [](TInfoBase*, int) {});
    p.Handler("Ping", &TInfoBase::Ping);
    p.Field("Other", &TInfoBase::Other);
}

// Extra is published before Size on purpose of the order check: Size must keep its inherited
// place, third in the list, while Extra goes to the end.
void PublishDerived(const System::TMetaClass& meta) {
    Typinfo::TPublisher<TInfoDerived> p(meta);
    p.Ordinal("Extra", Typinfo::IntegerType(), &TInfoDerived::Extra, &TInfoDerived::SetExtra);
    p.Ordinal("Size", Typinfo::IntegerType(), &TInfoDerived::Size, &TInfoDerived::SetSize).WithDefault(5);
    p.Handler("Pong", &TInfoDerived::Pong);
}

ZAQ_IMPLEMENT_CREATABLE(TInfoBase, TComponent, "Test", PublishBase)
ZAQ_IMPLEMENT_CREATABLE(TInfoDerived, TInfoBase, "Test", PublishDerived)
ZAQ_IMPLEMENT_CLASS(TInfoAbstract, TComponent, "Test", nullptr)

TEST(TypeInfo, AllPropertiesListInheritedFirstAndRepublishedInPlace) {
    std::vector<std::string> names;
    for (const Typinfo::TPropInfo* p : TInfoDerived::StaticClass().AllProperties()) names.push_back(p->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "Size", "Mode", "Label", "Count", "Extra"}));
    // The republished Size is the derived one, with its own default.
    EXPECT_EQ(TInfoDerived::StaticClass().FindProperty("Size")->Default, 5);
    // Publishing Size again in the derived class must not change the base class's entry.
    EXPECT_EQ(TInfoBase::StaticClass().FindProperty("Size")->Default, 3);
    EXPECT_NE(TInfoDerived::StaticClass().FindProperty("Tag"), nullptr);
    EXPECT_EQ(TInfoBase::StaticClass().FindProperty("Extra"), nullptr);
}

TEST(TypeInfo, EnumerationsMapNamesAndOrdinals) {
    const Typinfo::TTypeInfo& mode = *ModeType();
    EXPECT_EQ(mode.MinValue, 0);
    EXPECT_EQ(mode.MaxValue, 2);
    struct Case { std::int64_t ordinal; const char* name; };
    // The valid ordinals run from 0 to 2, so 3 and -1 lie just outside on either side and give an
    // empty name.
    for (const Case& c : {Case{0, "imOff"}, Case{2, "imAuto"}, Case{3, ""}, Case{-1, ""}}) {
        SCOPED_TRACE(c.ordinal);
        EXPECT_EQ(mode.EnumName(c.ordinal), c.name);
        // The way back from name to ordinal is checked for real names only; the empty name stands
        // for no value.
        if (*c.name) {
            EXPECT_EQ(mode.EnumValue(c.name), c.ordinal);
        }
    }
    EXPECT_EQ(mode.EnumValue("imNever"), -1);
    EXPECT_EQ(Typinfo::BooleanType()->EnumName(1), "True");
}

TEST(TypeInfo, OrdinalSizeFollowsTheOrdType) {
    using Typinfo::TOrdType;
    struct Case { TOrdType type; int size; };
    for (const Case& c : {Case{TOrdType::otSByte, 1}, Case{TOrdType::otUByte, 1}, Case{TOrdType::otSWord, 2},
                          Case{TOrdType::otUWord, 2}, Case{TOrdType::otSLong, 4}, Case{TOrdType::otULong, 4}}) {
        // The range 0 to 1 is the same for each case, so the size has to come from the ordinal
        // type and not from the limits.
        EXPECT_EQ(Typinfo::MakeSubrangeType("T", "Test", c.type, 0, 1)->OrdSize(), c.size);
    }
}

TEST(TypeInfo, PropertiesReadAndWrittenByName) {
    TInfoDerived object(nullptr);
    Typinfo::SetOrdProp(&object, "Size", 42);
    // An enumeration property is written by ordinal: 2 is imAuto.
    Typinfo::SetOrdProp(&object, "Mode", 2);
    Typinfo::SetStrProp(&object, "Label", "hello");
    EXPECT_EQ(object.Size(), 42);
    EXPECT_EQ(object.Mode(), TInfoMode::imAuto);
    EXPECT_EQ(Typinfo::GetOrdProp(&object, "Mode"), 2);
    EXPECT_EQ(Typinfo::GetStrProp(&object, "Label"), "hello");
    // Size, Mode, Label and Count are published by the base class, so these calls on a derived
    // object also show that the lookup climbs to the parent.
    EXPECT_EQ(Typinfo::GetOrdProp(&object, "Count"), 7);
    // An unknown name raises an error here, whereas FindProperty returns null for one.
    EXPECT_THROW(Typinfo::GetOrdProp(&object, "Nope"), Sysutils::EConvertError);
    EXPECT_THROW(Typinfo::SetStrProp(&object, "Nope", "x"), Sysutils::EConvertError);
}

TEST(TypeInfo, MethodsAndFieldsAreFoundThroughTheParents) {
    const System::TMetaClass& derived = TInfoDerived::StaticClass();
    // Ping is published by the base class but looked up from the derived one, and MethodName must
    // map the result back to its name through the same parent chain.
    const auto ping = derived.FindMethod("Ping");
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(derived.MethodName(ping), "Ping");
    EXPECT_NE(derived.FindMethod("Pong"), nullptr);
    EXPECT_EQ(TInfoBase::StaticClass().FindMethod("Pong"), nullptr);
    EXPECT_EQ(derived.FindMethod("Nope"), nullptr);

    TInfoDerived object(nullptr);
    TComponent other(nullptr);
    // The result points to a callable that takes the object and the component to store. Calling it
    // sets Other without naming the member.
    const auto* field = derived.FindField("Other");
    ASSERT_NE(field, nullptr);
    (*field)(&object, &other);
    EXPECT_EQ(object.Other, &other);
    EXPECT_EQ(derived.FindField("Nope"), nullptr);
}

TEST(TypeInfo, ClassReferencesCreateAndInherit) {
    // The pairs cover a direct parent, more distant ancestors, the reverse direction and an
    // unrelated class, so inheritance must be followed upwards only.
    struct Case { System::TClass cls; System::TClass base; bool inherits; };
    const Case cases[] = {
        {&TInfoDerived::StaticClass(), &TInfoBase::StaticClass(), true},
        {&TInfoDerived::StaticClass(), &TComponent::StaticClass(), true},
        {&TInfoDerived::StaticClass(), &System::TObject::StaticClass(), true},
        {&TInfoBase::StaticClass(), &TInfoDerived::StaticClass(), false},
        {&TInfoAbstract::StaticClass(), &TInfoBase::StaticClass(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.cls->InheritsFrom(c.base), c.inherits) << c.cls->ClassName();

    TComponent owner(nullptr);
    // Create gives back a TObject pointer, so the class name confirms the real type. The owner
    // passed in must count the new object as its component.
    System::TObject* created = TInfoDerived::StaticClass().Create(&owner);
    EXPECT_EQ(created->ClassName(), "TInfoDerived");
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_FALSE(TInfoAbstract::StaticClass().CanCreate());
    EXPECT_THROW(TInfoAbstract::StaticClass().Create(&owner), Sysutils::EInvalidOperation);
}

TEST(TypeInfo, TheRegistryFindsRegisteredClassesByName) {
    // Implementing a class does not register it. Until RegisterClass is called, GetClass returns
    // null and FindClass throws for the same name.
    EXPECT_EQ(Classes::GetClass("TInfoDerived"), nullptr);
    EXPECT_THROW(Classes::FindClass("TInfoDerived"), Sysutils::EClassNotFound);
    Classes::RegisterClass(&TInfoDerived::StaticClass());
    Classes::RegisterClass(&TInfoDerived::StaticClass());
    EXPECT_EQ(Classes::FindClass("TInfoDerived"), &TInfoDerived::StaticClass());
    Classes::UnRegisterClass(&TInfoDerived::StaticClass());
    EXPECT_EQ(Classes::GetClass("TInfoDerived"), nullptr);  // registered twice, listed once
}

}  // namespace

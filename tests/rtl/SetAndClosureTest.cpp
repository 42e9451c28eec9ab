// Sets over enumerations and closures: set algebra, and when two closures are the same event handler.
#include <gtest/gtest.h>

#include "rtl/Closure.h"
#include "rtl/Set.h"

namespace {

// Checks set operators by comparing each result with a hand-written bit mask, and closures by
// comparing object and method pairs. The enumeration gives the sets four members, numbered from 0,
// so a member's ordinal is also its bit position. The closure tests use a small target object that
// records who called it.
enum class TColorPart { cpRed, cpGreen, cpBlue, cpAlpha };
using TColorParts = System::Set<TColorPart, TColorPart::cpRed, TColorPart::cpAlpha>;
using enum TColorPart;

TEST(Set, AlgebraMatchesTheBits) {
    struct Case { const char* what; TColorParts result; std::uint64_t bits; };
    // As bits rg is 0b0011 and gb is 0b0110. They share cpGreen alone, so union, difference and
    // intersection each give a different mask.
    const TColorParts rg{cpRed, cpGreen}, gb{cpGreen, cpBlue};
    const Case cases[] = {
        {"empty", TColorParts{}, 0},
        {"union", rg + gb, 0b0111},
        {"difference", rg - gb, 0b0001},
        {"intersection", rg * gb, 0b0010},
        {"include", TColorParts(rg) << cpAlpha, 0b1011},
        {"exclude", TColorParts(rg) >> cpRed, 0b0010},
        {"exclude a missing member", TColorParts(rg) >> cpBlue, 0b0011},
        {"from bits", TColorParts::FromBits(0b1100), 0b1100},
    };
    // Each result is read through Bits, Empty, Contains and equality, so these views of one set
    // must agree. For 0b1011, cpBlue has ordinal 2: shifting right by 2 gives 0b10, whose lowest
    // bit is 0, so Contains must be false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result.Bits(), c.bits);
        EXPECT_EQ(c.result.Empty(), c.bits == 0);
        for (TColorPart p : {cpRed, cpGreen, cpBlue, cpAlpha})
            EXPECT_EQ(c.result.Contains(p), (c.bits >> static_cast<int>(p) & 1) != 0);
        EXPECT_EQ(c.result, TColorParts::FromBits(c.bits));
    }
}

class TTarget : public System::TObject {
public:
    int Calls = 0;
    System::TObject* LastSender = nullptr;
    void Handle(System::TObject* sender) { ++Calls; LastSender = sender; }
    // Has the same signature as Handle, so a closure on it differs from one on Handle by the
    // method alone.
    void Other(System::TObject*) {}
};

TEST(Closure, EqualWhenObjectAndMethodAreTheSame) {
    TTarget a, b;
    using E = System::TNotifyEvent;
    struct Case { const char* what; E left; E right; bool equal; };
    const Case cases[] = {
        {"same object and method", E(&a, &TTarget::Handle), E(&a, &TTarget::Handle), true},
        {"another method", E(&a, &TTarget::Handle), E(&a, &TTarget::Other), false},
        {"another object", E(&a, &TTarget::Handle), E(&b, &TTarget::Handle), false},
        {"both empty", E(), E(nullptr), true},
        {"one empty", E(&a, &TTarget::Handle), E(), false},
        {"through TMethod and back", E::FromMethod(E(&a, &TTarget::Handle).ToMethod()), E(&a, &TTarget::Handle), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.left == c.right, c.equal);
        // The TMethod form must give the same verdict as the closures, for empty ones too.
        EXPECT_EQ(c.left.ToMethod() == c.right.ToMethod(), c.equal);
    }
}

TEST(Closure, CallsTheMethodOnItsObject) {
    TTarget a, b;
    const System::TNotifyEvent event(&a, &TTarget::Handle);
    ASSERT_TRUE(event);
    EXPECT_FALSE(System::TNotifyEvent());
    // The sender is b while the closure is bound to a. Using two objects shows that the call goes
    // to the bound object and that the argument arrives as the sender.
    event(&b);
    EXPECT_EQ(a.Calls, 1);
    EXPECT_EQ(a.LastSender, &b);
    EXPECT_EQ(b.Calls, 0);
    EXPECT_EQ(event.Data(), &a);
}

}  // namespace

// TList: adding, finding, removing and the index checks.
#include <gtest/gtest.h>

#include "rtl/Exception.h"
#include "rtl/List.h"

namespace {

using Classes::TList;

// Both tests fill a small TList with addresses of local ints, so results are compared by pointer,
// not by value. The first follows one list through adding, finding, removing and clearing, each
// step relying on the order the previous one left. The second shows that a bad index raises an
// error and leaves the list as it was.
TEST(List, KeepsOrderAndRemovesTheFirstOccurrence) {
    int a = 0, b = 0, c = 0;
    TList list;
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&b), 1);
    EXPECT_EQ(list.Add(&a), 2);
    EXPECT_EQ(list.Add(&c), 3);
    struct Case { void* item; int index; };
    for (const Case& k : {Case{&a, 0}, Case{&b, 1}, Case{&c, 3}, Case{nullptr, -1}}) EXPECT_EQ(list.IndexOf(k.item), k.index);

    EXPECT_EQ(list.Remove(&a), 0);   // the first &a goes, the second stays
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0), &b);
    EXPECT_EQ(list.Items(1), &a);
    // The list is now b, a, c, so the second &a is found at 1. The next Remove finds nothing and
    // returns -1 instead of throwing.
    EXPECT_EQ(list.Remove(&a), 1);
    EXPECT_EQ(list.Remove(&a), -1);
    list.Delete(0);
    EXPECT_EQ(list.Items(0), &c);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(List, IndexesOutsideRaiseListError) {
    int a = 0;
    TList list;
    list.Add(&a);
    // With one item the sole valid index is 0, so 1 tests the first position past the end.
    for (int index : {-1, 1, 100}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(list.Items(index), Sysutils::EListError);
        EXPECT_THROW(list.Delete(index), Sysutils::EListError);
    }
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace

// The index of a window's children answers as a scan of all of them would: the same children, in
// painting order, for areas and points anywhere, after moves, removals, and controls too big for cells.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/RecordingControl.h"
#include "vcl/controls/ChildIndex.h"

namespace {

using Types::TRect;

class TChildIndexFixture : public ::testing::Test {
protected:
    Testing::TRecordingControl* Add(const TRect& r) {
        Controls.push_back(std::make_unique<Testing::TRecordingControl>(nullptr));
        Controls.back()->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        Index.Add(Controls.back().get());
        return Controls.back().get();
    }
    void Move(Testing::TRecordingControl* control, const TRect& r) {
        control->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        Index.Moved(control);
    }
    // What a scan of every child in order gives.
    std::vector<Controls::TControl*> Scan(const TRect& area) const {
        std::vector<Controls::TControl*> found;
        for (const auto& control : Controls)
            if (Index.Contains(control.get()) && !control->BoundsRect().Intersect(area).IsEmpty())
                found.push_back(control.get());
        return found;
    }
    ::testing::AssertionResult AnswersAsAScan(const TRect& area) const {
        std::vector<Controls::TControl*> found;
        Index.InArea(area, found);
        if (found != Scan(area))
            return ::testing::AssertionFailure() << found.size() << " found, " << Scan(area).size() << " by a scan";
        std::set<Controls::TControl*> visited;
        Index.ForEachInArea(area, [&visited](Controls::TControl* control) { visited.insert(control); });
        if (visited != std::set<Controls::TControl*>(found.begin(), found.end()))
            return ::testing::AssertionFailure() << visited.size() << " visited, " << found.size() << " found";
        return ::testing::AssertionSuccess();
    }

    std::vector<std::unique_ptr<Testing::TRecordingControl>> Controls;
    Controls::TChildIndex Index;
};

// Areas small and large, across cell edges, at negative coordinates and at the ends of an int.
const TRect Areas[] = {{0, 0, 1, 1},         {63, 63, 65, 65},         {-70, -70, -60, -60}, {100, 30, 400, 200},
                       {0, 0, 1000, 736},    {-5000, -5000, 5000, 5000}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                       {INT_MAX - 10, 0, INT_MAX, 10}, {300, 300, 300, 400}};

TEST_F(TChildIndexFixture, FindsWhatAScanFindsInPaintingOrder) {
    for (int i = 0; i < 12; ++i) Add(Types::Bounds(i * 50 - 100, i * 20, 60, 30));
    for (const TRect& area : Areas) EXPECT_TRUE(AnswersAsAScan(area)) << "few children: " << area.Left << ", " << area.Top;
    for (int i = 0; i < 120; ++i) Add(Types::Bounds((i % 12) * 80 - 200, (i / 12) * 30 - 60, 76, 26));
    Add({-100000, -100000, 100000, 100000});  // too big for cells
    Add({10, 10, 10, 50});                     // empty
    Add({INT_MAX - 5, 2, INT_MAX, 8});
    Add({40, 40, 90, 90});  // over others, added last
    for (const TRect& area : Areas) EXPECT_TRUE(AnswersAsAScan(area)) << area.Left << ", " << area.Top;
}

TEST_F(TChildIndexFixture, FollowsMovesAndRemovals) {
    std::vector<Testing::TRecordingControl*> added;
    for (int i = 0; i < 40; ++i) added.push_back(Add(Types::Bounds(i * 37 % 500, i * 53 % 400, 50, 40)));
    Move(added[3], {-300, -300, -200, -250});
    Move(added[4], {0, 0, 200000, 30});  // becomes too big for cells
    Move(added[4], {5, 5, 25, 25});      // and small again
    Move(added[5], {1, 1, 1, 1});        // empty
    for (int i = 10; i < 20; ++i) Index.Remove(added[static_cast<std::size_t>(i)]);
    Index.Remove(added[0]);
    Add({0, 0, 600, 600});
    for (const TRect& area : Areas) EXPECT_TRUE(AnswersAsAScan(area)) << area.Left << ", " << area.Top;
}

TEST_F(TChildIndexFixture, APointFindsTheTopmostFirst) {
    Controls::TControl* below = Add({0, 0, 100, 100});
    Controls::TControl* above = Add({50, 50, 150, 150});
    std::vector<Controls::TControl*> found;
    Index.AtPoint({60, 60}, found);
    EXPECT_EQ(found, (std::vector<Controls::TControl*>{above, below}));
    Index.AtPoint({INT_MAX, INT_MAX}, found);
    EXPECT_TRUE(found.empty());
}

}  // namespace

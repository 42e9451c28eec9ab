// The align and size commands over a selection's bounds, the first selected being the reference.
#include <gtest/gtest.h>

#include <vector>

#include "AlignCommands.h"

namespace {

using Designer::TAlignCommand;
using Designer::TAlignCommands;
using Types::Bounds;
using Types::TRect;

// Runs each command through TAlignCommands::Apply, which takes the bounds in selection order and
// gives back new ones in that same order, so a result can be compared rect by rect with its row.
// Aligning and sizing measure from the first rect and leave it as it is. Spacing has no such
// reference: it sorts by position, holds the two ends and moves what lies between, which may be
// the first selected itself.
struct TAlignCase {
    TAlignCommand Command;
    std::vector<TRect> Before;
    std::vector<TRect> After;
};

// The reference 10,10 40x20; another 60,35 20x10; a third 100,5 30x30.
const std::vector<TRect> Selection = {Bounds(10, 10, 40, 20), Bounds(60, 35, 20, 10), Bounds(100, 5, 30, 30)};

// The far edges and centres come from the reference's 10..50 by 10..30. Rights puts the second at
// 50 - 20 = 30 and the third at 50 - 30 = 20; HorizontalCentres takes the centre 30 and gives 30 -
// 10 = 20 and 30 - 15 = 15.
const TAlignCase AlignCases[] = {
    {TAlignCommand::Lefts, Selection, {Bounds(10, 10, 40, 20), Bounds(10, 35, 20, 10), Bounds(10, 5, 30, 30)}},
    {TAlignCommand::Rights, Selection, {Bounds(10, 10, 40, 20), Bounds(30, 35, 20, 10), Bounds(20, 5, 30, 30)}},
    {TAlignCommand::Tops, Selection, {Bounds(10, 10, 40, 20), Bounds(60, 10, 20, 10), Bounds(100, 10, 30, 30)}},
    {TAlignCommand::Bottoms, Selection, {Bounds(10, 10, 40, 20), Bounds(60, 20, 20, 10), Bounds(100, 0, 30, 30)}},
    {TAlignCommand::HorizontalCentres, Selection,
     {Bounds(10, 10, 40, 20), Bounds(20, 35, 20, 10), Bounds(15, 5, 30, 30)}},
    {TAlignCommand::VerticalCentres, Selection,
     {Bounds(10, 10, 40, 20), Bounds(60, 15, 20, 10), Bounds(100, 5, 30, 30)}},
    {TAlignCommand::SameWidth, Selection, {Bounds(10, 10, 40, 20), Bounds(60, 35, 40, 10), Bounds(100, 5, 40, 30)}},
    {TAlignCommand::SameHeight, Selection, {Bounds(10, 10, 40, 20), Bounds(60, 35, 20, 20), Bounds(100, 5, 30, 20)}},
    {TAlignCommand::SameSize, Selection, {Bounds(10, 10, 40, 20), Bounds(60, 35, 40, 20), Bounds(100, 5, 40, 20)}},
    // Spacing orders by position, not selection: 10..50, 60..80 and 100..130 leave 30 free,
    // 15 a gap; the middle one moves to 65.
    {TAlignCommand::SpaceHorizontally, Selection,
     {Bounds(10, 10, 40, 20), Bounds(65, 35, 20, 10), Bounds(100, 5, 30, 30)}},
    {TAlignCommand::SpaceHorizontally,
     {Bounds(100, 0, 10, 10), Bounds(0, 0, 10, 10), Bounds(20, 0, 10, 10), Bounds(30, 0, 10, 10)},
     // 110 - 0 - 40 = 70 free in three gaps: 24, 23, 23.
     {Bounds(100, 0, 10, 10), Bounds(0, 0, 10, 10), Bounds(34, 0, 10, 10), Bounds(67, 0, 10, 10)}},
    // Overlapping: 5..35 holds 60 of heights, -30 in two gaps of -15.
    {TAlignCommand::SpaceVertically, {Bounds(0, 5, 10, 20), Bounds(0, 15, 10, 20), Bounds(0, 15, 10, 20)},
     {Bounds(0, 5, 10, 20), Bounds(0, 10, 10, 20), Bounds(0, 15, 10, 20)}},
    {TAlignCommand::SpaceVertically, Selection,
     // 5..35, 10..30, 35..45: 40 span - 60 = -20, two gaps of -10: 5..35, then 25..45, then 35..45 stays.
     {Bounds(10, 25, 40, 20), Bounds(60, 35, 20, 10), Bounds(100, 5, 30, 30)}},
};

TEST(AlignCommands, MoveAndSizeTheSelectionAfterItsFirst) {
    for (const TAlignCase& c : AlignCases)
        EXPECT_EQ(TAlignCommands::Apply(c.Command, c.Before), c.After) << TAlignCommands::Name(c.Command);
}

// Aligning and sizing need a second rect to act on, and spacing needs a third, since with two
// there are only the fixed ends.
TEST(AlignCommands, LeaveTooSmallASelectionAsItIs) {
    const std::vector<TRect> one = {Bounds(3, 4, 5, 6)};
    const std::vector<TRect> two = {Bounds(0, 0, 10, 10), Bounds(50, 7, 10, 10)};
    // One command of each kind: aligning, sizing and spacing. An empty selection has no first rect
    // to measure from and must give an empty result.
    for (TAlignCommand command : {TAlignCommand::Lefts, TAlignCommand::SameSize, TAlignCommand::SpaceHorizontally}) {
        EXPECT_EQ(TAlignCommands::Apply(command, {}), std::vector<TRect>{});
        EXPECT_EQ(TAlignCommands::Apply(command, one), one);
    }
    // The two differ in both Left and Top, so a move along either axis would show.
    EXPECT_EQ(TAlignCommands::Apply(TAlignCommand::SpaceHorizontally, two), two);
    EXPECT_EQ(TAlignCommands::Apply(TAlignCommand::SpaceVertically, two), two);
}

}  // namespace

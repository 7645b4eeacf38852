#include "play/core/key_focus.h"

#include <gtest/gtest.h>

using namespace play_core;

TEST(KeyFocus, ArrowsOverTheBoardStepOverFillersAndStopAtEdges) {
    using M = FocusMove;
    struct Row {
        int d;
        BoardSpot from;
        M move;
        BoardSpot to;
    };
    const Row rows[] = {
        {3, {1, 1}, M::RIGHT, {1, 2}},
        {3, {1, 6}, M::RIGHT, {1, 6}},  // the right edge
        {3, {1, 1}, M::UP, {0, 1}},     // a top header
        {3, {0, 1}, M::UP, {0, 1}},
        {3, {0, 1}, M::LEFT, {0, 1}},  // the corner is a filler, and nothing lies beyond it
        {3, {1, 1}, M::LEFT, {1, 0}},  // a left header
        {3, {1, 0}, M::UP, {1, 0}},
        {3, {0, 5}, M::DOWN, {1, 5}},
        {3, {3, 5}, M::DOWN, {3, 5}},  // under the weapon x place block lie only fillers
        {3, {4, 3}, M::RIGHT, {4, 3}},
        {3, {6, 3}, M::UP, {5, 3}},
        {3, {6, 0}, M::DOWN, {6, 0}},
        {4, {5, 8}, M::RIGHT, {5, 8}},
        {4, {4, 9}, M::DOWN, {4, 9}},
        {4, {12, 4}, M::UP, {11, 4}},
        {4, {0, 12}, M::DOWN, {1, 12}},
        {3, {0, 0}, M::RIGHT, {1, 1}},  // from a filler: the first cell
        {3, {9, 9}, M::UP, {1, 1}},     // from off the board: the first cell
        {5, {1, 1}, M::RIGHT, {1, 1}},  // no layout: nowhere to go
    };
    for (const Row& r : rows)
        EXPECT_EQ(move_on_board(r.d, r.from, r.move), r.to)
            << "d " << r.d << " from " << r.from.row << "," << r.from.column << " move "
            << static_cast<int>(r.move);
}

TEST(KeyFocus, ArrowsOverButtonsGoToTheNearestOneThatWayPreferringOnesInLine) {
    // Round toggles side by side, the hint below-left of them, a wide submit button below-right.
    const std::vector<FocusBox> boxes = {
        {700, 748, 112, 112},  // 0 quick mark
        {930, 748, 112, 112},  // 1 auto cross
        {556, 916, 112, 112},  // 2 hint
        {690, 916, 372, 112},  // 3 submit
        {420, 30, 150, 76},    // 4 undo
    };
    using M = FocusMove;
    struct Row {
        int from;
        M move;
        int to;
    };
    const Row rows[] = {
        {0, M::RIGHT, 1},  {1, M::LEFT, 0},  {0, M::DOWN, 3},
        {3, M::LEFT, 2},   {2, M::RIGHT, 3},  // the submit button's near edge is closer than its centre
        {3, M::UP, 1},     {0, M::UP, 4},    {4, M::UP, -1},
        {1, M::RIGHT, -1}, {7, M::UP, -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(nearest_in_direction(boxes, r.from, r.move), r.to)
            << "from " << r.from << " move " << static_cast<int>(r.move);
}

TEST(KeyFocus, TabGoesBoardEvidenceButtonsAndRoundShiftTabBack) {
    FocusGroup g = FocusGroup::BOARD;
    const FocusGroup forward[] = {FocusGroup::EVIDENCE, FocusGroup::BUTTONS, FocusGroup::BOARD};
    for (FocusGroup expected : forward) EXPECT_EQ(g = next_group(g, false), expected);
    const FocusGroup back[] = {FocusGroup::BUTTONS, FocusGroup::EVIDENCE, FocusGroup::BOARD};
    for (FocusGroup expected : back) EXPECT_EQ(g = next_group(g, true), expected);
}

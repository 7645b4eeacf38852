// The five puzzles' rules on their pure boards, without nodes: moves, shuffles, solved tests and
// the jigsaw's groups and snap search, on tables of cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/random.h"
#include "puzzles/combination_lock_board.h"
#include "puzzles/jigsaw_board.h"
#include "puzzles/pattern_order_board.h"
#include "puzzles/rune_flip_board.h"
#include "puzzles/sliding_tile_board.h"

namespace {

// Whether a sliding arrangement can be reached from the home order: the permutation's parity
// equals the parity of the empty tile's distance from its home corner.
bool reachable_from_home(const std::array<int, 9>& tiles) {
    int inversions = 0;
    for (int i = 0; i < 9; ++i)
        for (int j = i + 1; j < 9; ++j)
            if (tiles[static_cast<size_t>(i)] > tiles[static_cast<size_t>(j)]) ++inversions;
    const int empty = static_cast<int>(std::find(tiles.begin(), tiles.end(), 9) - tiles.begin());
    const int distance = (2 - empty / 3) + (2 - empty % 3);
    return inversions % 2 == distance % 2;
}

}  // namespace

TEST(SlidingTileBoard, AShuffleStepChoosesAmongThePlacesBesideTheEmptyOneInOrder) {
    const std::vector<std::pair<int, std::vector<int>>> table = {
        {0, {1, 3}},       {2, {1, 5}},    {6, {7, 3}},    {8, {7, 5}},     // corners: two
        {1, {0, 2, 4}},    {3, {4, 0, 6}}, {5, {4, 2, 8}}, {7, {6, 8, 4}},  // edges: three
        {4, {3, 5, 1, 7}},                                                  // centre: four
    };
    for (const auto& [empty, choices] : table)
        EXPECT_EQ(SlidingTileBoard::shuffle_choices(empty), choices) << empty;
    const std::vector<std::tuple<int, int, bool>> adjacency = {
        {0, 1, true},  {0, 3, true},  {4, 7, true}, {0, 4, false},  // diagonal
        {0, 2, false}, {2, 3, false},                               // two away; across the row end
        {4, 4, false}, {8, 9, false},
    };
    for (const auto& [a, b, adjacent] : adjacency)
        EXPECT_EQ(SlidingTileBoard::adjacent(a, b), adjacent) << a << b;
}

TEST(SlidingTileBoard, OnlyATileBesideTheEmptyPlaceMovesAndTheHomeOrderLocksTheBoard) {
    SlidingTileBoard board;
    ASSERT_TRUE(board.set_tiles({1, 2, 3, 4, 5, 6, 7, 9, 8}));  // one move from home
    const auto before = board.tiles();
    for (int tile : {9, 4, 1, 3})  // the empty tile itself, a diagonal one, far ones
        EXPECT_EQ(board.press_tile(tile), SlidingTileBoard::Move::IGNORED) << tile;
    EXPECT_EQ(board.tiles(), before);
    EXPECT_EQ(board.press_tile(7), SlidingTileBoard::Move::MOVED);
    EXPECT_EQ(board.empty_place(), 6);
    EXPECT_EQ(board.press_tile(7), SlidingTileBoard::Move::MOVED);
    EXPECT_EQ(board.press_tile(8), SlidingTileBoard::Move::SOLVED);
    EXPECT_TRUE(board.solved());
    // Moves after solving are ignored; quick complete of a solved board does nothing.
    EXPECT_EQ(board.press_tile(6), SlidingTileBoard::Move::IGNORED);
    EXPECT_FALSE(board.solve());
    EXPECT_FALSE(board.set_tiles({1, 1, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(SlidingTileBoard, EveryShuffleIsSolvableNeverHomeAndRepeatsWithItsSeed) {
    std::set<std::array<int, 9>> seen;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        eng::Random random(seed);
        SlidingTileBoard board;
        board.shuffle(random);
        EXPECT_FALSE(board.is_home_order()) << seed;
        EXPECT_FALSE(board.solved());
        EXPECT_TRUE(reachable_from_home(board.tiles())) << seed;
        seen.insert(board.tiles());
        eng::Random again(seed);
        SlidingTileBoard replay;
        replay.shuffle(again);
        EXPECT_EQ(replay.tiles(), board.tiles());
    }
    EXPECT_GT(seen.size(), 150u);
}

TEST(PatternOrderBoard, FivePressesInEitherOrderSolveAndAnyOtherOrderEmptiesTheSlots) {
    struct Case {
        std::vector<int> presses;
        PatternOrderBoard::Press last;
        std::vector<int> placed;
    };
    const std::vector<Case> table = {
        {{1, 2, 3, 4, 5}, PatternOrderBoard::Press::SOLVED, {1, 2, 3, 4, 5}},
        {{5, 4, 3, 2, 1}, PatternOrderBoard::Press::SOLVED, {5, 4, 3, 2, 1}},
        {{1, 2, 3, 5, 4}, PatternOrderBoard::Press::WRONG, {}},
        {{3, 1, 2, 4, 5}, PatternOrderBoard::Press::WRONG, {}},
        {{2, 2}, PatternOrderBoard::Press::IGNORED, {2}},  // a used pattern
        {{1, 6}, PatternOrderBoard::Press::IGNORED, {1}},  // not a pattern
        {{1, 2}, PatternOrderBoard::Press::PLACED, {1, 2}},
    };
    for (const Case& c : table) {
        PatternOrderBoard board;
        PatternOrderBoard::Press last = PatternOrderBoard::Press::IGNORED;
        for (int id : c.presses) last = board.press(id);
        EXPECT_EQ(last, c.last) << ::testing::PrintToString(c.presses);
        EXPECT_EQ(board.selected_ids(), c.placed) << ::testing::PrintToString(c.presses);
    }
    PatternOrderBoard board;
    for (int id : {5, 4, 3, 2, 1}) board.press(id);
    board.reset();
    EXPECT_TRUE(board.selected_ids().empty());
    EXPECT_EQ(board.press(1), PatternOrderBoard::Press::PLACED);
}

TEST(PatternOrderBoard, QuickCompleteFillsTheSlotsAscendingOnceAndTheRowTakesEveryOrder) {
    PatternOrderBoard board;
    board.press(4);
    ASSERT_TRUE(board.solve());
    EXPECT_EQ(board.selected_ids(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(board.solve());
    EXPECT_EQ(board.press(1), PatternOrderBoard::Press::IGNORED);

    // A uniform permutation: every one of the 120 orders comes out, the home order too.
    eng::Random random(7);
    std::set<std::array<int, 5>> orders;
    for (int i = 0; i < 3000; ++i) {
        board.shuffle_row(random);
        std::array<int, 5> sorted = board.row();
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::array<int, 5>{1, 2, 3, 4, 5}));
        orders.insert(board.row());
    }
    EXPECT_EQ(orders.size(), 120u);
}

TEST(RuneFlipBoard, TheNeighbourTableIsSymmetricAndAPressTurnsItsGroupOver) {
    const auto& table = RuneFlipBoard::neighbors();
    for (int a = 1; a <= RuneFlipBoard::RUNE_COUNT; ++a)
        for (int b : table[static_cast<size_t>(a - 1)]) {
            const auto& back = table[static_cast<size_t>(b - 1)];
            EXPECT_NE(std::find(back.begin(), back.end(), a), back.end()) << a << " lists " << b;
            EXPECT_NE(a, b);
        }
    EXPECT_EQ(RuneFlipBoard::flip_group(1), (std::vector<int>{1, 2, 6}));
    EXPECT_EQ(RuneFlipBoard::flip_group(7), (std::vector<int>{7, 2, 6, 8, 11, 12, 13}));

    RuneFlipBoard board;
    EXPECT_EQ(board.press(7), RuneFlipBoard::Press::FLIPPED);
    for (int r = 1; r <= RuneFlipBoard::RUNE_COUNT; ++r) {
        const auto group = RuneFlipBoard::flip_group(7);
        EXPECT_EQ(board.is_back(r), std::find(group.begin(), group.end(), r) != group.end()) << r;
    }
    // The same rune again restores the board, and that solves it.
    EXPECT_EQ(board.press(7), RuneFlipBoard::Press::SOLVED);
    EXPECT_EQ(board.press(3), RuneFlipBoard::Press::IGNORED);
    EXPECT_FALSE(board.solve());
}

TEST(RuneFlipBoard, EveryStartHasABackRuneAndItsThreeRunesPressedAgainSolveIt) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        eng::Random random(seed);
        RuneFlipBoard board;
        board.make_start(random);
        EXPECT_GT(board.back_count(), 0) << seed;
        const std::vector<int> start = board.start_runes();
        ASSERT_EQ(start.size(), 3u);
        EXPECT_EQ(std::set<int>(start.begin(), start.end()).size(), 3u) << seed;
        RuneFlipBoard::Press last = RuneFlipBoard::Press::IGNORED;
        for (int r : start) last = board.press(r);
        EXPECT_EQ(last, RuneFlipBoard::Press::SOLVED) << seed;
    }
}

TEST(CombinationLockBoard, DigitsWrapBetweenNineAndOneAndTheTargetOpensTheLock) {
    const std::vector<std::tuple<int, int, int>> wraps = {{1, -1, 9}, {9, 1, 1}, {5, 1, 6}, {5, -1, 4}};
    for (const auto& [from, step, to] : wraps) {
        CombinationLockBoard lock;
        lock.set_target({2, 2, 2});
        while (lock.digit(0) != from) lock.turn(0, 1);
        lock.turn(0, step);
        EXPECT_EQ(lock.digit(0), to) << from << " " << step;
    }
    CombinationLockBoard lock;
    lock.set_target({7, 3, 5});
    EXPECT_EQ(lock.digits(), (CombinationLockBoard::Digits{1, 1, 1}));
    EXPECT_EQ(lock.turn(0, -1), CombinationLockBoard::Press::TURNED);  // 9
    lock.turn(0, -1);
    lock.turn(0, -1);
    lock.turn(1, 1);
    lock.turn(1, 1);
    for (int i = 0; i < 3; ++i) lock.turn(2, 1);
    EXPECT_EQ(lock.turn(2, 1), CombinationLockBoard::Press::SOLVED);
    EXPECT_EQ(lock.turn(2, 1), CombinationLockBoard::Press::IGNORED);
    EXPECT_EQ(lock.digits(), (CombinationLockBoard::Digits{7, 3, 5}));
    lock.reset();
    EXPECT_EQ(lock.digits(), (CombinationLockBoard::Digits{1, 1, 1}));
    EXPECT_TRUE(lock.solve());
    EXPECT_EQ(lock.digits(), (CombinationLockBoard::Digits{7, 3, 5}));
    EXPECT_FALSE(lock.solve());
    // A target that cannot be dialled is never met by turning.
    EXPECT_FALSE(CombinationLockBoard::is_valid({0, 3, 5}));
    EXPECT_FALSE(CombinationLockBoard::is_valid({7, 10, 5}));
    EXPECT_TRUE(CombinationLockBoard::is_valid({9, 1, 9}));
}

namespace {

// A jigsaw whose fragments are 160 x 120 cells of a photo at (400, 0), all at their correct place.
JigsawBoard fresh_jigsaw() {
    JigsawBoard board;
    std::array<eng::Vec2, JigsawBoard::PIECE_COUNT> correct{};
    for (int i = 0; i < JigsawBoard::PIECE_COUNT; ++i)
        correct[static_cast<size_t>(i)] = {400.0f + 160.0f * static_cast<float>(i % 3),
                                           120.0f * static_cast<float>(i / 3)};
    board.set_correct_positions(correct);
    board.reset();
    return board;
}

// Drags fragment i by `by` and drops it.
JigsawBoard::DropResult drag_by(JigsawBoard& board, int i, eng::Vec2 by) {
    const eng::Vec2 at = board.position(i) + eng::Vec2{10, 10};
    EXPECT_TRUE(board.start_drag(i, at));
    board.drag_to(at + by);
    return board.end_drag();
}

}  // namespace

TEST(JigsawBoard, UnionFindJoinsRootsAndListsAGroupInIndexOrder) {
    JigsawBoard board = fresh_jigsaw();
    board.join(4, 1);
    board.join(7, 4);
    board.join(3, 7);
    EXPECT_EQ(board.group_members(1), (std::vector<int>{1, 3, 4, 7}));
    EXPECT_EQ(board.find_root(3), board.find_root(1));
    EXPECT_EQ(board.group_members(0), (std::vector<int>{0}));
    board.join(1, 4);  // same group: nothing changes
    EXPECT_EQ(board.group_members(4).size(), 4u);
    EXPECT_FALSE(board.all_merged());
    // Fragments that lie in their correct arrangement without ever being dropped stay apart.
    JigsawBoard untouched = fresh_jigsaw();
    EXPECT_FALSE(untouched.all_merged());
    EXPECT_EQ(untouched.group_members(4), (std::vector<int>{4}));
}

TEST(JigsawBoard, ASnapNeedsAnErrorBelowTheToleranceAndPullsTheFragmentExactlyIntoPlace) {
    struct Case {
        float offset;
        bool snaps;
    };
    for (const Case& c : std::vector<Case>{{50.0f, false}, {49.9f, true}, {0.0f, true}, {80.0f, false}}) {
        JigsawBoard board = fresh_jigsaw();
        for (int i = 0; i < JigsawBoard::PIECE_COUNT; ++i)
            board.set_position(i, {-1000.0f * static_cast<float>(i + 1), 0});
        board.set_position(0, {0, 0});
        // Fragment 1 belongs 160 px right of fragment 0; it is dropped `offset` further down.
        board.set_position(1, {0, 500});
        const JigsawBoard::DropResult r = drag_by(board, 1, {160.0f, -500.0f + c.offset});
        EXPECT_EQ(r.snaps, c.snaps ? 1 : 0) << c.offset;
        if (!c.snaps) continue;
        EXPECT_FLOAT_EQ(board.position(1).x, 160.0f);
        EXPECT_NEAR(board.position(1).y, 0.0f, 1e-3);
        EXPECT_EQ(board.find_root(0), board.find_root(1));
    }
}

TEST(JigsawBoard, TheSmallerErrorSnapsFirstAndTheJoinedGroupThenPullsInTheOther) {
    JigsawBoard board = fresh_jigsaw();
    for (int i = 0; i < JigsawBoard::PIECE_COUNT; ++i)
        board.set_position(i, {-1000.0f * static_cast<float>(i + 1), 0});
    // Fragment 4 (centre) is dropped 20 px off fragment 1 (above) and 30 px off fragment 3 (left).
    board.set_position(1, {560, 0});
    board.set_position(3, {380, 100});
    board.set_position(4, {0, 0});
    const JigsawBoard::DropResult r = drag_by(board, 4, {560.0f, 140.0f});  // to (560, 140)
    EXPECT_EQ(r.snaps, 2);
    // Joined first to 1 (error 20), then the joined group moved onto 3: exact offsets to both.
    EXPECT_EQ(board.group_members(4), (std::vector<int>{1, 3, 4}));
    const eng::Vec2 d1 = board.position(4) - board.position(1);
    const eng::Vec2 d3 = board.position(4) - board.position(3);
    EXPECT_NEAR(d1.x, 0.0f, 1e-3);
    EXPECT_NEAR(d1.y, 120.0f, 1e-3);
    EXPECT_NEAR(d3.x, 160.0f, 1e-3);
    EXPECT_NEAR(d3.y, 0.0f, 1e-3);
    // The order shows in who moved: 3 stayed, so the group of 1 and 4 was pulled onto it last.
    EXPECT_EQ(board.position(3), eng::Vec2(380, 100));
    EXPECT_NEAR(board.position(1).x, 540.0f, 1e-3);
    EXPECT_NEAR(board.position(1).y, -20.0f, 1e-3);
}

TEST(JigsawBoard, ADropOntoNothingChangesNothingAndTheLastJoinCompletesTheBoard) {
    JigsawBoard board = fresh_jigsaw();
    eng::Random random(3);
    board.shuffle(random);
    for (int i = 0; i < JigsawBoard::PIECE_COUNT; ++i) {
        const eng::Vec2 p = board.position(i);
        EXPECT_GE(p.x, JigsawBoard::SHUFFLE_MIN.x);
        EXPECT_LT(p.x, JigsawBoard::SHUFFLE_MAX.x);
        EXPECT_GE(p.y, JigsawBoard::SHUFFLE_MIN.y);
        EXPECT_LT(p.y, JigsawBoard::SHUFFLE_MAX.y);
    }
    // Far from everything: no snap, groups unchanged.
    const JigsawBoard::DropResult none = drag_by(board, 0, {-3000.0f, -3000.0f});
    EXPECT_EQ(none.snaps, 0);
    EXPECT_FALSE(none.merged);
    EXPECT_FALSE(board.dragging());
    // Each fragment dropped onto its correct place joins those already there.
    for (int i = 0; i < JigsawBoard::PIECE_COUNT; ++i) {
        const JigsawBoard::DropResult r = drag_by(board, i, board.correct_position(i) - board.position(i));
        EXPECT_EQ(r.merged, i == JigsawBoard::PIECE_COUNT - 1) << i;
    }
    EXPECT_TRUE(board.solved());
    EXPECT_FALSE(board.start_drag(2, {0, 0}));
}

TEST(JigsawBoard, ADragMovesTheWholeGroupAndRaisesItAboveTheOthers) {
    JigsawBoard board = fresh_jigsaw();
    // Fragments 0 and 1 joined in place; the others far apart, so nothing snaps.
    for (int i = 2; i < JigsawBoard::PIECE_COUNT; ++i)
        board.set_position(i, {-1000.0f * static_cast<float>(i), 0});
    board.join(0, 1);
    ASSERT_TRUE(board.start_drag(1, {0, 0}));
    EXPECT_EQ(board.z_order(0), 1);
    EXPECT_EQ(board.z_order(1), 1);
    EXPECT_EQ(board.z_order(2), 0);
    board.drag_to({5, 7});
    board.drag_to({5, 7});  // no motion, no move
    EXPECT_EQ(board.position(0), board.correct_position(0) + eng::Vec2(5, 7));
    EXPECT_EQ(board.position(1), board.correct_position(1) + eng::Vec2(5, 7));
    EXPECT_EQ(board.position(2), eng::Vec2(-2000, 0));
    EXPECT_EQ(board.end_drag().snaps, 0);
    ASSERT_TRUE(board.start_drag(2, {0, 0}));
    EXPECT_EQ(board.z_order(2), 2);
    EXPECT_EQ(board.z_counter(), 2);
}

// The deduction board in a headless app: building both boards, clicks and their cycle, input
// off, completeness, the matrix copy, the flash wave on the fixed clock, header clicks and the
// tutorial's targets; and the cell's own mark animation and quick marks.
#include <gtest/gtest.h>

#include <map>

#include "board/clue.h"
#include "board/grid.h"
#include "board/grid_node.h"
#include "board_test_support.h"
#include "engine/animation_player.h"
#include "engine/button.h"
#include "engine/texture_rect.h"

namespace {

using board_rules::BoardPosition;
using board_test::BoardApp;

constexpr int CASE_3 = 1;  // cases 1 to 6 have three categories
constexpr int CASE_4 = 7;  // cases 7 to 12 have four

// Fixture with a built board that accepts input, since a mark is only made while input is on.
// Tests about blocked input switch it off again themselves.
struct Board {
    explicit Board(int level_index, bool tutorial_completed = true) : app(level_index, tutorial_completed) {
        node = app.add<GridNode>("Scenes/ui/grid_node");
        node->init_grid_node();
        node->set_can_input(true);
        app.frames(1);  // lay out
    }
    // Works for every matrix position, including cells the board never displays; those exist but
    // are not in the tree and cannot be clicked.
    Grid* cell(int i, int j) const { return node->grid_at({i, j}); }
    // Reads the player's matrix and not the cell, so a test can check both sides and notice when
    // they disagree.
    int value(int i, int j) const {
        return node->get_player_grid_array()[static_cast<size_t>(i)][static_cast<size_t>(j)];
    }
    eng::TextureRect* image(Grid* g, const char* name) const {
        return eng::find_by_name_as<eng::TextureRect>(*g, name);
    }
    // A matrix with 1 or -1 at every displayed entry and `undisplayed` elsewhere.
    PlayerMatrix filled(int d, int undisplayed = 0) const {
        // The board has one header row and column more than the matrix: a side of 7 gives a 6 x 6
        // matrix, a side of 13 a 12 x 12 one. The marks alternate like a chessboard, so (0, 0)
        // holds -1 and (0, 1) holds 1.
        const int m = board_rules::grid_num_for(d) - 1;
        PlayerMatrix out = board_rules::zero_matrix(m);
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < m; ++j)
                out[static_cast<size_t>(i)][static_cast<size_t>(j)] =
                    board_rules::is_displayed(d, {i, j}) ? ((i + j) % 2 ? 1 : -1) : undisplayed;
        return out;
    }
    BoardApp app;
    GridNode* node = nullptr;
};

class BoardBuild : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(BoardBuild, PlacesEveryPositionOfTheRuleInOrderWithCellsLargeEnoughToPress) {
    const auto [level_index, d] = GetParam();
    Board b(level_index);
    const int side = board_rules::grid_num_for(d);
    EXPECT_EQ(b.node->grid_num, side);
    ASSERT_NE(b.node->clue_grid, nullptr);
    EXPECT_EQ(b.node->clue_grid->columns(), side);
    // The rule's list runs row by row from the top left corner, the order in which a grid
    // container places its children, so index k means the same place in both.
    const auto expected = board_rules::board_positions(d);
    ASSERT_EQ(b.node->clue_grid->child_count(), side * side);
    // The smallest side a cell may be shrunk to depends on the number of columns, so each board is
    // held to its own limit.
    const float min_cell = (d == 3 ? GridNode::CELLS_7 : GridNode::CELLS_13).smallest;
    for (int k = 0; k < side * side; ++k) {
        eng::Node* placed = b.node->clue_grid->child(k);
        const BoardPosition& p = expected[static_cast<size_t>(k)];
        SCOPED_TRACE("position " + std::to_string(k) + " " + board_rules::position_to_string(p));
        if (p.kind == BoardPosition::Kind::CELL) {
            auto* cell = dynamic_cast<Grid*>(placed);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->grid_id, p.cell);
            // The placed node and the one returned by grid_at must be the same object, otherwise
            // clicks and matrix updates would reach different cells.
            EXPECT_EQ(cell, b.cell(p.cell.i, p.cell.j));
            EXPECT_GE(cell->size().x, min_cell);
            EXPECT_GE(cell->size().y, min_cell);
        } else if (p.kind == BoardPosition::Kind::HEADER) {
            auto* clue = dynamic_cast<Clue*>(placed);
            ASSERT_NE(clue, nullptr);
            EXPECT_EQ(clue->current_clue_type, p.clue_type);
            EXPECT_EQ(clue->current_clue_id, p.clue_id);
            EXPECT_EQ(clue->current_clue_node, CLUE_TYPE_NODE::BUTTON);
        } else {
            EXPECT_EQ(dynamic_cast<Grid*>(placed), nullptr);
            EXPECT_EQ(dynamic_cast<Clue*>(placed), nullptr);
            // The remaining places are fillers. They ignore the mouse, so a press on one does
            // nothing.
            EXPECT_EQ(static_cast<eng::Control*>(placed)->mouse_filter(), eng::MouseFilter::IGNORE);
        }
    }
    // The whole matrix has cells, the never-displayed ones off screen; the matrix starts at 0.
    const int m = side - 1;
    ASSERT_EQ(b.node->grid_entity_array.size(), static_cast<size_t>(m));
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            ASSERT_NE(b.cell(i, j), nullptr);
            EXPECT_EQ(b.cell(i, j)->grid_id, (GridId{i, j}));
            // A cell that is not displayed is kept outside the tree, which lets code walk the
            // whole matrix without testing for missing cells.
            EXPECT_EQ(b.cell(i, j)->is_inside_tree(), board_rules::is_displayed(d, {i, j}));
        }
    EXPECT_EQ(b.node->get_player_grid_array(), board_rules::zero_matrix(m));
    // The board fits the 1920 x 1080 screen.
    EXPECT_LE(b.node->clue_grid->size().y, 1000.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardBuild, ::testing::Values(std::pair{CASE_3, 3}, std::pair{CASE_4, 4}));

TEST(GridNode, ARebuildDiscardsMarksAndHeadersOfThePreviousBoard) {
    Board b(CASE_4);
    b.app.click(*b.cell(0, 0));
    ASSERT_EQ(b.value(0, 0), 1);
    // Goes from four categories to three, so cell (0, 0) exists on both boards and a mark carried
    // over would be visible.
    b.app.level().set_current_level_index(CASE_3);
    b.node->init_grid_node();
    b.app.frames(1);
    // 7 x 7 positions; headers or cells left from the 13-column board would raise the count above
    // 49.
    EXPECT_EQ(b.node->clue_grid->child_count(), 49);
    EXPECT_EQ(b.node->get_player_grid_array(), board_rules::zero_matrix(6));
    EXPECT_EQ(b.cell(0, 0)->grid_state, GridState::NONE);
}

TEST(GridNode, ThreeClicksCycleTrueFalseNothing) {
    Board b(CASE_3);
    Grid* cell = b.cell(1, 4);
    eng::LogCapture log;
    const struct {
        int value;
        GridState state;
        bool dui, cuo;
    } steps[] = {{1, GridState::RIGHT, true, false},
                 {-1, GridState::WRONG, false, true},
                 {0, GridState::NONE, false, false}};
    // Each round checks the matrix value, the cell's state and both images, because one click has
    // to move all of them together.
    for (const auto& s : steps) {
        b.app.click(*cell);
        b.app.wait(0.4);
        EXPECT_EQ(b.value(1, 4), s.value);
        EXPECT_EQ(cell->grid_state, s.state);
        EXPECT_EQ(b.image(cell, "Dui")->is_visible(), s.dui);
        EXPECT_EQ(b.image(cell, "Cuo")->is_visible(), s.cuo);
    }
    EXPECT_EQ(log.count("格子点击：(1, 4)"), 3);
    // Matches the start of the line logged after the first click, when row 1, column 4 holds 1.
    // The first index is the row.
    EXPECT_TRUE(log.contains("玩家推理矩阵：[[0, 0, 0, 0, 0, 0], [0, 0, 0, 0, 1, 0]"));
    EXPECT_EQ(b.app.sfx("UIPress"), 3);
}

TEST(GridNode, AClickWithInputOffChangesNothingButStillSoundsAndFlashes) {
    Board b(CASE_3);
    // Input off blocks the mark alone. The sound and the flash come from the press itself, so the
    // player still gets a response.
    b.node->set_can_input(false);
    Grid* cell = b.cell(0, 0);
    b.app.click(*cell);
    EXPECT_EQ(b.value(0, 0), 0);
    EXPECT_EQ(cell->grid_state, GridState::NONE);
    EXPECT_EQ(b.app.sfx("UIPress"), 1);
    EXPECT_EQ(cell->animation_player()->current_animation(), "flash");
}

TEST(GridNode, CompleteExactlyWhenEveryDisplayedCellIsMarked) {
    for (int level_index : {CASE_3, CASE_4}) {
        Board b(level_index);
        const int d = level_index == CASE_3 ? 3 : 4;
        EXPECT_FALSE(b.node->is_player_fill_complete_grid());
        // The never-displayed entries stay 0 and do not count.
        b.node->set_player_grid_array(b.filled(d));
        EXPECT_TRUE(b.node->is_player_fill_complete_grid());
        // One displayed cell unmarked again by clicks: incomplete.
        Grid* cell = b.cell(0, 0);
        while (cell->grid_state != GridState::NONE) b.app.click(*cell);
        // Cell (0, 0) held -1 from filled(), so one click takes it to 0, and a single open cell is
        // enough to make the board incomplete.
        EXPECT_FALSE(b.node->is_player_fill_complete_grid());
    }
}

TEST(GridNode, QuickMarksAloneDoNotCompleteTheBoard) {
    Board b(CASE_3);
    // From here on a press goes to the quick-mark layer, so every displayed cell looks marked
    // while the matrix stays at zero.
    b.app.level().is_quick_mark = true;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            if (board_rules::is_displayed(3, {i, j})) b.app.click(*b.cell(i, j));
    b.app.level().is_quick_mark = false;
    // One click from NONE gives RIGHT. Checking one cell shows that the presses arrived, so the
    // incomplete result below is not caused by missed clicks.
    EXPECT_EQ(b.cell(2, 5)->quick_mark_state, QuickMarkState::RIGHT);
    EXPECT_FALSE(b.node->is_player_fill_complete_grid());
    EXPECT_EQ(b.node->get_player_grid_array(), board_rules::zero_matrix(6));
}

TEST(GridNode, SetPlayerGridArrayCopiesEveryEntryAndIsNotSharedAfterwards) {
    Board b(CASE_4);
    PlayerMatrix answer = b.filled(4, 1);  // 1 even where the board never shows a cell
    b.node->set_player_grid_array(answer);
    // Entries for cells that are not displayed are copied as well and do not stand in the way of
    // completeness.
    EXPECT_EQ(b.node->get_player_grid_array(), answer);
    EXPECT_TRUE(b.node->is_player_fill_complete_grid());
    EXPECT_EQ(b.cell(0, 5)->grid_state, board_rules::state_for_value(answer[0][5]));
    EXPECT_EQ(b.cell(11, 11)->grid_state, GridState::RIGHT);  // off screen, follows the matrix
    // Every changed cell spins in at the same moment.
    EXPECT_TRUE(b.cell(0, 0)->is_mark_animating());
    EXPECT_TRUE(b.cell(11, 3)->is_mark_animating());
    // Changes and then empties the caller's matrix. The board must still hold the -1 that filled()
    // puts at (0, 0).
    answer[0][0] = 0;
    answer.clear();
    EXPECT_EQ(b.node->get_player_grid_array()[0][0], b.filled(4)[0][0]);
    // A click on the board does not reach the caller's matrix either.
    PlayerMatrix kept = b.node->get_player_grid_array();
    b.app.click(*b.cell(0, 0));
    // The click turns the -1 at (0, 0) into 0 on the board, so the two can be equal only if the
    // copy taken before had changed along with it.
    EXPECT_NE(b.node->get_player_grid_array(), kept);
}

TEST(GridNode, AMatrixOfTheWrongShapeReadsMissingEntriesAsZero) {
    Board b(CASE_3);
    eng::LogCapture log;
    // Row 0 has two entries, row 1 has one and four rows are missing. The board fills the gaps
    // with 0 and keeps its own 6 x 6 shape.
    b.node->set_player_grid_array({{1, -1}, {-1}});
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "GridNode: 推理矩阵不是 6 x 6"));
    const PlayerMatrix& m = b.node->get_player_grid_array();
    ASSERT_EQ(m.size(), 6u);
    for (const auto& row : m) EXPECT_EQ(row.size(), 6u);
    EXPECT_EQ(m[0][0], 1);
    EXPECT_EQ(m[0][1], -1);
    EXPECT_EQ(m[1][0], -1);
    EXPECT_EQ(b.cell(1, 1)->grid_state, GridState::NONE);
    // Clicking a cell of a short row is an ordinary click afterwards.
    b.app.click(*b.cell(1, 5));
    // The given row 1 ended after its first entry; column 5 can be written because the stored row
    // was brought to full length.
    EXPECT_EQ(b.value(1, 5), 1);
}

// Start times of the wave's batches (by diagonal key) and of its event, from the moment the watch
// begins.
class WaveWatch {
public:
    // Remembers the current time, so all recorded times are relative to the creation of the watch.
    // Create it just before the wave starts, and after the board, to which it keeps a reference.
    explicit WaveWatch(Board& b) : b_(b), t0_(b.app.tree().time()) {
        const int m = b.node->grid_num - 1;
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < m; ++j) {
                Grid* cell = b.cell(i, j);
                if (!cell->animation_player()) continue;  // never displayed
                cell->animation_player()->animation_started.connect(
                    life_, [this, i, j](const std::string& name) {
                        // Cells with the same i + j flash together, so one start per diagonal is
                        // enough and the first is kept. Other animations are filtered out by name.
                        if (name == "flash" && !batch_start.count(i + j)) batch_start[i + j] = elapsed();
                    });
            }
        b.node->play_last_grid_pre_result_animation.connect(life_, [this] { events.push_back(elapsed()); });
    }
    // Uses the tree's clock, which advances with the frames the test runs, so the results do not
    // depend on how fast the machine is.
    double elapsed() const { return b_.app.tree().time() - t0_; }

    std::map<int, double> batch_start;
    std::vector<double> events;

private:
    Board& b_;
    double t0_;
    // The last member, so it is destroyed first, before the map and the list that the connected
    // lambdas write to.
    eng::Lifetime life_;
};

TEST(GridNode, FlashWaveStartsBatchesEveryTwelfthOfASecondAndRaisesTheEventAtTheLastStart) {
    // Displayed cells reach the diagonal 7 on the small board and 14 on the large one, counted
    // from 0. That makes 8 batches with the last at 7 x 0.12 = 0.84 s, and 15 with the last at 14
    // x 0.12 = 1.68 s.
    for (const auto& [level_index, batches, last] :
         {std::tuple{CASE_3, 8, 0.84}, std::tuple{CASE_4, 15, 1.68}}) {
        Board b(level_index);
        WaveWatch rec(b);
        b.node->play_pre_result_animation();
        // Runs on after the last batch, so that an extra batch or a second event would be recorded
        // too.
        b.app.wait(last + 0.6);
        ASSERT_EQ(rec.batch_start.size(), static_cast<size_t>(batches));
        for (const auto& [key, at] : rec.batch_start) {
            // Due at 0.12 k; seen at the first frame that reaches it.
            EXPECT_GE(at, 0.12 * key - 1e-9) << key;
            EXPECT_LT(at, 0.12 * key + eng::FIXED_STEP + 1e-9) << key;
        }
        ASSERT_EQ(rec.events.size(), 1u);
        EXPECT_NEAR(rec.events[0], last, eng::FIXED_STEP + 1e-9);
        // Exactly equal, since both happen in the same frame: the event marks the start of the
        // last batch and does not wait for its flash to end.
        EXPECT_DOUBLE_EQ(rec.events[0], rec.batch_start.rbegin()->second);
        EXPECT_FALSE(b.node->is_pre_result_animation_running());
    }
}

TEST(GridNode, ASecondWaveReplacesTheFirstAndOnlyItRaisesTheEvent) {
    Board b(CASE_3);
    WaveWatch rec(b);
    b.node->play_pre_result_animation();
    // The first wave has started but is far from its end at 0.84 s, so two waves would be running
    // if the second did not replace it.
    b.app.frames(3);
    const double second = rec.elapsed();
    b.node->play_pre_result_animation();
    b.app.wait(2.0);
    ASSERT_EQ(rec.events.size(), 1u);
    // The due time counts from the second call. With 2 s of waiting the first wave would also have
    // had time to raise its event, which the size check rules out.
    EXPECT_NEAR(rec.events[0], second + 0.84, eng::FIXED_STEP + 1e-9);
}

TEST(GridNode, ARebuildDuringAWaveCancelsItWithoutTouchingDiscardedCells) {
    Board b(CASE_4);
    int events = 0;
    eng::Lifetime life;
    b.node->play_last_grid_pre_result_animation.connect(life, [&events] { ++events; });
    b.node->play_pre_result_animation();
    // By 0.5 s the batches due at 0 to 0.48 s have started, five of 15. The others are still
    // pending when the rebuild throws their cells away.
    b.app.wait(0.5);
    b.node->init_grid_node();
    b.app.wait(2.0);
    // A cancelled wave does not raise its event, neither at the rebuild nor later when it would
    // have ended.
    EXPECT_EQ(events, 0);
}

TEST(GridNode, AWaveOverNoCellsRaisesTheEventAtOnce) {
    Board b(CASE_3);
    b.app.level().load_level_list_text(R"([{"id": 1, "differentCluesNum": 5}])");
    b.app.level().set_current_level_index(1);
    b.node->init_grid_node();
    int events = 0;
    eng::Lifetime life;
    b.node->play_last_grid_pre_result_animation.connect(life, [&events] { ++events; });
    b.node->play_pre_result_animation();
    // No frame runs after the call, so the event comes from inside it. A listener that waits for
    // the wave's end is told even when there is nothing to flash.
    EXPECT_EQ(events, 1);
}

TEST(GridNode, CategoriesWithoutALayoutBuildNoBoardThatCouldBeCompletedWithOneWarning) {
    // The side follows d * (d - 1) + 1: 2 gives 3, 5 gives 21, and -4 gives -4 x -5 + 1 = 21 too.
    // For 1000000 it stops at 65, which keeps the matrix at 64 x 64.
    const std::pair<int, int> table[] = {{0, 1}, {2, 3}, {5, 21}, {1000000, 65}, {-4, 21}};
    for (const auto& [d, side] : table) {
        Board b(CASE_3);
        b.app.level().load_level_list_text(R"([{"id": 1, "differentCluesNum": )" + std::to_string(d) + "}]");
        b.app.level().set_current_level_index(1);
        eng::LogCapture log;
        b.node->init_grid_node();
        b.app.frames(1);
        EXPECT_EQ(log.count("没有推理板布局"), 1) << d;
        EXPECT_EQ(b.node->clue_grid->child_count(), 0) << d;
        EXPECT_EQ(b.node->clue_grid->columns(), side) << d;
        // The matrix exists even without a board, one smaller than the side; for d = 0 it has no
        // rows at all.
        EXPECT_EQ(b.node->get_player_grid_array(), board_rules::zero_matrix(side - 1)) << d;
        // No displayed cell: never complete, so such a case is never judged.
        EXPECT_FALSE(b.node->is_player_fill_complete_grid());
        // A matrix of the wrong shape and a refresh have to run through on a board that displays
        // no cells; there is nothing to compare afterwards.
        b.node->set_player_grid_array({{1}});
        b.node->refresh_grid_state();
    }
}

TEST(GridNode, HeaderClicksRaiseTheirCategoryAndNumberAlsoWithInputOff) {
    Board b(CASE_4);
    // Headers do not change the matrix, so the input switch does not apply to them.
    b.node->set_can_input(false);
    std::vector<std::pair<CLUE_TYPE, int>> seen;
    eng::Lifetime life;
    b.node->clue_selected.connect(life, [&seen](CLUE_TYPE t, int id) { seen.emplace_back(t, id); });
    // Top row: J1..J4 M1..M4 P1..P4; left column: W1..W4 P1..P4 M1..M4.
    b.app.click(*static_cast<eng::Control*>(b.node->clue_grid->child(6)));        // M2 on top
    // Children are counted row by row with 13 in each, so 13 * r is the left header of row r: row
    // 3 is W3, and row 12, the last, is M4.
    b.app.click(*static_cast<eng::Control*>(b.node->clue_grid->child(13 * 3)));   // W3 on the left
    b.app.click(*static_cast<eng::Control*>(b.node->clue_grid->child(13 * 12)));  // M4 on the left
    const std::vector<std::pair<CLUE_TYPE, int>> expected{
        {CLUE_TYPE::DONGJI, 2}, {CLUE_TYPE::WUQI, 3}, {CLUE_TYPE::DONGJI, 4}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(b.app.sfx("UIPress"), 3);
}

TEST(GridNode, TutorialTargetsOnTheSevenColumnBoard) {
    {
        Board b(CASE_3, /*tutorial_completed=*/false);
        ASSERT_NE(b.node->guide_avatar_1, nullptr);
        // Row 2, column 0 of the seven-column board, which is the second weapon's header; child 2
        // further down is the second character in the top row.
        EXPECT_EQ(b.node->guide_avatar_1, b.node->clue_grid->child(2 * 7));
        EXPECT_EQ(b.node->guide_avatar_1->current_clue_type, CLUE_TYPE::WUQI);
        EXPECT_EQ(b.node->guide_avatar_1->current_clue_id, 2);
        EXPECT_EQ(b.node->guide_avatar_2, b.node->clue_grid->child(2));
        EXPECT_EQ(b.node->guide_avatar_2->current_clue_type, CLUE_TYPE::JUESE);
        // The cell for each tutorial step. Steps count from 1 and the array from 0, so step 4 is
        // expected[3], cell (2, 1). Several steps share a cell.
        const GridId expected[12] = {{1, 1}, {0, 1}, {0, 1}, {2, 1}, {2, 1}, {1, 0},
                                     {1, 0}, {1, 2}, {1, 2}, {0, 0}, {0, 0}, {0, 0}};
        for (int n = 1; n <= 12; ++n) {
            ASSERT_NE(b.node->guide_grid(n), nullptr) << n;
            EXPECT_EQ(b.node->guide_grid(n)->grid_id, expected[n - 1]) << n;
        }
        EXPECT_EQ(b.node->guide_grids.front(), b.node->guide_grid(1));
        EXPECT_EQ(b.node->guide_grids.back(), b.cell(0, 0));
    }
    {
        Board b(CASE_3, /*tutorial_completed=*/true);
        // The two headers are set on every seven-column board, while the step cells are given out
        // only as long as the tutorial is open.
        EXPECT_NE(b.node->guide_avatar_1, nullptr);
        EXPECT_NE(b.node->guide_avatar_2, nullptr);
        for (int n = 1; n <= 12; ++n) EXPECT_EQ(b.node->guide_grid(n), nullptr) << n;
    }
    {
        Board b(CASE_4, /*tutorial_completed=*/false);
        // The four-category board offers no targets, even with the tutorial still open.
        EXPECT_EQ(b.node->guide_avatar_1, nullptr);
        EXPECT_EQ(b.node->guide_avatar_2, nullptr);
        for (int n = 1; n <= 12; ++n) EXPECT_EQ(b.node->guide_grid(n), nullptr) << n;
    }
}

TEST(GridNode, PressesCloseATutorialStepOnlyWhileTheTutorialIsNotCompleted) {
    for (bool completed : {false, true}) {
        Board b(CASE_3, completed);
        // Counts how often the guide is told to hide. The header, the ordinary cell and the cell
        // in quick-mark mode are three separate ways of handling a press, and each must report it
        // once.
        board_test::GuideProbe probe(*b.app.services().guide);
        b.app.click(*b.node->guide_avatar_1);  // header
        b.app.click(*b.cell(1, 1));            // cell
        b.app.level().is_quick_mark = true;
        b.app.click(*b.cell(1, 2));  // cell in quick-mark mode
        EXPECT_EQ(probe.hidden, completed ? 0 : 3) << completed;
    }
}

// --- the cell on its own ---

TEST(Grid, SettingTheSameStateTwicePlaysTheMarkAnimationOnce) {
    Board b(CASE_3);
    Grid* cell = b.cell(0, 0);
    cell->set_grid_state(GridState::RIGHT);
    EXPECT_TRUE(cell->is_mark_animating());
    // A little longer than the animation, so the second call meets a mark at rest, and a restarted
    // spin would be noticed.
    b.app.wait(Grid::RESULT_ANIM_DURATION + 0.05);
    EXPECT_FALSE(cell->is_mark_animating());
    // Setting the whole matrix sends a state to cells that already have it; with no check for
    // equality their marks would spin again.
    cell->set_grid_state(GridState::RIGHT);
    EXPECT_FALSE(cell->is_mark_animating());
    EXPECT_FLOAT_EQ(b.image(cell, "Dui")->scale().x, 1.0f);
    EXPECT_FLOAT_EQ(b.image(cell, "Dui")->rotation(), 0.0f);
}

TEST(Grid, ChangingTrueToFalseHidesTheTickAtOnceAndSpinsTheCrossIn) {
    Board b(CASE_3);
    Grid* cell = b.cell(0, 0);
    auto* dui = b.image(cell, "Dui");
    auto* cuo = b.image(cell, "Cuo");
    cell->set_grid_state(GridState::RIGHT);
    // Leaves the tick in the middle of its spin, with a scale and a rotation that have to be put
    // right when it is hidden.
    b.app.frames(5);
    cell->set_grid_state(GridState::WRONG);
    EXPECT_FALSE(dui->is_visible());
    // The hidden image goes back to rest, so it does not keep a half-finished size or angle for
    // the next time it is shown.
    EXPECT_FLOAT_EQ(dui->scale().x, 1.0f);
    EXPECT_FLOAT_EQ(dui->rotation(), 0.0f);
    EXPECT_TRUE(cuo->is_visible());
    // The cross begins at the start scale and half a turn back, set in the call itself so that it
    // is not seen at full size for one frame.
    EXPECT_FLOAT_EQ(cuo->scale().x, Grid::RESULT_START_SCALE);
    EXPECT_FLOAT_EQ(cuo->scale().y, Grid::RESULT_START_SCALE);
    EXPECT_FLOAT_EQ(cuo->rotation(), -eng::PI);
    // Scaling and turning happen around the pivot. Without the centre as pivot, the mark would
    // swing around its corner.
    EXPECT_EQ(cuo->pivot_offset(), cuo->size() * 0.5f);
    b.app.frames(1);
    // The back curve overshoots before it settles.
    float peak = 0.0f;
    for (int f = 0; f < 25; ++f) {
        b.app.frames(1);
        peak = std::max(peak, cuo->scale().x);
    }
    // The largest scale seen during the spin must exceed 1, which an easing without overshoot
    // would not reach; the end value is still exactly 1.
    EXPECT_GT(peak, 1.0f);
    EXPECT_FLOAT_EQ(cuo->scale().x, 1.0f);
    EXPECT_FLOAT_EQ(cuo->rotation(), 0.0f);
}

TEST(Grid, ClearingInTheMiddleOfTheSpinStopsItAndSettlesBothImages) {
    Board b(CASE_3);
    Grid* cell = b.cell(2, 2);
    cell->set_grid_state(GridState::WRONG);
    b.app.frames(6);
    ASSERT_TRUE(cell->is_mark_animating());
    cell->set_grid_state(GridState::NONE);
    // Longer than the rest of the spin, so an animation that had not been stopped would have
    // written to the images again by now.
    b.app.frames(30);
    for (const char* name : {"Dui", "Cuo"}) {
        EXPECT_FALSE(b.image(cell, name)->is_visible()) << name;
        EXPECT_FLOAT_EQ(b.image(cell, name)->scale().x, 1.0f) << name;
        EXPECT_FLOAT_EQ(b.image(cell, name)->rotation(), 0.0f) << name;
    }
}

TEST(Grid, QuickMarkModeCyclesTheQuickMarkWithoutTouchingTheMarkEvenWithInputOff) {
    Board b(CASE_3);
    b.node->set_can_input(false);
    b.app.level().switch_is_quick_mark();
    Grid* cell = b.cell(0, 3);
    int clicked = 0;
    eng::Lifetime life;
    // The board makes its marks from this event. It must stay silent in quick-mark mode, which is
    // also why the board's input switch has no effect here.
    cell->grid_clicked.connect(life, [&clicked](GridId) { ++clicked; });
    eng::LogCapture log;
    const struct {
        QuickMarkState state;
        bool dui, cuo;
    } steps[] = {{QuickMarkState::RIGHT, true, false},
                 {QuickMarkState::WRONG, false, true},
                 {QuickMarkState::NONE, false, false}};
    for (const auto& s : steps) {
        // No wait is needed before the checks: quick marks appear and disappear at once, without a
        // spin.
        b.app.click(*cell);
        EXPECT_EQ(cell->quick_mark_state, s.state);
        EXPECT_EQ(b.image(cell, "BiaojiDui")->is_visible(), s.dui);
        EXPECT_EQ(b.image(cell, "BiaojiCuo")->is_visible(), s.cuo);
    }
    EXPECT_EQ(log.count("快速标记点击"), 3);
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(cell->grid_state, GridState::NONE);
    EXPECT_EQ(b.app.sfx("UIPress"), 0);
    // Neither the sound nor the flash belongs to a quick mark; both come with an ordinary press.
    EXPECT_FALSE(cell->animation_player()->is_playing());
    // Both layers show at once once the mode is off again.
    b.app.click(*cell);
    b.app.level().switch_is_quick_mark();
    b.node->set_can_input(true);
    // The same press now marks the cell itself, from NONE to RIGHT, and the quick mark set one
    // click earlier stays where it is.
    b.app.click(*cell);
    EXPECT_EQ(cell->grid_state, GridState::RIGHT);
    EXPECT_TRUE(b.image(cell, "Dui")->is_visible());
    EXPECT_TRUE(b.image(cell, "BiaojiDui")->is_visible());
}

TEST(Grid, QuickMarksAreSmallerAndLighterThanMarks) {
    Board b(CASE_3);
    Grid* cell = b.cell(0, 0);
    auto* dui = b.image(cell, "Dui");
    auto* quick = b.image(cell, "BiaojiDui");
    // A quick mark is at most about half as wide, with one pixel for rounding: next to a mark of
    // 60, a width of 30 passes (60 < 61) and 31 fails (62).
    EXPECT_LT(quick->size().x * 2.0f, dui->size().x + 1.0f);
    EXPECT_LT(quick->modulate().a, dui->modulate().a);
}

TEST(Grid, ResetClearsBothLayersWithoutAnimating) {
    Board b(CASE_3);
    Grid* cell = b.cell(0, 0);
    cell->set_quick_mark_state(QuickMarkState::RIGHT);
    cell->set_grid_state(GridState::RIGHT);
    // Called while the tick has just begun to spin and is still at its start scale, so the reset
    // has to stop the animation and also restore the image.
    cell->reset_grid_state();
    EXPECT_FALSE(cell->is_mark_animating());
    EXPECT_EQ(cell->grid_state, GridState::NONE);
    EXPECT_EQ(cell->quick_mark_state, QuickMarkState::NONE);
    for (const char* name : {"Dui", "Cuo", "BiaojiDui", "BiaojiCuo"})
        EXPECT_FALSE(b.image(cell, name)->is_visible()) << name;
    EXPECT_FLOAT_EQ(b.image(cell, "Dui")->scale().x, 1.0f);
}

TEST(Grid, AStateSetBeforeTheCellIsOnScreenIsOnlyStored) {
    BoardApp app(CASE_3);
    // Built without being added to the tree, so the cell exists but is not on screen. Giving the
    // owner to add_child later does not move the object, and the raw pointer stays valid.
    std::unique_ptr<eng::Node> made = eng::instantiate_layout("Scenes/ui/grid");
    auto* cell = dynamic_cast<Grid*>(made.get());
    ASSERT_NE(cell, nullptr);
    auto* dui = eng::find_by_name_as<eng::TextureRect>(*cell, "Dui");
    cell->set_grid_state(GridState::RIGHT);
    EXPECT_EQ(cell->grid_state, GridState::RIGHT);
    EXPECT_FALSE(dui->is_visible());
    EXPECT_FALSE(cell->is_mark_animating());
    // Once on screen it shows the stored mark, settled.
    app.tree().root()->add_child(std::move(made));
    EXPECT_TRUE(dui->is_visible());
    EXPECT_FLOAT_EQ(dui->scale().x, 1.0f);
    // The mark was set before the cell was visible, so it is shown at rest and not spun in.
    EXPECT_FALSE(cell->is_mark_animating());
}

// --- the header on its own ---

TEST(Clue, AButtonHeaderShowsTheCasePictureAndReportsItsClickBeforeTheSound) {
    // One row for each of three kinds and three different cases, so the path is checked for its
    // folder, its prefix and its number.
    const struct {
        int level_index;
        CLUE_TYPE type;
        int id;
        const char* path;
    } table[] = {{5, CLUE_TYPE::WUQI, 2, "Textures/level/5/wuqi_2.png"},
                 {12, CLUE_TYPE::DONGJI, 4, "Textures/level/12/dongji_4.png"},
                 {3, CLUE_TYPE::JUESE, 2, "Textures/level/3/juese_2.png"}};
    for (const auto& row : table) {
        BoardApp app(row.level_index);
        Clue* clue = app.add<Clue>("Scenes/ui/clue");
        clue->init_clue_type(row.type, row.id, CLUE_TYPE_NODE::BUTTON);
        EXPECT_EQ(clue->clue_image()->texture_path(), row.path);
        EXPECT_NE(clue->clue_image()->texture(), nullptr) << row.path;
        // -1 stands for an event that never came, which keeps it apart from the expected 0:
        // raised, with no sound played yet.
        int sounds_at_event = -1;
        std::pair<CLUE_TYPE, int> got{CLUE_TYPE::NONE, 0};
        eng::Lifetime life;
        clue->clue_clicked.connect(life, [&](CLUE_TYPE t, int id) {
            got = {t, id};
            sounds_at_event = app.sfx("UIPress");
        });
        app.frames(1);
        app.click(*clue);
        EXPECT_EQ(got, std::make_pair(row.type, row.id));
        EXPECT_EQ(sounds_at_event, 0);
        EXPECT_EQ(app.sfx("UIPress"), 1);
    }
}

TEST(Clue, AnImageHeaderIgnoresPressesAndNoneShowsNoPicture) {
    BoardApp app(CASE_3);
    Clue* image = app.add<Clue>("Scenes/ui/clue");
    image->init_clue_type(CLUE_TYPE::JUESE, 1, CLUE_TYPE_NODE::IMAGE);
    int events = 0;
    eng::Lifetime life;
    image->clue_clicked.connect(life, [&events](CLUE_TYPE, int) { ++events; });
    app.frames(1);
    // An image header has the same picture but takes no presses, so neither the event nor the
    // sound may follow.
    app.click(*image);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(app.sfx("UIPress"), 0);

    Clue* none = app.add<Clue>("Scenes/ui/clue");
    none->init_clue_type(CLUE_TYPE::NONE, 3, CLUE_TYPE_NODE::BUTTON);
    EXPECT_EQ(none->clue_image()->texture(), nullptr);
    // Starts with a value different from the expected one, so the comparison can succeed only if
    // the event was raised.
    std::pair<CLUE_TYPE, int> got{CLUE_TYPE::JUESE, 0};
    none->clue_clicked.connect(life, [&got](CLUE_TYPE t, int id) { got = {t, id}; });
    // Calls the handler directly, so the result does not depend on the header's layout. NONE is
    // reported with its number like any other type.
    none->_on_button_pressed();
    EXPECT_EQ(got, std::make_pair(CLUE_TYPE::NONE, 3));
    // Set up by name, as the win screen does.
    EXPECT_TRUE(none->call_method("init_clue_type", {3, 2, 1}));
    EXPECT_EQ(none->current_clue_type, CLUE_TYPE::WUQI);
    EXPECT_EQ(none->current_clue_node, CLUE_TYPE_NODE::IMAGE);
}

TEST(Clue, AMissingPictureLeavesAWorkingHeader) {
    BoardApp app(CASE_3);
    Clue* clue = app.add<Clue>("Scenes/ui/clue");
    // There is no picture for number 9. The header keeps an empty image, and the click still has
    // to be reported.
    clue->init_clue_type(CLUE_TYPE::DONGJI, 9, CLUE_TYPE_NODE::BUTTON);
    EXPECT_EQ(clue->clue_image()->texture(), nullptr);
    int events = 0;
    eng::Lifetime life;
    clue->clue_clicked.connect(life, [&events](CLUE_TYPE, int) { ++events; });
    app.frames(1);
    app.click(*clue);
    EXPECT_EQ(events, 1);
}

}  // namespace

namespace {

TEST(GridNode, CellsShrinkToTheBoardsSquareButNeverBelowAFingersWidth) {
    // The board's own sizes (the layout sets none): 7 x 120 + 6 x 6 = 876 and 13 x 64 + 12 x 4 = 880.
    constexpr GridNode::CellSizes C7 = GridNode::CELLS_7, C13 = GridNode::CELLS_13;
    // A cell gets the square less its gaps, divided by the columns. In 816 that is (816 - 36) / 7,
    // about 111, or (816 - 48) / 13, about 59: smaller than the full side but allowed. In 500 it
    // would be about 66 or 35, so the lower limit applies and the board is larger than its square.
    const struct {
        int level_index;
        float square;
        float min_cell, max_cell;
        bool fits;
    } table[] = {{CASE_3, 880, C7.side, C7.side, true},
                 {CASE_3, 816, C7.smallest, C7.side - 1, true},
                 {CASE_4, 880, C13.side, C13.side, true},
                 {CASE_4, 816, C13.smallest, C13.side - 1, true},
                 {CASE_4, 500, C13.smallest, C13.smallest, false},
                 {CASE_3, 500, C7.smallest, C7.smallest, false}};
    for (const auto& row : table) {
        BoardApp app(row.level_index);
        GridNode* node = app.add<GridNode>("Scenes/ui/grid_node");
        // Set before the board is built, so the first fit already uses this square.
        node->set_size({row.square, row.square});
        node->init_grid_node();
        app.frames(1);
        Grid* cell = node->grid_at({0, 0});
        SCOPED_TRACE(std::to_string(row.level_index) + " in " + std::to_string(row.square));
        EXPECT_GE(cell->size().x, row.min_cell);
        EXPECT_LE(cell->size().x, row.max_cell);
        // When the lower limit wins, the grid sticks out of the square; cells that can still be
        // pressed matter more than a board that fits.
        EXPECT_EQ(node->clue_grid->size().x <= row.square, row.fits) << node->clue_grid->size().x;
        // A host that resizes the board later re-fits the positions.
        node->set_size({880, 880});
        app.frames(1);
        // Every row ends at the full side, so the cells also grow again and are computed from the
        // new square, not from their shrunken size.
        EXPECT_FLOAT_EQ(cell->size().x, (row.level_index == CASE_3 ? C7 : C13).side);
    }
}

}  // namespace

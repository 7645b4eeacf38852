#pragma once
// The deduction board: a staircase of clue headers and cells in one grid container that draws the
// play core's board state and forwards the cells' clicks to it, header clicks forwarded to the
// card row, the diagonal flash wave before the verdict, and the tutorial's targets on the
// 7-column board.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/containers.h"
#include "engine/control.h"
#include "engine/tween.h"
#include "play/core/board_history.h"
#include "play/core/board_layout.h"
#include "play/core/board_state.h"
#include "play/core/clue_type.h"
#include "play/core/key_focus.h"

class Clue;
class Grid;

class GridNode : public eng::Control {
public:
    static constexpr double PRE_RESULT_BATCH_INTERVAL = 0.12;

    // The board's positions are squares of `side` design pixels `gap` apart, shrunk to fit the
    // board but never below `smallest` (what a finger can hit); a layout may set other sizes
    // (meta "cell_size_7", "min_cell_size_7", "separation_7" and the same for 13).
    struct CellSizes {
        float side;
        float smallest;
        float gap;
    };
    static constexpr CellSizes CELLS_7{120.0f, 96.0f, 6.0f};  // three categories
    static constexpr CellSizes CELLS_13{64.0f, 60.0f, 4.0f};  // four categories

    GridNode();
    ~GridNode() override;
    ENG_CLASS_INFO()

    // Builds a fresh board for the current case.
    void init_grid_node();
    void set_can_input(bool new_can_input);
    // Every displayed cell carries a mark (quick marks do not count).
    bool is_player_fill_complete_grid() const;
    const PlayerMatrix& get_player_grid_array() const { return board_.player; }
    const play_core::BoardState& board() const { return board_; }
    // Copies the rows in (a matrix of another shape reads missing entries as 0), then refreshes.
    void set_player_grid_array(const PlayerMatrix& new_player_grid_array);
    // The diagonal flash wave; a second call replaces a wave still running.
    void play_pre_result_animation();
    void refresh_grid_state();
    void clear_resource();

    void create_grid_entity_list(int new_grid_num);
    void create_7_grid_node();
    void create_13_grid_node();
    void create_current_player_grid_list();
    void _on_grid_clicked(GridId grid_id);
    void _on_quick_mark_clicked(GridId grid_id);
    void _on_clue_clicked(CLUE_TYPE clue_type, int clue_id);
    std::vector<std::vector<Grid*>> _collect_pre_result_batches() const;
    void _play_pre_result_batch(const std::vector<Grid*>& batch, bool is_last);

    std::string empty_resource_path = "Scenes/ui/kong";
    std::string clue_resource_path = "Scenes/ui/clue";
    std::string grid_resource_path = "Scenes/ui/grid";
    eng::GridContainer* clue_grid = nullptr;
    int grid_num = 0;
    // m x m; cells the layout never displays are kept here too, off screen.
    std::vector<std::vector<Grid*>> grid_entity_array;
    bool can_input = false;

    // Tutorial targets, set on the 7-column board only; none otherwise.
    Clue* guide_avatar_1 = nullptr;
    Clue* guide_avatar_2 = nullptr;
    static constexpr int GUIDE_GRID_COUNT = 12;
    // The tutorial's cells 1 .. 12 at [0] .. [11].
    std::array<Grid*, GUIDE_GRID_COUNT> guide_grids{};
    // Guide cell `number` (1 .. 12); nullptr outside that range.
    Grid* guide_grid(int number) const;

    eng::Signal<CLUE_TYPE, int> clue_selected;
    eng::Signal<> play_last_grid_pre_result_animation;
    // The player matrix changed (a press, an undo or redo, a quick pass); quick marks alone do not.
    eng::Signal<> marks_changed;

    // The cell at [i][j], nullptr outside the matrix.
    Grid* grid_at(GridId id) const;
    // The headers of a cell's row and column, nullptr where the board has none.
    Clue* row_header(GridId id) const;
    Clue* column_header(GridId id) const;
    // Undo and redo of this attempt's presses; false when there was nothing to do or input is
    // off. Only the cells the move touched are redrawn.
    bool undo();
    bool redo();
    const play_core::BoardHistory& history() const { return history_; }
    // Keyboard focus over the board's headers and cells; a new board starts on its first cell.
    void move_key_spot(play_core::FocusMove move);
    // The header or cell at the focus, nullptr on a board without a layout.
    eng::Control* key_spot_control() const;
    // A press on the header or cell at the focus, as a tap would make it; false when none took it.
    bool press_key_spot();
    // The reasoning hint's pulse on a cell and on the headers of its row and column.
    void pulse_cell(GridId id);
    static constexpr double PULSE_SECONDS = 1.5;
    bool is_pre_result_animation_running() const {
        return pre_result_tween_ && pre_result_tween_->is_valid();
    }

    void ready() override;

protected:
    void on_resized() override;

private:
    // Places the positions of the rule's table for d categories.
    void place_layout(int different_clues_num);
    void ensure_clue_grid();
    void clear_guide_targets();
    bool tutorial_completed() const;
    // Whether a true mark crosses out the rest of its block row and column now.
    bool auto_cross_on() const;
    struct PositionMetrics {
        float side = 0.0f;  // of every position, square
        float gap = 0.0f;   // between positions
    };
    PositionMetrics position_metrics() const;

    bool apply_history(bool forward);
    // Frames the player's marks that contradict each other.
    void refresh_conflicts();
    play_core::BoardState board_;
    play_core::BoardHistory history_;
    play_core::BoardSpot key_spot_;
    std::vector<std::unique_ptr<Grid>> unplaced_cells_;  // row-major; the displayed ones move out
    eng::TweenRef pre_result_tween_;
    eng::TweenRef pulse_tween_;
    std::vector<eng::Control*> pulse_targets_;
    // Layout row and column of every matrix row and column, and the headers placed there.
    std::vector<int> layout_row_of_i_;
    std::vector<int> layout_column_of_j_;
    std::vector<Clue*> left_header_at_row_;
    std::vector<Clue*> top_header_at_column_;
};

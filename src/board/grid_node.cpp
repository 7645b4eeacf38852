/*
 * Builds the board's cells, headers and fillers, and keeps them in step with a play core board
 * state that holds the truth. A build clears the old nodes, creates the full cell matrix, moves
 * the displayed cells into the container and then makes a new state. A cell click changes the
 * state first, is recorded in the history, and only then is redrawn and announced; undo and redo
 * take the same path back. Cells are owned by the container or by the unplaced list, while
 * everything else holds raw pointers, so clearing must drop those together with the cells.
 */
#include "board/grid_node.h"

#include <algorithm>
#include <cmath>

#include "board/clue.h"
#include "board/grid.h"
#include "engine/button.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "play/core/auto_cross.h"
#include "play/core/contradictions.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/services.h"

namespace {

using Kind = board_rules::BoardPosition::Kind;

// The callback logs a layout whose root has another type. Callers must expect null, and the ones
// here replace it with a plain object of the wanted type so the grid still gets its child.
template <class T>
std::unique_ptr<T> make_element(const std::string& path, const char* expected) {
    return eng::instantiate_layout_as<T>(
        path, [&](const eng::Node&) { eng::log_error("GridNode: " + path + " is not a " + expected); });
}

}  // namespace

GridNode::GridNode() {
    set_mouse_filter(eng::MouseFilter::PASS);
}

// Defined here rather than in the header because destroying the vector of unique_ptr<Grid> needs
// the complete Grid type, which the header only forward declares.
GridNode::~GridNode() = default;

void GridNode::ensure_clue_grid() {
    if (clue_grid) return;
    // The cast also yields null when a node of that name is not a grid container, so that case
    // ends in the creation below as well.
    clue_grid = dynamic_cast<eng::GridContainer*>(find("ClueGrid"));
    if (clue_grid) return;
    // Hosted without its layout: the board still needs its container.
    clue_grid = make_child<eng::GridContainer>("ClueGrid");
    clue_grid->set_mouse_filter(eng::MouseFilter::PASS);
}

void GridNode::ready() {
    ensure_clue_grid();
    // Empties whatever the layout put there; a board built before it entered the tree stays.
    if (grid_entity_array.empty()) clear_resource();
}

bool GridNode::tutorial_completed() const {
    const Services* services = services_of(*this);
    // Without the tutorial service there is no tutorial to serve.
    return !services || !services->guide || services->guide->get_is_new_user_tutorial();
}

// Reads grid_num, so that must be set before the call. With no size yet, or a board of at most one
// column, the unshrunk sizes are returned, and on_resized applies the fitted ones later.
GridNode::PositionMetrics GridNode::position_metrics() const {
    // The layout's sizes for the board, shrunk to fit the board's own square, but never below
    // the size a finger can hit; the gaps give way first.
    const bool small = grid_num > 7;
    const CellSizes& sizes = small ? CELLS_13 : CELLS_7;
    PositionMetrics m;
    m.side = to_float(get_meta(small ? "cell_size_13" : "cell_size_7"), sizes.side);
    m.gap = to_float(get_meta(small ? "separation_13" : "separation_7"), sizes.gap);
    const float smallest = to_float(get_meta(small ? "min_cell_size_13" : "min_cell_size_7"), sizes.smallest);
    const float room = std::min(size().x, size().y);
    if (room <= 0.0f || grid_num <= 1) return m;
    const float n = static_cast<float>(grid_num);
    // Side length that fills the room once the n - 1 gaps are taken off. With the default 7-column
    // sizes and a room of 800: (800 - 36) / 7 gives 109, which lies between 96 and 120, so the
    // side becomes 109 and the gap stays 6.
    const float fits = std::floor((room - m.gap * (n - 1.0f)) / n);
    if (fits >= m.side) return m;
    m.side = std::max(smallest, fits);
    // Reached when even the smallest side does not fit with full gaps. A room of 690 on the
    // default 7-column board fits only 93, so the side is held at 96 and the gap becomes (690 -
    // 672) / 6 = 3. At a room of 600 the gap stops at 2 and the board is wider than its room.
    if (fits < smallest) m.gap = std::clamp(std::floor((room - n * m.side) / (n - 1.0f)), 2.0f, m.gap);
    return m;
}

// Resizes the existing children in place, so marks, history and focus survive. Before the first
// build there are no children and nothing to do.
void GridNode::on_resized() {
    if (!clue_grid || clue_grid->child_count() == 0) return;
    const PositionMetrics m = position_metrics();
    clue_grid->set_separation(m.gap, m.gap);
    for (const auto& child : clue_grid->children())
        if (auto* c = dynamic_cast<eng::Control*>(child.get())) c->set_custom_minimum_size({m.side, m.side});
}

// Tweens are killed first because their callbacks hold raw pointers to the cells and headers
// removed below. The board state itself is not touched here; init_grid_node replaces it at the end
// of a build.
void GridNode::clear_resource() {
    // The wave belongs to the cells being discarded.
    if (pre_result_tween_) pre_result_tween_->kill();
    pre_result_tween_.reset();
    if (pulse_tween_) pulse_tween_->kill();
    pulse_tween_.reset();
    pulse_targets_.clear();
    history_.clear();
    key_spot_ = {};
    layout_row_of_i_.clear();
    layout_column_of_j_.clear();
    left_header_at_row_.clear();
    top_header_at_column_.clear();
    if (clue_grid) {
        while (clue_grid->child_count() > 0) clue_grid->remove_child(clue_grid->child(-1));
    }
    // Frees the cells that were never displayed; the container did not own them. The pointer
    // matrix is emptied right after, so grid_at answers nullptr from then on.
    unplaced_cells_.clear();
    grid_entity_array.clear();
    clear_guide_targets();
}

void GridNode::clear_guide_targets() {
    guide_avatar_1 = guide_avatar_2 = nullptr;
    guide_grids.fill(nullptr);
}

// The order matters: clearing comes before the new grid_num, the metrics need grid_num, and the
// cells must exist before they can be placed. A clue count that gives neither 7 nor 13 columns
// leaves the container empty and only logs a warning.
void GridNode::init_grid_node() {
    ensure_clue_grid();
    clear_resource();
    const Services* services = services_of(*this);
    const int d = services && services->level ? services->level->get_current_level_different_clues_num() : 0;
    grid_num = board_rules::grid_num_for(d);
    clue_grid->set_columns(grid_num);
    const PositionMetrics metrics = position_metrics();
    clue_grid->set_separation(metrics.gap, metrics.gap);
    if (grid_num == 7) {
        create_grid_entity_list(6);
        create_7_grid_node();
    } else if (grid_num == 13) {
        create_grid_entity_list(12);
        create_13_grid_node();
    } else {
        eng::log_warn("GridNode: 线索种类数 " + std::to_string(d) + " 没有推理板布局，不建格子");
    }
    create_current_player_grid_list();
}

// Creates all k x k cells, including those the staircase never shows, so that every matrix index
// has a Grid behind it. Nothing is added to the container yet.
void GridNode::create_grid_entity_list(int new_grid_num) {
    grid_entity_array.clear();
    unplaced_cells_.clear();
    const int k = std::max(0, new_grid_num);
    grid_entity_array.assign(static_cast<size_t>(k), {});
    unplaced_cells_.reserve(static_cast<size_t>(k * k));
    for (int i = 0; i < k; ++i) {
        grid_entity_array[static_cast<size_t>(i)].reserve(static_cast<size_t>(k));
        for (int j = 0; j < k; ++j) {
            std::unique_ptr<Grid> cell = make_element<Grid>(grid_resource_path, "Grid");
            if (!cell) cell = std::make_unique<Grid>();  // a missing layout still gives a working matrix
            cell->set_name("Grid_" + std::to_string(i) + "_" + std::to_string(j));
            cell->init_grid({i, j});
            // The raw pointer stays valid when ownership later moves from the unplaced list to the
            // container, because only the unique_ptr moves and not the cell.
            grid_entity_array[static_cast<size_t>(i)].push_back(cell.get());
            unplaced_cells_.push_back(std::move(cell));
        }
    }
}

void GridNode::create_7_grid_node() {
    place_layout(3);
}

void GridNode::create_13_grid_node() {
    place_layout(4);
}

// Walks the positions row by row, since the container fills its columns in the order children are
// added. Along the way it records where each matrix row and column landed, which row_header and
// column_header rely on.
void GridNode::place_layout(int d) {
    const int side = board_rules::grid_num_for(d);
    const int m = side - 1;
    const PositionMetrics metrics = position_metrics();
    const eng::Vec2 cell_size{metrics.side, metrics.side};
    const bool seven = d == 3;
    // -1 marks a matrix row or column that has not been given a place in the layout; the header
    // lookups turn it into nullptr.
    layout_row_of_i_.assign(static_cast<size_t>(m), -1);
    layout_column_of_j_.assign(static_cast<size_t>(m), -1);
    left_header_at_row_.assign(static_cast<size_t>(side), nullptr);
    top_header_at_column_.assign(static_cast<size_t>(side), nullptr);
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            const board_rules::BoardPosition p = board_rules::position_at(d, r, c);
            eng::Control* placed = nullptr;
            if (p.kind == Kind::CELL) {
                // Same row-major order in which create_grid_entity_list filled the list: with m =
                // 6, cell (2, 3) is at 2 * 6 + 3 = 15. A slot whose cell has already moved out is
                // null and is skipped.
                const size_t index = static_cast<size_t>(p.cell.i * m + p.cell.j);
                if (index >= unplaced_cells_.size() || !unplaced_cells_[index]) continue;
                layout_row_of_i_[static_cast<size_t>(p.cell.i)] = r;
                layout_column_of_j_[static_cast<size_t>(p.cell.j)] = c;
                Grid* cell = static_cast<Grid*>(clue_grid->add_child(std::move(unplaced_cells_[index])));
                cell->grid_clicked.connect(lifetime(), [this](GridId id) { _on_grid_clicked(id); });
                cell->quick_mark_clicked.connect(lifetime(),
                                                 [this](GridId id) { _on_quick_mark_clicked(id); });
                placed = cell;
            } else if (p.kind == Kind::HEADER) {
                std::unique_ptr<Clue> made = make_element<Clue>(clue_resource_path, "Clue");
                if (!made) made = std::make_unique<Clue>();
                // A clue can head both a column and a row, so the suffix keeps the two node names
                // apart.
                made->set_name(std::string("Clue_") + std::string(clue_letter(p.clue_type)) +
                               std::to_string(p.clue_id) + (r == 0 ? "_top" : "_left"));
                made->set_custom_minimum_size(cell_size);
                Clue* clue = static_cast<Clue*>(clue_grid->add_child(std::move(made)));
                clue->init_clue_type(p.clue_type, p.clue_id, CLUE_TYPE_NODE::BUTTON);
                clue->clue_clicked.connect(lifetime(),
                                           [this](CLUE_TYPE t, int id) { _on_clue_clicked(t, id); });
                placed = clue;
                if (r == 0) top_header_at_column_[static_cast<size_t>(c)] = clue;
                if (c == 0) left_header_at_row_[static_cast<size_t>(r)] = clue;
                if (seven && r == 0 && c == 2) guide_avatar_2 = clue;
                if (seven && r == 2 && c == 0) guide_avatar_1 = clue;
            } else {
                std::unique_ptr<eng::Control> filler =
                    make_element<eng::Control>(empty_resource_path, "Control");
                if (!filler) filler = std::make_unique<eng::Control>();
                filler->set_mouse_filter(eng::MouseFilter::IGNORE);
                placed = static_cast<eng::Control*>(clue_grid->add_child(std::move(filler)));
            }
            placed->set_custom_minimum_size(cell_size);
        }
    }
    // The cell targets are set only while the tutorial is still open, unlike the two header
    // targets above, which each 7-column build sets. The table repeats cells on purpose of the
    // numbering: guide cells 2 and 3 both point at (0, 1).
    if (seven && !tutorial_completed()) {
        static constexpr GridId TARGETS[GUIDE_GRID_COUNT] = {{1, 1}, {0, 1}, {0, 1}, {2, 1}, {2, 1}, {1, 0},
                                                             {1, 0}, {1, 2}, {1, 2}, {0, 0}, {0, 0}, {0, 0}};
        for (int n = 0; n < GUIDE_GRID_COUNT; ++n) guide_grids[static_cast<size_t>(n)] = grid_at(TARGETS[n]);
    }
}

// Goes in two steps, from matrix row to layout row and from there to the header in column 0,
// because matrix and layout rows are numbered differently. An id outside the matrix or a row that
// was never placed gives nullptr.
Clue* GridNode::row_header(GridId id) const {
    if (id.i < 0 || id.i >= static_cast<int>(layout_row_of_i_.size())) return nullptr;
    const int r = layout_row_of_i_[static_cast<size_t>(id.i)];
    return r >= 0 && r < static_cast<int>(left_header_at_row_.size())
               ? left_header_at_row_[static_cast<size_t>(r)]
               : nullptr;
}

Clue* GridNode::column_header(GridId id) const {
    if (id.j < 0 || id.j >= static_cast<int>(layout_column_of_j_.size())) return nullptr;
    const int c = layout_column_of_j_[static_cast<size_t>(id.j)];
    return c >= 0 && c < static_cast<int>(top_header_at_column_.size())
               ? top_header_at_column_[static_cast<size_t>(c)]
               : nullptr;
}

// Works for an undisplayed cell too, since grid_at knows it; missing headers are simply left out
// of the pulse.
void GridNode::pulse_cell(GridId id) {
    Grid* cell = grid_at(id);
    if (!cell) return;
    std::vector<eng::Control*> targets{cell};
    if (Clue* h = row_header(id)) targets.push_back(h);
    if (Clue* h = column_header(id)) targets.push_back(h);
    if (pulse_tween_) pulse_tween_->kill();
    // A killed pulse stops at whatever scale it had reached, so its targets are put back to normal
    // size before the new ones take over.
    for (eng::Control* t : pulse_targets_) t->set_scale({1.0f, 1.0f});
    pulse_targets_ = targets;
    // Scaling around the middle makes the control swell evenly instead of growing away from its
    // corner.
    for (eng::Control* t : targets) t->set_pivot_offset(t->size() * 0.5f);
    // Three beats that swell and settle; the tween dies with the cells (clear_resource).
    pulse_tween_ = create_tween();
    pulse_tween_->tween_method(
        [targets](float t) {
            // The absolute sine over three half turns is zero at t = 0, 1/3, 2/3 and 1, and peaks
            // between them. At t = 1/6 the scale is 1.18, and at t = 1 it is back to 1, so a
            // finished pulse needs no reset.
            const float s = 1.0f + 0.18f * std::abs(std::sin(t * 3.0f * 3.14159265f));
            for (eng::Control* c : targets) c->set_scale({s, s});
        },
        0.0f, 1.0f, PULSE_SECONDS);
}

void GridNode::move_key_spot(play_core::FocusMove move) {
    key_spot_ = play_core::move_on_board(board_.different_clues_num, key_spot_, move);
}

eng::Control* GridNode::key_spot_control() const {
    if (!clue_grid || !play_core::is_focusable(board_.different_clues_num, key_spot_)) return nullptr;
    // Relies on place_layout adding the children row by row: on a 7-column board, row 2 and column
    // 3 is child 2 * 7 + 3 = 17. Leaving out a child would shift all later positions.
    const int index = key_spot_.row * grid_num + key_spot_.column;
    if (index < 0 || index >= clue_grid->child_count()) return nullptr;
    return dynamic_cast<eng::Control*>(clue_grid->child(index));
}

// With no control at the focus both casts give null and the result is false. Presses go through
// the buttons, so they are meant to arrive at the same click handlers as a tap.
bool GridNode::press_key_spot() {
    eng::Control* target = key_spot_control();
    // A cell takes presses on its button; a header is a button itself.
    if (auto* cell = dynamic_cast<Grid*>(target)) return cell->button() && cell->button()->activate();
    if (auto* clue = dynamic_cast<Clue*>(target)) return clue->activate();
    return false;
}

// Replaces the whole state, marks and quick marks included. The history has to be empty by then,
// which clear_resource sees to during a build.
void GridNode::create_current_player_grid_list() {
    const Services* services = services_of(*this);
    const int d = services && services->level ? services->level->get_current_level_different_clues_num() : 0;
    board_ = play_core::make_board(d);
}

// Also returns cells that are not on screen, so a non-null result does not mean the cell is
// displayed.
Grid* GridNode::grid_at(GridId id) const {
    if (id.i < 0 || id.j < 0 || static_cast<size_t>(id.i) >= grid_entity_array.size()) return nullptr;
    const auto& row = grid_entity_array[static_cast<size_t>(id.i)];
    return static_cast<size_t>(id.j) < row.size() ? row[static_cast<size_t>(id.j)] : nullptr;
}

bool GridNode::auto_cross_on() const {
    // The tutorial teaches crossing out by hand, cell by cell; it must find the cells as it left them.
    const Services* services = services_of(*this);
    return services && services->level && services->level->get_is_auto_cross() && tutorial_completed();
}

// Gates cell clicks, undo and redo. Quick marks and header clicks do not look at this flag.
void GridNode::set_can_input(bool new_can_input) {
    can_input = new_can_input;
}

void GridNode::_on_grid_clicked(GridId grid_id) {
    if (!can_input) return;
    eng::log_info("格子点击：(" + std::to_string(grid_id.i) + ", " + std::to_string(grid_id.j) + ")");
    if (!grid_at(grid_id)) return;
    // The copy must be taken before click changes the board, because the history records a move
    // from the states before and after it. A click that changes nothing returns early, so it
    // leaves no undo step and sends no signal.
    const play_core::BoardState before = board_;
    if (!play_core::click(board_, grid_id)) return;
    if (auto_cross_on()) play_core::auto_cross(board_, grid_id);
    // The tick and what it crossed out are one move.
    history_.record(before, board_);
    // The whole board is redrawn, since auto-crossing may have changed cells other than the
    // pressed one. The signal comes last, so listeners find the state, history and display already
    // in agreement.
    refresh_grid_state();
    eng::log_info("玩家推理矩阵：" + board_rules::matrix_to_string(board_.player));
    marks_changed.emit();
}

void GridNode::_on_quick_mark_clicked(GridId grid_id) {
    // Quick marks are the player's notes: they follow clicks even while input is off.
    Grid* cell = grid_at(grid_id);
    if (!cell) return;
    const play_core::BoardState before = board_;
    // Only the quick layer of this one cell can differ, so there is no full refresh, no conflict
    // check and no marks_changed. The step still goes into the shared history and can be undone.
    cell->set_quick_mark_state(play_core::click_quick_mark(board_, grid_id));
    history_.record(before, board_);
}

bool GridNode::undo() {
    return apply_history(false);
}

bool GridNode::redo() {
    return apply_history(true);
}

// The history changes the board and returns the touched cells; an empty list means there was no
// step to take. Both layers of each touched cell are redrawn because a step may belong to either
// of them.
bool GridNode::apply_history(bool forward) {
    if (!can_input) return false;
    bool marks_changed_now = false;
    const std::vector<GridId> touched =
        forward ? history_.redo(board_, &marks_changed_now) : history_.undo(board_, &marks_changed_now);
    for (GridId id : touched) {
        if (Grid* cell = grid_at(id)) {
            cell->set_grid_state(play_core::mark_at(board_, id));
            cell->set_quick_mark_state(play_core::quick_mark_at(board_, id));
        }
    }
    if (touched.empty()) return false;
    // Conflicts are worked out again for the whole board, as changing one mark can add or remove
    // the frame on cells the move did not touch.
    refresh_conflicts();
    eng::log_info(std::string(forward ? "重做" : "撤销") + "，玩家推理矩阵：" +
                  board_rules::matrix_to_string(board_.player));
    // Undoing a step that held only quick marks returns true but sends no signal, because the
    // player matrix stayed the same.
    if (marks_changed_now) marks_changed.emit();
    return true;
}

void GridNode::refresh_grid_state() {
    for (int i = 0; i < grid_num - 1; ++i) {
        for (int j = 0; j < grid_num - 1; ++j) {
            if (Grid* cell = grid_at({i, j})) cell->set_grid_state(play_core::mark_at(board_, {i, j}));
        }
    }
    refresh_conflicts();
}

void GridNode::refresh_conflicts() {
    // Collects the conflicts in a matrix of flags first, so the last loop can set each cell on or
    // off and old frames disappear. Ids outside the matrix are dropped; a negative index becomes a
    // huge size_t and fails the same bounds check.
    std::vector<std::vector<bool>> on(grid_entity_array.size());
    for (size_t i = 0; i < on.size(); ++i) on[i].assign(grid_entity_array[i].size(), false);
    for (GridId id : play_core::contradicting_cells(board_))
        if (static_cast<size_t>(id.i) < on.size() &&
            static_cast<size_t>(id.j) < on[static_cast<size_t>(id.i)].size())
            on[static_cast<size_t>(id.i)][static_cast<size_t>(id.j)] = true;
    for (size_t i = 0; i < on.size(); ++i)
        for (size_t j = 0; j < on[i].size(); ++j)
            if (Grid* cell = grid_entity_array[i][j]) cell->set_conflict(on[i][j]);
}

void GridNode::set_player_grid_array(const PlayerMatrix& new_player_grid_array) {
    // Always the board's own m x m copy, so later clicks never index past a short row.
    // A quick pass starts the board afresh: nothing before it can be undone.
    history_.clear();
    // A false result only means the shape differed; the board has been filled anyway, so the
    // refresh and the signal follow in both cases.
    if (!play_core::set_player_matrix(board_, new_player_grid_array))
        eng::log_warn("GridNode: 推理矩阵不是 " + std::to_string(grid_num - 1) + " x " +
                      std::to_string(grid_num - 1) + "，缺少的格子按 0 读");
    refresh_grid_state();
    marks_changed.emit();
}

bool GridNode::is_player_fill_complete_grid() const {
    return play_core::is_complete(board_);
}

void GridNode::_on_clue_clicked(CLUE_TYPE clue_type, int clue_id) {
    // A listener of clue_selected may destroy this node. The weak token lives on the stack and
    // tells whether members may still be touched after the signal returns.
    const std::weak_ptr<void> life = lifetime().weak();
    clue_selected.emit(clue_type, clue_id);
    if (life.expired()) return;
    if (!tutorial_completed()) {
        if (Services* services = services_of(*this); services && services->guide)
            services->guide->hide_guide();
    }
}

// Starts from the container's children, which leaves out headers, fillers and undisplayed cells.
// The rules group the ids into batches, and grid_at turns them back into pointers in the same
// order.
std::vector<std::vector<Grid*>> GridNode::_collect_pre_result_batches() const {
    std::vector<GridId> ids;
    if (clue_grid) {
        ids.reserve(static_cast<size_t>(clue_grid->child_count()));
        for (const auto& child : clue_grid->children())
            if (const auto* cell = dynamic_cast<const Grid*>(child.get())) ids.push_back(cell->grid_id);
    }
    std::vector<std::vector<Grid*>> batches;
    for (const auto& ids_of_batch : board_rules::pre_result_batches(std::move(ids))) {
        auto& batch = batches.emplace_back();
        batch.reserve(ids_of_batch.size());
        for (const GridId& id : ids_of_batch)
            if (Grid* cell = grid_at(id)) batch.push_back(cell);
    }
    return batches;
}

void GridNode::_play_pre_result_batch(const std::vector<Grid*>& batch, bool is_last) {
    for (Grid* cell : batch) cell->play_pre_result_animation();
    // Sent right after the last batch has been started; nothing here waits for its cells to
    // finish.
    if (is_last) play_last_grid_pre_result_animation.emit();
}

void GridNode::play_pre_result_animation() {
    if (pre_result_tween_) pre_result_tween_->kill();
    pre_result_tween_.reset();
    auto batches = std::make_shared<std::vector<std::vector<Grid*>>>(_collect_pre_result_batches());
    // A board without cells still reports the end of the wave, so whoever waits for the signal is
    // not left hanging.
    if (batches->empty()) {
        play_last_grid_pre_result_animation.emit();
        return;
    }
    const size_t count = batches->size();
    // The first batch plays at once, outside the tween. A wave of a single batch therefore needs
    // no tween, and is_pre_result_animation_running stays false for it.
    _play_pre_result_batch(batches->front(), count == 1);
    if (count == 1) return;
    pre_result_tween_ = create_tween();
    // Each batch follows the one before by one interval: with four batches they start at 0, 0.12,
    // 0.24 and 0.36 seconds, and k = 3 is the last. The callbacks share one list through the
    // shared_ptr, which keeps it alive after this method returns.
    for (size_t k = 1; k < count; ++k) {
        pre_result_tween_->tween_interval(PRE_RESULT_BATCH_INTERVAL);
        pre_result_tween_->tween_callback(
            [this, batches, k, count] { _play_pre_result_batch((*batches)[k], k + 1 == count); });
    }
}

Grid* GridNode::guide_grid(int number) const {
    // Guide numbers start at 1 and the array at 0, so number 12 reads slot 11. The result is also
    // nullptr when the targets were not set for this board.
    return number >= 1 && number <= GUIDE_GRID_COUNT ? guide_grids[static_cast<size_t>(number - 1)] : nullptr;
}

const eng::ClassInfo& GridNode::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<GridNode>("GridNode", &eng::Control::static_class_info()).build();
    return info;
}

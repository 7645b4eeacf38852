/*
 * Shows the sliding board by ordering the tile nodes under their parent. Setup finds the nodes and
 * wires their buttons, each showing shuffles a board, and each accepted press changes the board
 * before the nodes are reordered from it. A winning press and the quick complete both end in
 * finish_solved(), which shows the full picture and raises the finish.
 */
#include "puzzles/sliding_tile_puzzle.h"

#include "engine/button.h"
#include "engine/layout.h"
#include "engine/log.h"

void SlidingTilePuzzle::ready() {
    MitiPopupBase::ready();
    for (int n = 1; n <= SlidingTileBoard::TILE_COUNT; ++n) {
        const std::string name = eng::numbered_name("Pingtu%d", n);
        auto* tile = find_board_element<eng::Control>(name);
        tiles_[static_cast<size_t>(n - 1)] = tile;
        // The slot stays null for a missing tile, and sync_board() passes over it.
        if (!tile) continue;
        auto* button = eng::find_by_name_as<eng::Button>(*tile, "Button");
        if (!button) {
            eng::log_warn(this->name() + ": " + name + " 缺少 Button，这块拼图不响应点击");
            continue;
        }
        button->pressed.connect_unique(
            lifetime(), [this, n] { _on_tile_button_pressed(n); }, "pingtu");
    }
    full_picture_ = eng::find_by_name_as<eng::Control>(board_root(), "PingtuFull");
    if (full_picture_) full_picture_->hide();
    sync_board();
}

void SlidingTilePuzzle::show_node() {
    hide_miti_finished_button();
    // Unlocks a board solved last time, which shuffle() alone does not do.
    board_.restore_home_order();
    board_.shuffle(random());
    sync_board();
    // The last solve may have left the picture covering the tiles.
    if (full_picture_) full_picture_->hide();
    MitiPopupBase::show_node();
}

void SlidingTilePuzzle::quick_complete() {
    // A solved board has already raised its finish.
    if (board_.solved()) return;
    hide_ad_button();
    board_.solve();
    sync_board();
    finish_solved();
}

void SlidingTilePuzzle::_on_tile_button_pressed(int tile) {
    const SlidingTileBoard::Move move = board_.press_tile(tile);
    // A tile not beside the empty one makes no sound and moves no node.
    if (move == SlidingTileBoard::Move::IGNORED) return;
    play_press_sound();
    sync_board();
    if (move == SlidingTileBoard::Move::SOLVED) finish_solved();
}

void SlidingTilePuzzle::finish_solved() {
    if (full_picture_) full_picture_->show();
    raise_content_finished();
}

void SlidingTilePuzzle::sync_board() {
    // Tiles that the layout lacks are skipped; the rest keep their order of places.
    int index = 0;
    // Goes through places in ascending order, so each node is moved behind those already set. With
    // tile 9 at place 0, its node goes to index 0. If the tile at place 1 has no node, the one at
    // place 2 gets index 1.
    for (int place = 0; place < SlidingTileBoard::TILE_COUNT; ++place) {
        eng::Control* node = tiles_[static_cast<size_t>(board_.tile_at(place) - 1)];
        if (!node || !node->parent()) continue;
        node->parent()->move_child(node, index++);
    }
}

const eng::ClassInfo& SlidingTilePuzzle::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<SlidingTilePuzzle>("SlidingTilePuzzle", &MitiPopupBase::static_class_info())
            .build();
    return info;
}

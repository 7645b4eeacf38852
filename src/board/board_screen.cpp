/*
 * Shows one case on the board and lets the player step through the cases. ready() finds the parts
 * by name, wires the buttons and schedules the first build; all later changes go through
 * show_case(), which updates the level service and then the grid, the cards and the title from it.
 * A part that is not found is skipped.
 */
#include "board/board_screen.h"

#include "board/card_node.h"
#include "board/grid_node.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "services/level_manager.h"
#include "services/services.h"

void BoardScreen::ready() {
    grid_node_ = eng::find_by_name_as<GridNode>(*this, "GridNode");
    card_node_ = eng::find_by_name_as<CardNode>(*this, "CardNode");
    title_ = eng::find_by_name_as<eng::Label>(*this, "Title");
    // The handler uses card_node_ without a check, so it is connected only when both nodes exist.
    if (grid_node_ && card_node_)
        grid_node_->clue_selected.connect(lifetime(), [this](CLUE_TYPE type, int id) {
            card_node_->scroll_container_to_position(type, id);
        });
    if (auto* b = eng::find_by_name_as<eng::Button>(*this, "QuickMarkButton"))
        b->pressed.connect(lifetime(), [this] {
            if (Services* s = services_of(*this); s && s->level) s->level->switch_is_quick_mark();
        });
    if (auto* b = eng::find_by_name_as<eng::Button>(*this, "FlashButton"))
        b->pressed.connect(lifetime(), [this] {
            if (grid_node_) grid_node_->play_pre_result_animation();
        });
    if (auto* b = eng::find_by_name_as<eng::Button>(*this, "NextCaseButton"))
        b->pressed.connect(lifetime(), [this] {
            Services* s = services_of(*this);
            if (!s || !s->level) return;
            const int count = s->level->get_max_level_index();
            // After the last case comes the first: with 5 cases, 4 gives 5 and 5 gives 1. With no
            // cases, 0 avoids dividing by zero and show_case() ignores it as an index.
            show_case(count > 0 ? s->level->get_current_level_index() % count + 1 : 0);
        });
    // --case is applied after the start scene is shown, so build on the next frame.
    next_frame([this] { show_current_case(); });
}

void BoardScreen::show_current_case() {
    Services* s = services_of(*this);
    if (!s || !s->level) return;
    show_case(s->level->get_current_level_index() > 0 ? s->level->get_current_level_index() : 1);
}

void BoardScreen::show_case(int index) {
    Services* s = services_of(*this);
    if (!s || !s->level) return;
    // An index outside the range leaves the current case in place, and the board is still rebuilt.
    // The index must be set before the steps below, which read the current level.
    if (index >= 1 && index <= s->level->get_max_level_index()) s->level->set_current_level_index(index);
    if (grid_node_) {
        grid_node_->init_grid_node();
        grid_node_->set_can_input(true);
    }
    if (card_node_) card_node_->init_paidui(s->level->get_current_level_data());
    if (title_)
        title_->set_text("案件 " + std::to_string(s->level->get_current_level_index()) + "  " +
                         s->level->get_current_level_title());
}

const eng::ClassInfo& BoardScreen::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<BoardScreen>("BoardScreen", &eng::Control::static_class_info()).build();
    return info;
}

/*
 * Connects the lock's rules to its layout: buttons turn a column on the board, and labels, chest
 * picture and button state are redrawn from the result. ready reads the password and finds the
 * elements once, while show_node puts the lock back to its starting state each time. Dialling the
 * code and quick completion both end with disabled buttons, an open chest and
 * raise_content_finished.
 */
#include "puzzles/combination_lock_puzzle.h"

#include "engine/button.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/texture_rect.h"
#include "services/level_manager.h"
#include "services/services.h"

namespace {

// Depth first: a child's whole subtree is searched before its next sibling. Null when there is no
// label.
eng::Label* find_label(const eng::Node& node) {
    for (const auto& c : node.children()) {
        if (auto* label = dynamic_cast<eng::Label*>(c.get())) return label;
        if (eng::Label* below = find_label(*c)) return below;
    }
    return nullptr;
}

}  // namespace

void CombinationLockPuzzle::ready() {
    MitiPopupBase::ready();
    Services* s = services_of(*this);
    const std::vector<int> password =
        s && s->level ? s->level->get_current_level_data().miti_password : std::vector<int>{};
    // Zeros lie outside 1..9, so a missing password or one of the wrong length leaves a target
    // that is_valid rejects.
    CombinationLockBoard::Digits target{0, 0, 0};
    if (password.size() == target.size())
        for (size_t i = 0; i < target.size(); ++i) target[i] = password[i];
    if (!CombinationLockBoard::is_valid(target))
        eng::log_warn(this->name() + ": 本案没有有效的密码(mitiPassword)，密码锁只能快速完成");
    board_.set_target(target);

    // Layout names count from 1 and columns from 0: Mima_1 is column 0.
    for (int n = 1; n <= CombinationLockBoard::DIGIT_COUNT; ++n) {
        Column& column = columns_[static_cast<size_t>(n - 1)];
        auto* node = find_board_element<eng::Control>(eng::numbered_name("Mima_%d", n));
        // The column keeps its null pointers, which show_digits and set_buttons_disabled skip.
        if (!node) continue;
        column.up = eng::find_by_name_as<eng::Button>(*node, "Button");
        column.down = eng::find_by_name_as<eng::Button>(*node, "Button2");
        column.label = find_label(*node);
        if (!column.up || !column.down)
            eng::log_warn(this->name() + ": " + node->name() + " 缺少 Button 或 Button2");
        // A copy made for this pass, captured by value: the handlers run long after the loop has
        // ended.
        const int index = n - 1;
        if (column.up)
            column.up->pressed.connect_unique(
                lifetime(), [this, index] { _on_turn_button_pressed(index, 1); }, "mima_up");
        if (column.down)
            column.down->pressed.connect_unique(
                lifetime(), [this, index] { _on_turn_button_pressed(index, -1); }, "mima_down");
    }
    chest_ = find_board_element<eng::Control>("Baoxiang");
    if (auto* picture = dynamic_cast<eng::TextureRect*>(chest_)) {
        // Remembered here, before the open picture can replace it, so show_node can close the
        // chest again. The open picture comes from the layout's meta.
        closed_texture_ = picture->texture_path();
        open_texture_ = eng::to_string(chest_->get_meta("open_texture", std::string()));
    }
    show_digits();
}

// The state is reset before the base class shows the popup, so an earlier solved lock is never
// seen opening again. The board comes before the labels, which are drawn from it.
void CombinationLockPuzzle::show_node() {
    hide_miti_finished_button();
    stop_shake();
    board_.reset();
    set_buttons_disabled(false);
    show_digits();
    show_chest_open(false);
    MitiPopupBase::show_node();
}

void CombinationLockPuzzle::quick_complete() {
    // A solved lock must not report completion twice.
    if (board_.solved()) return;
    hide_ad_button();
    // solve comes before show_digits, so the labels show the code, unless the target is invalid
    // and the digits stay as they were.
    board_.solve();
    show_digits();
    set_buttons_disabled(true);
    show_chest_open(true);
    raise_content_finished();
}

void CombinationLockPuzzle::_on_turn_button_pressed(int column, int step) {
    const CombinationLockBoard::Press press = board_.turn(column, step);
    // An ignored press gives no sound or shake, since nothing changed.
    if (press == CombinationLockBoard::Press::IGNORED) return;
    play_press_sound();
    show_digits();
    shake_chest();
    // The solving turn has already been heard and drawn like the others; only the opening is
    // added.
    if (press != CombinationLockBoard::Press::SOLVED) return;
    set_buttons_disabled(true);
    show_chest_open(true);
    raise_content_finished();
}

void CombinationLockPuzzle::stop_shake() {
    if (shake_) shake_->kill();
    shake_.reset();
    // A tween killed midway leaves the chest tilted, so it is set upright by hand.
    if (chest_) chest_->set_rotation(0.0f);
}

void CombinationLockPuzzle::shake_chest() {
    if (!chest_) return;
    // Quick presses restart the shake from upright instead of running several tweens on the same
    // rotation.
    stop_shake();
    shake_ = create_tween();
    // Swings one way, the other, half as far back, then to 0, so a finished shake leaves the chest
    // straight.
    for (float angle : {SHAKE_ANGLE, -SHAKE_ANGLE, SHAKE_ANGLE * 0.5f, 0.0f})
        shake_->tween_property(chest_, "rotation", angle, SHAKE_STEP)
            .set_trans(eng::Trans::SINE)
            .set_ease(eng::Ease::IN_OUT);
}

void CombinationLockPuzzle::show_chest_open(bool open) {
    auto* picture = dynamic_cast<eng::TextureRect*>(chest_);
    // Without an open picture in the layout, the chest keeps its closed one even when solved.
    if (!picture || open_texture_.empty()) return;
    picture->set_texture_path(open ? open_texture_ : closed_texture_);
}

void CombinationLockPuzzle::show_digits() {
    for (int i = 0; i < CombinationLockBoard::DIGIT_COUNT; ++i)
        if (eng::Label* label = columns_[static_cast<size_t>(i)].label)
            label->set_text(std::to_string(board_.digit(i)));
}

void CombinationLockPuzzle::set_buttons_disabled(bool disabled) {
    for (const Column& c : columns_) {
        if (c.up) c.up->set_disabled(disabled);
        if (c.down) c.down->set_disabled(disabled);
    }
}

const eng::ClassInfo& CombinationLockPuzzle::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<CombinationLockPuzzle>("CombinationLockPuzzle", &MitiPopupBase::static_class_info())
            .build();
    return info;
}

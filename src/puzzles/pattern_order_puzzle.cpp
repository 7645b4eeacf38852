/*
 * Connects the pattern buttons and disc slots to a PatternOrderBoard. ready collects the nodes,
 * show_node starts a fresh round, and a press goes to the board first, whose answer then decides
 * what the slots and buttons show. The display is not derived from the board, so each change to
 * the board is followed here by the matching change to the nodes. Slots and patterns are tied by
 * number: array index n - 1 stands for slot or pattern n.
 */
#include "puzzles/pattern_order_puzzle.h"

#include "engine/button.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/texture_rect.h"
#include "services/services.h"
#include "services/tips_manager.h"

namespace {

// Looks at direct children alone, in child order, and returns null when none has the type.
template <class T>
T* first_child_of_type(const eng::Node& node) {
    for (const auto& c : node.children())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

}  // namespace

void PatternOrderPuzzle::ready() {
    MitiPopupBase::ready();
    eng::Node* disc = find_board_element<eng::Node>("YuanpanBg");
    // Without the disc the slots are searched for under the whole board.
    eng::Node& slot_root = disc ? *disc : board_root();
    for (int n = 1; n <= PatternOrderBoard::PATTERN_COUNT; ++n) {
        Slot& slot = slots_[static_cast<size_t>(n - 1)];
        const std::string name = eng::numbered_name("Yuanpan%d", n);
        slot.node = eng::find_by_name_as<eng::Control>(slot_root, name);
        if (!slot.node) {
            eng::log_warn(this->name() + ": 缺少元素 " + name + "，这个槽位不显示图案");
            // The slot's pointers stay null, and fill_slot and reset_display skip them; the puzzle
            // can still be solved.
            continue;
        }
        slot.label = first_child_of_type<eng::Label>(*slot.node);
        slot.picture = first_child_of_type<eng::TextureRect>(*slot.node);
    }
    for (int n = 1; n <= PatternOrderBoard::PATTERN_COUNT; ++n) {
        PatternButton& b = buttons_[static_cast<size_t>(n - 1)];
        b.button = find_board_element<eng::Button>(eng::numbered_name("Btn%d", n));
        if (!b.button) continue;
        b.picture = first_child_of_type<eng::TextureRect>(*b.button);
        // The picture belongs to the button and must not catch the pointer, or presses on it would
        // miss the button.
        if (b.picture) b.picture->set_mouse_filter(eng::MouseFilter::IGNORE);
        b.button->meta["pattern_id"] = n;
        b.button->pressed.connect_unique(
            lifetime(), [this, n] { _on_pattern_button_pressed(n); }, "pattern");
    }
    reset_display();
}

// The board is reset before the display, and the row is shuffled before place_row reads it. The
// frame's show_node comes last, so the popup appears with the new round already in place.
void PatternOrderPuzzle::show_node() {
    hide_miti_finished_button();
    board_.reset();
    reset_display();
    board_.shuffle_row(random());
    place_row();
    MitiPopupBase::show_node();
}

void PatternOrderPuzzle::quick_complete() {
    if (board_.solved()) return;
    hide_ad_button();
    board_.solve();
    // Overwrites whatever was placed: if slots 1 and 2 held patterns 3 and 1, they now show 1 and
    // 2.
    for (int i = 0; i < PatternOrderBoard::PATTERN_COUNT; ++i) {
        fill_slot(i, i + 1);
        set_button_used(i + 1, true);
    }
    raise_content_finished();
}

void PatternOrderPuzzle::_on_pattern_button_pressed(int pattern_id) {
    eng::Button* button = buttons_[static_cast<size_t>(pattern_id - 1)].button;
    if (board_.solved() || (button && button->is_disabled())) return;
    // Read before press, which empties the list on a wrong fifth pattern: the index must be 4
    // then, not 0.
    const int slot_index = static_cast<int>(board_.selected_ids().size());
    const PatternOrderBoard::Press press = board_.press(pattern_id);
    if (press == PatternOrderBoard::Press::IGNORED) return;
    play_press_sound();
    // The fifth pattern is placed even when the order is wrong; reset_display below then clears
    // the slots and enables the buttons again.
    fill_slot(slot_index, pattern_id);
    set_button_used(pattern_id, true);
    if (press == PatternOrderBoard::Press::SOLVED) {
        raise_content_finished();
    } else if (press == PatternOrderBoard::Press::WRONG) {
        if (Services* s = services_of(*this); s && s->tips) s->tips->show_tips(WRONG_ANSWER_TIPS);
        // The board has already emptied itself in press, so just the display is left to bring in
        // line.
        reset_display();
    }
}

void PatternOrderPuzzle::fill_slot(int slot_index, int pattern_id) {
    if (slot_index < 0 || slot_index >= PatternOrderBoard::PATTERN_COUNT) return;
    const Slot& slot = slots_[static_cast<size_t>(slot_index)];
    if (slot.label) slot.label->hide();
    if (!slot.picture) return;
    // The slot borrows the texture of the pressed button's picture, so the id alone decides what
    // it shows.
    if (eng::TextureRect* from = buttons_[static_cast<size_t>(pattern_id - 1)].picture)
        slot.picture->set_texture(from->texture(), from->texture_path());
    slot.picture->show();
}

void PatternOrderPuzzle::reset_display() {
    for (const Slot& slot : slots_) {
        if (slot.label) slot.label->show();
        if (slot.picture) slot.picture->hide();
    }
    for (int id = 1; id <= PatternOrderBoard::PATTERN_COUNT; ++id) set_button_used(id, false);
}

void PatternOrderPuzzle::set_button_used(int pattern_id, bool used) {
    const PatternButton& b = buttons_[static_cast<size_t>(pattern_id - 1)];
    if (b.button) b.button->set_disabled(used);
    // Only the alpha changes, to 0.3 for a used pattern; the colours stay as they are.
    if (b.picture) b.picture->set_modulate(eng::Color(1, 1, 1, used ? 0.3f : 1.0f));
}

// Filling from the left keeps buttons already placed where they are: for the row 4,1,5,2,3, Btn4
// moves to child index 0, then Btn1 to index 1. The index advances just for buttons that exist, so
// a missing one leaves no gap.
void PatternOrderPuzzle::place_row() {
    int index = 0;
    for (int id : board_.row()) {
        eng::Button* b = buttons_[static_cast<size_t>(id - 1)].button;
        if (!b || !b->parent()) continue;
        b->parent()->move_child(b, index++);
    }
}

const eng::ClassInfo& PatternOrderPuzzle::static_class_info() {
    // Built once, at the first call, and linked to the frame's class info, which is created first
    // if needed.
    static const eng::ClassInfo info =
        eng::ClassBuilder<PatternOrderPuzzle>("PatternOrderPuzzle", &MitiPopupBase::static_class_info())
            .build();
    return info;
}

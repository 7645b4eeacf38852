/*
 * Ties the elements of the game screen together for the phase machine in Game. Game calls down to
 * prepare a play, show panels and judge the board; presses and finished animations come back up as
 * signals, after checks that drop repeated presses on a closing panel. Panels go through the popup
 * service, and is_current_popup tells which one is up. Keyboard input takes its own path: first to
 * an open panel, else to the shortcuts and to a focus that moves between board, evidence and
 * buttons. ready must run first, since it finds the elements that the rest uses.
 */
#include "play/game_ui.h"

#include "board/card_node.h"
#include "board/clue.h"
#include "board/grid.h"
#include "board/grid_node.h"
#include "briefing/duibai_node.h"
#include "briefing/previously_on_node.h"
#include "briefing/zhengju_node.h"
#include "data/level_config_data.h"
#include "engine/button.h"
#include "engine/files.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/scene_tree.h"
#include "engine/texture_rect.h"
#include "play/core/board_state.h"
#include "play/leave_confirm.h"
#include "play/lose.h"
#include "play/tutorial_steps.h"
#include "play/win.h"
#include "puzzles/miti_popup_base.h"
#include "services/ads_manager.h"
#include "services/answer_manager.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/popup_manager.h"
#include "services/save_manager.h"
#include "services/scene_manager.h"
#include "services/services.h"
#include "services/tips_manager.h"
#include "widgets/focus_frame.h"
#include "widgets/ui_animation_components.h"

namespace {

// A missing element is only logged and comes back as null. The screen still runs with a reduced
// layout, which is why the methods below test their element pointers before use.
template <class T>
T* find_element(const eng::Node& root, std::string_view name) {
    T* found = eng::find_by_name_as<T>(root, name);
    if (!found) eng::log_warn("GameUi: 缺少元素 " + std::string(name));
    return found;
}

}  // namespace

void GameUi::input(eng::InputEvent& event) {
    if (!is_visible_in_tree()) return;
    // Tapping or clicking puts the keyboard's focus away until a key is used again.
    if (event.type == eng::InputType::POINTER_DOWN) {
        key_focus_shown_ = false;
        panel_keys_.hide_focus();
    }
    // Cancel is dealt with before the other keys and does not ask keys_reach_screen, so going back
    // also works while a popup is open or the tutorial is running.
    if (event.is_cancel()) {
        event.handled = true;
        _on_back_button_pressed();
        return;
    }
    if (handle_board_key(event)) event.handled = true;
}

// Returns true when the key was used, which lets input mark the event as handled. The order
// matters: an open panel comes first, then the Ctrl combinations, then the single keys, and the
// focus keys get what is left.
bool GameUi::handle_board_key(const eng::InputEvent& event) {
    if (event.type != eng::InputType::KEY_DOWN) return false;
    const bool ctrl = event.ctrl;
    const bool shift = event.shift;
    const std::string& key = event.key_name;
    // A panel above the board takes no board keys, only its own.
    if (const Services* s = services_of(*this); s && s->popup && s->popup->has_active_popup()) {
        // With a popup active the method ends here whatever the panel does with the key, so no
        // shortcut can reach the board behind it.
        eng::Node* panel = keyed_panel();
        return panel && !ctrl && panel_keys_.handle_key(*panel, key, shift);
    }
    if (ctrl && key == "Z") {
        // Ctrl+Z undoes and Ctrl+Shift+Z redoes; Ctrl+Y below is the second way to redo.
        shift ? _on_redo_button_pressed() : _on_undo_button_pressed();
        return true;
    }
    if (ctrl && key == "Y") {
        _on_redo_button_pressed();
        return true;
    }
    // Other Ctrl combinations are left to whoever else wants them; without this line Ctrl+H would
    // count as a plain H and ask for a hint.
    if (ctrl) return false;
    // The shortcut follows the button's visibility, so H is dead while sync_hint_button keeps the
    // hint away during the tutorial.
    if (key == "H" && hint_button && hint_button->is_visible()) {
        _on_hint_button_pressed();
        return true;
    }
    if (key == "Q" && quick_mark_button && quick_mark_button->is_visible()) {
        _on_quick_mark_button_pressed();
        return true;
    }
    if ((key == "PageUp" || key == "PageDown") && zhengju_node) {
        key == "PageUp" ? zhengju_node->show_previous_page() : zhengju_node->show_next_page();
        return true;
    }
    return handle_focus_key(key, shift);
}

// The conditions shared by the screen's focus and by an open panel's keys. Keys are held back
// without services, until the tutorial is completed, while the ad service's block is visible, and
// while the input shield is up.
bool GameUi::keys_reach_screen() const {
    const Services* s = services_of(*this);
    if (!s) return false;
    // The tutorial leads by taps on the elements it shows; a key must not step past it.
    if (s->guide && !s->guide->get_is_new_user_tutorial()) return false;
    if (s->ads) {
        const eng::Node* block = s->ads->input_block();
        if (block && block->is_visible_in_tree()) return false;
    }
    return !input_shield || !input_shield->is_visible();
}

// The screen's side of the keyboard: free only with no popup active. keyed_panel is the
// counterpart for the time a popup is up, and both add the conditions of keys_reach_screen.
bool GameUi::keyboard_free() const {
    const Services* s = services_of(*this);
    if (s && s->popup && s->popup->has_active_popup()) return false;
    return keys_reach_screen();
}

eng::Node* GameUi::keyed_panel() const {
    const Services* s = services_of(*this);
    // The popup entry can outlast its node, so is_alive is asked before popup_node is handed out.
    if (!s || !s->popup || !s->popup->current_popup || !s->popup->current_popup->is_alive()) return nullptr;
    return keys_reach_screen() ? s->popup->current_popup->popup_node : nullptr;
}

// Lists what a group can focus right now, leaving out missing, hidden and disabled buttons. The
// order counts, because the first entry is the fallback in key_focus_control. BOARD has no buttons
// and gives an empty list; its focus is kept by the grid.
std::vector<eng::Button*> GameUi::focus_buttons(play_core::FocusGroup group) const {
    std::vector<eng::Button*> candidates;
    if (group == play_core::FocusGroup::EVIDENCE) {
        if (zhengju_node)
            for (const char* name : {"LButton", "ChakanButton", "AdButton", "RButton"})
                candidates.push_back(eng::find_by_name_as<eng::Button>(*zhengju_node, name));
    } else if (group == play_core::FocusGroup::BUTTONS) {
        candidates = {quick_mark_button, auto_cross_button, hint_button,       answer_button,
                      undo_button,       redo_button,       quick_pass_button, back_button};
    }
    std::vector<eng::Button*> buttons;
    for (eng::Button* b : candidates)
        if (b && b->is_visible_in_tree() && !b->is_disabled()) buttons.push_back(b);
    return buttons;
}

eng::Control* GameUi::key_focus_control() const {
    if (focus_group_ == play_core::FocusGroup::BOARD)
        return grid_node ? grid_node->key_spot_control() : nullptr;
    const std::vector<eng::Button*> buttons = focus_buttons(focus_group_);
    // The remembered pointer is only compared with the buttons of the current list and never
    // followed, so it does no harm if that button has since been hidden or disabled.
    for (eng::Button* b : buttons)
        if (b == focused_buttons_[static_cast<size_t>(focus_group_)]) return b;
    // The one it was on went away (a page without its button): the group's first.
    return buttons.empty() ? nullptr : buttons.front();
}

bool GameUi::handle_focus_key(const std::string& key, bool shift) {
    const play_core::FocusKey focus_key = play_core::read_focus_key(key);
    // Keys that mean nothing to the focus return false and stay unhandled for others.
    if (!focus_key.any()) return false;
    const bool tab = focus_key.tab;
    const std::optional<play_core::FocusMove> move = focus_key.move;
    if (!keyboard_free()) return false;
    // The first key only brings the focus back where it was, so nothing happens unseen.
    if (!key_focus_shown_) {
        key_focus_shown_ = true;
        place_key_focus_frame();
        return true;
    }
    if (tab) {
        // A group with nothing to focus is passed over.
        for (int k = 0; k < 3; ++k) {
            focus_group_ = play_core::next_group(focus_group_, shift);
            if (key_focus_control()) break;
        }
        // Stores the button the group landed on, so a fallback to the first one becomes the
        // remembered choice. The board is left out, as it keeps its own spot.
        if (auto* b = dynamic_cast<eng::Button*>(key_focus_control());
            b && focus_group_ != play_core::FocusGroup::BOARD)
            focused_button() = b;
    } else if (move) {
        if (focus_group_ == play_core::FocusGroup::BOARD) {
            if (grid_node) grid_node->move_key_spot(*move);
        } else {
            const std::vector<eng::Button*> buttons = focus_buttons(focus_group_);
            // boxes is filled in step with buttons, so an index into one is valid for the other.
            // If the search answers 2, buttons[2] takes the focus; a negative answer means nothing
            // lies that way and the focus stays.
            std::vector<play_core::FocusBox> boxes;
            int from = -1;
            for (size_t k = 0; k < buttons.size(); ++k) {
                const eng::Rect2 r = buttons[k]->global_rect();
                boxes.push_back({r.position.x, r.position.y, r.size.x, r.size.y});
                if (buttons[k] == key_focus_control()) from = static_cast<int>(k);
            }
            const int to = play_core::nearest_in_direction(boxes, from, *move);
            if (to >= 0) focused_button() = buttons[static_cast<size_t>(to)];
        }
    } else if (focus_group_ == play_core::FocusGroup::BOARD) {
        if (grid_node) grid_node->press_key_spot();
    } else if (auto* b = dynamic_cast<eng::Button*>(key_focus_control())) {
        // The control may be the group's fallback and not the remembered button, so it is stored
        // before activate, which can hide or disable it.
        focused_button() = b;
        b->activate();
    }
    // Placed after the action, so the frame shows the new focus, or disappears if the press opened
    // a panel, without waiting for the next process call.
    place_key_focus_frame();
    return true;
}

// Decides anew on each call whether the frame is due. It is hidden after a tap, while keys are
// held back, and when the focused control is missing or not visible.
void GameUi::place_key_focus_frame() {
    if (!key_focus_frame) return;
    eng::Control* target = key_focus_shown_ && keyboard_free() ? key_focus_control() : nullptr;
    if (!target || !target->is_visible_in_tree()) {
        key_focus_frame->hide();
        return;
    }
    key_focus_frame->frame(target->global_rect());
    key_focus_frame->show();
}

void GameUi::process(double) {
    // The element may move (the card row slides, a page turns): the frame follows every frame.
    place_key_focus_frame();
    // keyed_panel gives null while no panel may take keys, and that too is passed on each frame,
    // so the panel's focus is kept up to date with the popup's coming and going.
    panel_keys_.place(keyed_panel());
}

// The order of steps matters. Elements are found before anything is connected to them, and
// adapt_safe_area shifts the card row before its resting place is recorded; the other way round,
// the row would later slide back to the unshifted place.
void GameUi::ready() {
    set_process_input(true);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    find_elements();
    adapt_safe_area();
    if (duibai_node) duibai_node->hide();
    if (win_node) win_node->hide();
    if (lose_node) lose_node->hide();
    if (previously_on_node) previously_on_node->hide();
    if (leave_confirm_node) leave_confirm_node->hide();
    if (input_shield) input_shield->hide();
    make_key_focus_frame();
    connect_elements();
    if (card_node) {
        // The position from the layout is the resting place. The row then waits at offset_position
        // away from it until move_card_node_to_initial_position slides it in.
        card_node_position = card_node->position();
        card_node->set_position(card_node_position + offset_position);
    }
    if (quick_pass_button) {
        const Services* s = services_of(*this);
        // Offered only in the answer service's quick pass mode; without that service the button
        // stays hidden.
        quick_pass_button->set_visible(s && s->answer && s->answer->get_is_quick_pass_mode());
    }
    sync_quick_mark_button();
    sync_auto_cross_button();
    sync_hint_button();
    hide_hint_text();
    start_deng_animation();
}

void GameUi::find_elements() {
    back_button = find_element<eng::Button>(*this, "BackButton");
    level_num_text = find_element<eng::Label>(*this, "LevelNum");
    grid_node = find_element<GridNode>(*this, "GridNode");
    card_node = find_element<CardNode>(*this, "CardNode");
    zhengju_node = find_element<ZhengjuNode>(*this, "ZhengjuNode");
    zhengju_background_node = zhengju_node ? zhengju_node->background_node() : nullptr;
    win_node = find_element<Win>(*this, "Win");
    lose_node = find_element<Lose>(*this, "Lose");
    miti_parent_node = find_element<eng::Control>(*this, "MitiParentNode");
    answer_button = find_element<eng::Button>(*this, "AnswerButton");
    quick_mark_button = find_element<eng::Button>(*this, "QuickMarkButton");
    auto_cross_button = find_element<eng::Button>(*this, "AutoCrossButton");
    auto_cross_label = find_element<eng::Label>(*this, "AutoCrossLabel");
    quick_pass_button = find_element<eng::Button>(*this, "QuickPassButton");
    hint_button = find_element<eng::Button>(*this, "HintButton");
    hint_text = find_element<eng::Label>(*this, "HintText");
    undo_button = find_element<eng::Button>(*this, "UndoButton");
    redo_button = find_element<eng::Button>(*this, "RedoButton");
    previously_on_node = find_element<PreviouslyOnNode>(*this, "PreviouslyOnNode");
    duibai_node = find_element<DuibaiNode>(*this, "DuibaiNode");
    leave_confirm_node = find_element<LeaveConfirm>(*this, "LeaveConfirm");
    input_shield = find_element<eng::Control>(*this, "InputShield");
    // Looked up in two steps, so that only a Deng inside DengNode is taken and not another node of
    // the same name.
    if (eng::Node* deng_node = eng::find_by_name(*this, "DengNode"))
        deng = eng::find_by_name(*deng_node, "Deng");
    if (!deng) eng::log_warn("GameUi: 缺少元素 DengNode/Deng");
}

void GameUi::make_key_focus_frame() {
    if (key_focus_frame) return;
    key_focus_frame = make_child<FocusFrame>();
    key_focus_frame->hide();
    // Above the board and the buttons, below the panels that cover them.
    if (miti_parent_node && miti_parent_node->parent() == this)
        move_child(key_focus_frame, miti_parent_node->index_in_parent());
    panel_focus_frame = make_child<FocusFrame>();
    panel_focus_frame->set_name("PanelFocusFrame");
    panel_focus_frame->hide();
    panel_keys_ = PanelKeys(panel_focus_frame);
}

// Adds the offset to the positions as they are, so it must run once only: with an offset of 40, a
// button at y 20 moves to 60, and a second run would put it at 120 minus 20, that is 100.
void GameUi::adapt_safe_area() {
    const Services* s = services_of(*this);
    if (!s || !s->is_android() || !tree()) return;
    const eng::Vec2 offset = tree()->safe_area_offset();
    // The label's plate is its picture and goes with it.
    auto* level_plate = eng::find_by_name_as<eng::Control>(*this, "LevelPlate");
    // The casts give the braced list one element type, without which the loop could not deduce it
    // from buttons, labels and nodes.
    for (eng::Control* c :
         {static_cast<eng::Control*>(back_button), static_cast<eng::Control*>(level_num_text), level_plate,
          static_cast<eng::Control*>(card_node)})
        if (c) c->set_position(c->position() + offset);
}

void GameUi::connect_elements() {
    const eng::Lifetime& life = lifetime();
    if (back_button)
        back_button->pressed.connect_unique(
            life, [this] { _on_back_button_pressed(); }, "back");
    if (answer_button)
        answer_button->pressed.connect_unique(
            life, [this] { _on_answer_button_pressed(); }, "answer");
    if (quick_mark_button)
        quick_mark_button->pressed.connect_unique(
            life, [this] { _on_quick_mark_button_pressed(); }, "quick_mark");
    if (auto_cross_button)
        auto_cross_button->pressed.connect_unique(
            life, [this] { _on_auto_cross_button_pressed(); }, "auto_cross");
    if (quick_pass_button)
        quick_pass_button->pressed.connect_unique(
            life, [this] { _on_quick_pass_button_pressed(); }, "quick_pass");
    if (hint_button)
        hint_button->pressed.connect_unique(
            life, [this] { _on_hint_button_pressed(); }, "hint");
    if (undo_button)
        undo_button->pressed.connect_unique(
            life, [this] { _on_undo_button_pressed(); }, "undo");
    if (redo_button)
        redo_button->pressed.connect_unique(
            life, [this] { _on_redo_button_pressed(); }, "redo");
    if (card_node)
        card_node->cards_sent_finished.connect_unique(
            life, [this] { _on_cards_sent_finished(); }, "cards_sent_finished");
    if (grid_node) {
        grid_node->clue_selected.connect_unique(
            life, [this](CLUE_TYPE t, int id) { _on_clue_selected(static_cast<int>(t), id); },
            "clue_selected");
        grid_node->play_last_grid_pre_result_animation.connect_unique(
            life, [this] { _on_play_last_grid_pre_result_animation(); },
            "play_last_grid_pre_result_animation");
        // The explanation was about the marks as they stood.
        grid_node->marks_changed.connect_unique(
            life, [this] { hide_hint_text(); }, "marks_changed");
    }
    if (zhengju_node)
        zhengju_node->show_miti_signal.connect_unique(
            life, [this] { _on_show_miti_signal(); }, "show_miti_signal");
    if (previously_on_node)
        previously_on_node->confirm_button_clicked.connect_unique(
            life, [this] { _on_previously_on_confirm(); }, "confirm_button_clicked");
    if (duibai_node)
        duibai_node->duibai_finished.connect_unique(
            life, [this] { _on_duibai_finished(); }, "duibai_finished");
    // The shield lifts once the panel that waits for the player's press is fully in.
    if (previously_on_node && previously_on_node->ui_animation_components)
        previously_on_node->ui_animation_components->show_animation_finished.connect(
            life, [this] { set_input_shield(false); });
    if (leave_confirm_node) {
        leave_confirm_node->confirmed.connect_unique(
            life, [this] { _on_leave_confirmed(); }, "leave_confirmed");
        leave_confirm_node->cancelled.connect_unique(
            life, [this] { _on_leave_cancelled(); }, "leave_cancelled");
    }
    if (win_node) {
        win_node->next_level_signal.connect_unique(
            life, [this] { _on_win_next_level(); }, "next_level_signal");
        win_node->home_signal.connect_unique(
            life, [this] { _on_win_home(); }, "home_signal");
    }
    if (lose_node) {
        lose_node->ad_retry_signal.connect_unique(
            life, [this] { _on_lose_ad_retry(); }, "ad_retry_signal");
        lose_node->retry_signal.connect_unique(
            life, [this] { _on_lose_retry(); }, "retry_signal");
    }
    // These two signals belong to the ad service, not to a child of this screen, and serve several
    // kinds of ad. The handlers sort them by the context string, and the lifetime binds the
    // connections to this screen.
    if (Services* s = services_of(*this); s && s->ads) {
        s->ads->ad_reward_verify.connect_unique(
            life, [this](const std::string& context) { _on_ad_reward_verify(context); }, "ad_reward_verify");
        s->ads->ad_get_fail.connect_unique(
            life, [this](const std::string& context) { _on_ad_get_fail(context); }, "ad_get_fail");
    }
}

void GameUi::sync_quick_mark_button() {
    // The mode outlives the screen, so the toggle shows it from the start.
    const Services* s = services_of(*this);
    if (!quick_mark_button || !s || !s->level) return;
    if (!quick_mark_button->is_toggle_mode()) quick_mark_button->set_toggle_mode(true);
    // Shows the state without raising pressed. The pressed handler switches the mode, so a normal
    // press from here would flip the very value being shown.
    quick_mark_button->set_pressed_no_signal(s->level->get_is_quick_mark());
}

void GameUi::sync_auto_cross_button() {
    const Services* s = services_of(*this);
    if (!auto_cross_button || !s || !s->level) return;
    if (!auto_cross_button->is_toggle_mode()) auto_cross_button->set_toggle_mode(true);
    auto_cross_button->set_pressed_no_signal(s->level->get_is_auto_cross());
    // Like the hint: the tutorial teaches crossing out by hand, so the switch comes after it.
    const bool tutorial_over = !s->guide || s->guide->get_is_new_user_tutorial();
    auto_cross_button->set_visible(tutorial_over);
    if (auto_cross_label) auto_cross_label->set_visible(tutorial_over);
}

void GameUi::sync_hint_button() {
    // The tutorial's steps stay as they are: the hint appears once it is over.
    const Services* s = services_of(*this);
    if (hint_button) hint_button->set_visible(!s || !s->guide || s->guide->get_is_new_user_tutorial());
}

void GameUi::start_deng_animation() {
    // The skeletal figure's set_animation(track, name, loop); a figure without it stays still.
    if (deng && deng->has_method("set_animation"))
        deng->call_method("set_animation", {0, std::string(DENG_ANIMATION), true});
}

// --- popup queue ---

void GameUi::show_popup(eng::Node* panel, const char* what) {
    Services* s = services_of(*this);
    // A missing panel is logged under the label in `what`, and the popup service is not asked for
    // anything.
    if (!panel) {
        eng::log_error(std::string("GameUi: 没有") + what + "，无法显示");
        return;
    }
    if (s && s->popup) s->popup->show_popup(panel);
}

void GameUi::hide_current_popup() {
    if (Services* s = services_of(*this); s && s->popup) s->popup->hide_current_popup();
}

// The guard of the panel handlers: a press counts only while its panel is the current popup. A
// null panel gives false, so an element the layout lacks can never pass for the one on show.
bool GameUi::is_current_popup(const eng::Node* panel) const {
    const Services* s = services_of(*this);
    if (!panel || !s || !s->popup || !s->popup->current_popup) return false;
    return s->popup->current_popup->is_alive() && s->popup->current_popup->popup_node == panel;
}

// --- operations of the phase machine ---

void GameUi::set_input_shield(bool on, double seconds) {
    if (!input_shield) return;
    input_shield->set_visible(on);
    if (!on) return;
    // Each switch-on gets its own number, and the timer acts only if its number is still the
    // latest. If number 5 is followed by number 6, the timer of 5 finds 6 and leaves the newer
    // shield up. An early switch-off needs no number, as the timer then merely hides what is
    // hidden.
    const uint64_t generation = ++shield_generation_;
    after(seconds, [this, generation] {
        if (generation == shield_generation_) set_input_shield(false);
    });
}

// Rebuilds the screen for one play and is called each time Game enters NOT_STARTED, so every step
// must also work on a used screen. Game goes on only when the card row reports
// cards_sent_finished.
void GameUi::init_game_ui() {
    Services* s = services_of(*this);
    LevelManager* level = s ? s->level : nullptr;
    // Taps that made this play (retry, next case) must not reach its first panels.
    set_input_shield(true, INPUT_SHIELD_MAX_SECONDS);
    if (card_node) {
        // A slide of the previous play must not drag the row back in.
        if (card_slide_) card_slide_->kill();
        card_slide_.reset();
        card_node->set_position(card_node_position + offset_position);
    }
    set_level_num_text(level ? level->get_current_level_index() : 0);
    if (zhengju_node) zhengju_node->init_zhengju_text_list();
    if (grid_node) grid_node->init_grid_node();
    if (card_node && level) {
        // A fresh record, so nothing the row does reaches the level manager's own.
        const LevelData record = LevelData::from_dict(level->get_current_level());
        card_node->init_paidui(record);
    }
    // The old puzzle goes before the new one is loaded. load_miti_resources has several early
    // returns, and after any of them miti_node must be null and not still point to the last case's
    // puzzle.
    clear_miti_resources();
    load_miti_resources();
    sync_auto_cross_button();
    sync_hint_button();
    hide_hint_text();
}

// Slides the row from its waiting place to the recorded resting place. A slide still running is
// killed first, since two tweens on the same position would work against each other.
void GameUi::move_card_node_to_initial_position() {
    if (!card_node) return;
    if (card_slide_) card_slide_->kill();
    card_slide_ = create_tween();
    card_slide_->tween_property(card_node, "position", card_node_position, CARD_SLIDE_SECONDS)
        .set_trans(eng::Trans::SINE)
        .set_ease(eng::Ease::OUT);
}

void GameUi::hide_answer_button() {
    if (answer_button) answer_button->hide();
    eng::log_info("!!!!!!!!隐藏答案按钮!!!!!!!!");
}

void GameUi::show_answer_button() {
    if (answer_button) answer_button->show();
    eng::log_info("!!!!!!!!显示答案按钮!!!!!!!!");
}

void GameUi::set_can_input(bool new_can_input) {
    if (grid_node) grid_node->set_can_input(new_can_input);
}

bool GameUi::is_fill_complete_grid() const {
    // A missing board counts as not filled, so Game gives its tip and returns to play instead of
    // judging.
    return grid_node && grid_node->is_player_fill_complete_grid();
}

// Returns a pointer into the answer service's own data, to be read on the spot and not kept. Null
// means that a service is missing or the answer table has no row for this case; `caller` is only
// the prefix of the log line.
const std::vector<std::vector<int>>* GameUi::current_answer_list(const char* caller) {
    Services* s = services_of(*this);
    if (!s || !s->level || !s->answer) {
        eng::log_error(std::string(caller) + "：没有答案服务");
        return nullptr;
    }
    const int answer_id = s->level->get_current_level_answer_id();
    const AnswerManager::AnswerData* answer = s->answer->get_answer_data_by_answer_id(answer_id);
    if (!answer) {
        eng::log_error(std::string(caller) + "：答案表中没有答案id " + std::to_string(answer_id) + " 的答案");
        return nullptr;
    }
    return &answer->answer_list;
}

bool GameUi::check_answer_list() {
    const std::vector<std::vector<int>>* answer = current_answer_list("判断结果");
    // Without an answer there is nothing the board could equal: the case is judged wrong.
    if (!answer) return false;
    eng::log_info("答案列表：" + board_rules::matrix_to_string(*answer));
    // The answer is logged before the board is compared, so the log holds the expected matrix even
    // when the verdict is wrong.
    if (!grid_node) return false;
    return play_core::matches(grid_node->board(), *answer);
}

void GameUi::show_previously_on_node() {
    eng::log_info("显示前情提要界面");
    if (previously_on_node) {
        Services* s = services_of(*this);
        // The text is set before the panel is queued, so it does not open with the text of the
        // previous case. Without a level manager it is emptied.
        previously_on_node->set_previously_on_text(s && s->level ? s->level->get_current_level_previously_on()
                                                                 : std::string());
    }
    show_popup(previously_on_node, "前情提要界面");
}

void GameUi::show_duibai_node() {
    show_popup(duibai_node, "对白界面");
}

void GameUi::show_win_node(const std::optional<play_core::SolveStep>& verdict) {
    // The verdict is handed over before the panel opens. When there is none, the panel is still
    // shown, so the player can go on.
    if (win_node && verdict) win_node->set_verdict(*verdict);
    show_popup(win_node, "胜利界面");
}

void GameUi::show_lose_node() {
    show_popup(lose_node, "失败界面");
}

void GameUi::play_pre_result_animation() {
    if (grid_node) grid_node->play_pre_result_animation();
}

// Walks the tutorial's step table and pairs each step's key with the element it points at. The
// pointers are read at the time of the call, so the board has to be built by then.
void GameUi::register_guide_target() {
    Services* s = services_of(*this);
    if (!s || !s->guide) return;
    for (const TutorialStep& t : TUTORIAL_STEPS) {
        eng::Control* target = nullptr;
        switch (t.target) {
            case TutorialTarget::CARD_ROW:
                target = card_node;
                break;
            case TutorialTarget::ZHENGJU_BG:
                target = zhengju_background_node;
                break;
            case TutorialTarget::BOARD:
                target = grid_node;
                break;
            case TutorialTarget::QUICK_MARK:
                target = quick_mark_button;
                break;
            case TutorialTarget::AVATAR_1:
                target = grid_node ? grid_node->guide_avatar_1 : nullptr;
                break;
            case TutorialTarget::AVATAR_2:
                target = grid_node ? grid_node->guide_avatar_2 : nullptr;
                break;
            case TutorialTarget::GRID:
                // The grid number comes from the step itself, so one target kind serves several
                // steps that point at different cells.
                target = grid_node ? grid_node->guide_grid(t.grid_number) : nullptr;
                break;
        }
        // A target that this board lacks is registered as none; the service refuses to show it.
        s->guide->register_target(t.key, target);
    }
}

void GameUi::unregister_all_guide_target() {
    Services* s = services_of(*this);
    if (!s || !s->guide) return;
    // Uses the same table as the registration, so the keys taken away are exactly those that were
    // registered.
    for (const TutorialStep& t : TUTORIAL_STEPS) s->guide->unregister_target(t.key);
}

// --- further operations ---

void GameUi::set_level_num_text(int level_num) {
    if (level_num_text) level_num_text->set_text("关卡" + std::to_string(level_num));
}

// The kind only decides whether there is a path; the name itself comes from the case. Case 7 gives
// the prefix followed by 7, and a case without a puzzle gives an empty path, which stops the
// loading.
std::string GameUi::miti_resources_path(int level_index, PuzzleKind kind) const {
    if (kind == PuzzleKind::NONE) return {};
    return miti_resources_path_prefix + std::to_string(level_index);
}

void GameUi::clear_miti_resources() {
    if (!miti_node) return;
    MitiPopupBase* old = miti_node;
    // The member is cleared before the popup is let go, so a late ad reward or a request to show
    // the puzzle finds null and not a node about to be freed.
    miti_node = nullptr;
    // Freed at the end of the frame (it may be in the middle of an event); its events die with it.
    old->hide();
    old->queue_free();
}

// Loads the current case's puzzle, if it has one. Each early return leaves miti_node null, which
// the users of the puzzle treat as a case without one.
void GameUi::load_miti_resources() {
    const Services* s = services_of(*this);
    if (!s || !s->level) return;
    const int index = s->level->get_current_level_index();
    // Only cases from 1 to the maximum have records to read: with 30 cases, 0 and 31 both end
    // here.
    if (index < 1 || index > s->level->get_max_level_index()) return;
    const PuzzleKind kind = s->level->get_current_level_data().miti_kind;
    const std::string path = miti_resources_path(index, kind);
    if (path.empty()) return;
    // A missing layout logs its own line; the case plays on without its puzzle.
    std::unique_ptr<MitiPopupBase> owned = eng::instantiate_layout_as<MitiPopupBase>(
        path, [&path](const eng::Node&) { eng::log_error("GameUi: " + path + " 不是谜题弹窗"); });
    if (!owned) return;
    // The layout is found by case number alone, so its kind is checked against the case record. On
    // a mismatch the unique_ptr frees the popup on return, before it ever joins the tree.
    if (owned->kind() != kind) {
        eng::log_error("GameUi: " + path + " 的谜题不是本关的 " + std::string(puzzle_kind_name(kind)) +
                       "，本关没有谜题");
        return;
    }
    eng::Node* parent =
        miti_parent_node ? static_cast<eng::Node*>(miti_parent_node) : static_cast<eng::Node*>(this);
    // Ownership passes to the parent node here, and miti_node only borrows the pointer. The cast
    // back is valid because the node was created as a MitiPopupBase just above.
    miti_node = static_cast<MitiPopupBase*>(parent->add_child(std::move(owned)));
    const eng::Lifetime& life = lifetime();
    miti_node->miti_finished.connect_unique(
        life, [this] { _on_miti_finished(); }, "miti_finished");
    miti_node->close_button_pressed.connect_unique(
        life, [this] { _on_miti_close_button_pressed(); }, "close_button_pressed");
}

void GameUi::show_miti_node() {
    if (!miti_node) {
        eng::log_info("谜题节点为空，无法显示");
        return;
    }
    // A child of a hidden parent would stay invisible, so the parent is shown before the popup is
    // queued.
    if (miti_parent_node) miti_parent_node->show();
    show_popup(miti_node, "谜题弹窗");
}

void GameUi::hide_miti_node() {
    hide_current_popup();
}

// --- handlers ---

void GameUi::_on_answer_button_pressed() {
    // The hint goes away on the press itself. Whether the press counts as a submission is decided
    // by Game, which accepts it only in PLAYING.
    hide_hint_text();
    answer_button_clicked.emit();
}

// Tells whether leaving now would throw work away. On the win and lose panels the verdict is
// already given, so it is false there. Otherwise one filled cell or one pencil mark is enough: a
// board of zeros with a single mark gives true.
bool GameUi::leaving_loses_marks() const {
    if (!grid_node || is_current_popup(win_node) || is_current_popup(lose_node)) return false;
    const play_core::BoardState& board = grid_node->board();
    for (const auto& row : board.player)
        for (int v : row)
            if (v != 0) return true;
    // Pencil marks are reasoning too.
    for (const auto& row : board.quick_marks)
        for (QuickMarkState q : row)
            if (q != QuickMarkState::NONE) return true;
    return false;
}

void GameUi::_on_back_button_pressed() {
    // Set by leave_case, this ignores further presses while the switch to the main screen is under
    // way.
    if (leaving_) return;
    // Back again while asked means: stay.
    if (is_current_popup(leave_confirm_node)) {
        _on_leave_cancelled();
        return;
    }
    // The question is asked only if its panel exists and there are marks to lose; otherwise the
    // screen is left at once.
    if (leave_confirm_node && leaving_loses_marks()) {
        eng::log_info("本案已有推理，离开前确认");
        // Above a puzzle popup that may be open; the player opens it again after staying.
        if (Services* s = services_of(*this); s && s->popup)
            s->popup->show_popup(leave_confirm_node, PopupPriority::HIGH);
        return;
    }
    leave_case();
}

void GameUi::leave_case() {
    // Nothing is saved and no counter changes.
    leaving_ = true;
    if (Services* s = services_of(*this); s && s->scene) s->scene->switch_to_scene_type(Scene_Type::MAIN);
}

void GameUi::_on_leave_confirmed() {
    // A second press while the panel is closing finds another popup or none, and must not close
    // that or start leaving again.
    if (!is_current_popup(leave_confirm_node)) return;
    hide_current_popup();
    leave_case();
}

void GameUi::_on_leave_cancelled() {
    if (!is_current_popup(leave_confirm_node)) return;
    hide_current_popup();
}

void GameUi::_on_quick_mark_button_pressed() {
    eng::log_info("快速标记按钮点击事件");
    Services* s = services_of(*this);
    if (!s) return;
    // During the tutorial, pressing this button is one of the steps. Hiding the guide is what the
    // tutorial waits for before it shows the next one.
    if (s->guide && !s->guide->get_is_new_user_tutorial()) s->guide->hide_guide();
    if (s->level) s->level->switch_is_quick_mark();
    // The button is set from the level manager's value after the switch, so what it shows cannot
    // drift from the mode in force.
    sync_quick_mark_button();
}

void GameUi::_on_auto_cross_button_pressed() {
    eng::log_info("自动划除按钮点击事件");
    Services* s = services_of(*this);
    if (!s || !s->level) return;
    s->level->switch_is_auto_cross();
    // The sync reads the mode back after the switch, and the log line below does the same, so both
    // show what the level manager holds.
    sync_auto_cross_button();
    eng::log_info(std::string("自动划除：") + (s->level->get_is_auto_cross() ? "开" : "关"));
    // A switch of the player's, kept like the sound switches.
    if (s->save) s->save->save_game();
}

void GameUi::_on_quick_pass_button_pressed() {
    eng::log_info("快速通关按钮点击事件");
    const std::vector<std::vector<int>>* answer = current_answer_list("快速通关");
    if (!answer || !grid_node) return;
    // Fills the board with the answer but does not submit it; the answer button still has to be
    // pressed, and the usual check follows.
    grid_node->set_player_grid_array(*answer);
}

// Looks for a hint first and pays for it after. On Android the hint is shown when the ad's reward
// comes back with CONTEXT_HINT; on other platforms it is shown at once.
void GameUi::_on_hint_button_pressed() {
    eng::log_info("推理提示按钮点击事件");
    // Nothing to pay for when there is nothing to show: the toast says so at once.
    if (!toast_unless_cell(current_hint())) return;
    Services* s = services_of(*this);
    if (s && s->is_android()) {
        // Paid by a reward; show_hint follows its verification.
        if (s->ads) s->ads->show_ads(CONTEXT_HINT);
        return;
    }
    show_hint();
}

void GameUi::_on_undo_button_pressed() {
    if (grid_node) grid_node->undo();
}

void GameUi::_on_redo_button_pressed() {
    if (grid_node) grid_node->redo();
}

// Builds a mask in which bit k tells whether evidence page k may be used for hints. With three
// pages and the second one locked, bit 1 is cleared and bits 0 and 2 stay set. Bits beyond the
// last page stay set as well, and so does the whole mask when there is no evidence node.
uint64_t GameUi::readable_pages() const {
    uint64_t pages = ~uint64_t{0};
    if (!zhengju_node) return pages;
    const auto& kinds = zhengju_node->zhengju_text_list_id;
    // The limit of 64 matches the width of the mask; shifting by 64 or more is undefined.
    for (size_t k = 0; k < kinds.size() && k < 64; ++k) {
        const bool locked =
            (kinds[k] == static_cast<int>(ZhengjuKind::EXTRA_TIP) && !zhengju_node->is_tip_unlocked) ||
            (kinds[k] == static_cast<int>(ZhengjuKind::MITI) && !zhengju_node->is_miti_completed);
        if (locked) pages &= ~(uint64_t{1} << k);
    }
    return pages;
}

CaseHint::Hint GameUi::current_hint() {
    Services* s = services_of(*this);
    if (!s || !s->level || !grid_node) return {};
    const int index = s->level->get_current_level_index();
    // The evidence is loaded only when the case changes, so repeated hints reuse it and the
    // warning about unusable evidence appears once per load. The board and the readable pages are
    // read afresh on each call.
    if (index != hint_case_) {
        hint_case_ = index;
        hint_.load(s->level->get_current_level());
        if (!hint_.usable()) eng::log_warn("推理提示：本案的证据没有可用的推理逻辑（" + hint_.error() + "）");
    }
    return hint_.hint(grid_node->board().player, readable_pages());
}

// Splits a hint that points at a cell from one that only has something to say. The second kind
// goes out as a toast, or silently if its text is empty, and false tells the caller to stop.
bool GameUi::toast_unless_cell(const CaseHint::Hint& hint) {
    if (hint.has_cell()) return true;
    if (Services* s = services_of(*this); s && s->tips && !hint.text.empty()) s->tips->show_tips(hint.text);
    return false;
}

void GameUi::show_hint() {
    // Worked out again and not carried over from the button press, because on Android an ad lies
    // between the two and the board may have changed.
    const CaseHint::Hint hint = current_hint();
    if (!toast_unless_cell(hint)) return;
    eng::log_info(hint.log_line);
    grid_node->pulse_cell(hint.cell);
    if (hint_text) {
        hint_text->set_text(hint.text);
        hint_text->show();
    }
}

void GameUi::hide_hint_text() {
    if (hint_text) hint_text->hide();
}

void GameUi::_on_cards_sent_finished() {
    eng::log_info("卡片发牌完成");
    // Passes the end of the deal on to Game, which acts on it only in NOT_STARTED and ignores it
    // in other phases.
    ui_initialized.emit();
}

void GameUi::_on_clue_selected(int clue_type, int clue_id) {
    eng::log_info("线索点击事件，线索类型：" + std::to_string(clue_type) + "，线索id：" +
                  std::to_string(clue_id));
    // Brings the card of the clue picked on the board into view in the card row. The type arrives
    // as a plain number for the log and is turned back here.
    if (card_node) card_node->scroll_container_to_position(static_cast<CLUE_TYPE>(clue_type), clue_id);
}

void GameUi::_on_play_last_grid_pre_result_animation() {
    eng::log_info("播放最后一个格子结算前置动画信号");
    // The last cell of the wave has started; Game now waits a moment before it judges, and ignores
    // repeats of this signal.
    playing_pre_result.emit();
}

void GameUi::_on_show_miti_signal() {
    eng::log_info("展示谜题信号");
    show_miti_node();
}

void GameUi::_on_previously_on_confirm() {
    // A second press while the panel plays its hide animation would close the dialogue box.
    if (!is_current_popup(previously_on_node)) return;
    // A second tap of a double tap would advance the dialogue box coming in.
    set_input_shield(true, DIALOGUE_SHIELD_SECONDS);
    // Closed before the signal, because Game's handler queues the dialogue box. In the other
    // order, hide_current_popup could close the box that has just been asked for.
    hide_current_popup();
    start_initializing.emit();
}

void GameUi::_on_duibai_finished() {
    eng::log_info("对白完成");
    // Only the dialogue that is really on show may end the phase. Closing it comes before the
    // signal, as Game enters PLAYING from there and that hands the board to the player.
    if (!is_current_popup(duibai_node)) return;
    hide_current_popup();
    converse_finished.emit();
}

void GameUi::_on_win_next_level() {
    eng::log_info("下一关信号");
    // A double press would otherwise run this twice; the second time the win panel is no longer
    // current, so nothing is closed or raised.
    if (!is_current_popup(win_node)) return;
    hide_current_popup();
    next_level_signal.emit();
}

void GameUi::_on_win_home() {
    eng::log_info("主界面信号");
    hide_current_popup();
    if (Services* s = services_of(*this); s && s->scene) s->scene->switch_to_scene_type(Scene_Type::MAIN);
}

void GameUi::_on_lose_ad_retry() {
    eng::log_info("广告重试信号");
    if (!is_current_popup(lose_node)) return;
    hide_current_popup();
    // This retry was paid for with an ad, so Game starts the case again without the deduction.
    reset_game_phase_without_star_level.emit();
}

void GameUi::_on_lose_retry() {
    eng::log_info("重试信号");
    if (!is_current_popup(lose_node)) return;
    hide_current_popup();
    // The plain retry: Game takes the deduction, saves it and then starts the case again.
    reset_game_phase.emit();
}

void GameUi::_on_miti_finished() {
    eng::log_info("谜题完成");
    // The evidence is told first that the puzzle is solved. Closing the popup by its own button
    // skips this step, and the puzzle stays open to be tried again.
    if (zhengju_node) zhengju_node->set_miti_completed();
    hide_miti_node();
}

void GameUi::_on_miti_close_button_pressed() {
    eng::log_info("关闭谜题信号");
    hide_miti_node();
}

// One signal serves all rewarded ads, so the context picks what the player gets; an unknown
// context only leaves a log line. The targets are tested because the puzzle, for one, may have
// been cleared since the ad was asked for.
void GameUi::_on_ad_reward_verify(const std::string& context) {
    eng::log_info("广告成功信号");
    if (context == CONTEXT_AD_RETRY) {
        if (lose_node) lose_node->lose_ad_retry_finished();
    } else if (context == CONTEXT_MITI_QUICK) {
        if (miti_node) miti_node->quick_complete();
    } else if (context == CONTEXT_TIPS_UNLOCK) {
        if (zhengju_node) zhengju_node->show_tips_evidence();
    } else if (context == CONTEXT_HINT) {
        show_hint();
    }
}

void GameUi::_on_ad_get_fail(const std::string& context) {
    // The puzzle gets its ad button back so that the player can ask again. The other contexts need
    // nothing restored here and share the toast below.
    if (context == CONTEXT_MITI_QUICK && miti_node) miti_node->show_ad_button();
    eng::log_info("广告获取失败信号");
    if (Services* s = services_of(*this); s && s->tips) s->tips->show_tips(AD_FAIL_TIPS);
}

// Built once, on the first call, and shared afterwards. It lists the operations that can be called
// by name; each lambda just forwards to the method of the same name.
const eng::ClassInfo& GameUi::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<GameUi>("GameUi", &eng::Control::static_class_info())
            .method("init_game_ui", [](GameUi& self) { self.init_game_ui(); })
            .method("show_miti_node", [](GameUi& self) { self.show_miti_node(); })
            .method("hide_miti_node", [](GameUi& self) { self.hide_miti_node(); })
            .method("show_hint", [](GameUi& self) { self.show_hint(); })
            .method("register_guide_target", [](GameUi& self) { self.register_guide_target(); })
            .method("unregister_all_guide_target", [](GameUi& self) { self.unregister_all_guide_target(); })
            .build();
    return info;
}

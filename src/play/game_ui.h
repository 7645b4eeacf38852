#pragma once
// The game screen controller: owns the screen's fixed elements and hosts every panel of a case
// (board, card row, evidence browser, previously-on panel, dialogue box, puzzle popup, win and
// lose screens). It turns the panels' events into its own eight events, which drive the phase
// machine (Game), offers the operations the phase machine calls, judges a submitted board, acts
// on reward outcomes for the whole screen and registers the tutorial's targets.
// Every modal panel is opened and closed through the popup queue with its defaults.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/puzzle_kind.h"
#include "engine/control.h"
#include "engine/math.h"
#include "engine/signal.h"
#include "engine/tween.h"
#include "play/core/key_focus.h"
#include "play/core/progress.h"
#include "play/hint.h"
#include "play/panel_keys.h"

namespace eng {
class Button;
class Label;
class TextureRect;
}  // namespace eng
class CardNode;
class DuibaiNode;
class FocusFrame;
class GridNode;
class LeaveConfirm;
class Lose;
class MitiPopupBase;
class PreviouslyOnNode;
class Win;
class ZhengjuNode;

class GameUi : public eng::Control {
public:
    static constexpr double CARD_SLIDE_SECONDS = 1.0;
    static constexpr const char* CONTEXT_AD_RETRY = "免扣除重试";
    static constexpr const char* CONTEXT_MITI_QUICK = "谜题快速完成";
    static constexpr const char* CONTEXT_TIPS_UNLOCK = "主界面线索解锁";
    static constexpr const char* CONTEXT_HINT = "推理提示";
    static constexpr const char* AD_FAIL_TIPS = "广告没准备好";
    static constexpr const char* DENG_ANIMATION = "animation";
    // Presses are swallowed from a new play's start until its first panel is fully in (this
    // bound lifts the shield should the panel never report), and briefly after its confirm.
    static constexpr double INPUT_SHIELD_MAX_SECONDS = 3.0;
    static constexpr double DIALOGUE_SHIELD_SECONDS = 0.3;

    GameUi() : eng::Control("GameUi") {}
    ENG_CLASS_INFO()

    // --- called by the phase machine ---
    void init_game_ui();
    void move_card_node_to_initial_position();
    void hide_answer_button();
    void show_answer_button();
    void set_can_input(bool new_can_input);
    bool is_fill_complete_grid() const;
    // The verdict: the player matrix equals the case's answer (same rows, same entries, in order).
    // A case whose answer is missing from the table is judged wrong, with one error line.
    bool check_answer_list();
    void show_previously_on_node();
    void show_duibai_node();
    // After a correct verdict, the win screen draws that verdict's progress step.
    void show_win_node(const std::optional<play_core::SolveStep>& verdict = std::nullopt);
    void show_lose_node();
    void play_pre_result_animation();
    void register_guide_target();
    void unregister_all_guide_target();

    // --- further operations ---
    // "关卡" + the number in decimal.
    void set_level_num_text(int level_num);
    void clear_miti_resources();
    void load_miti_resources();
    void show_miti_node();
    void hide_miti_node();
    // The layout path of a case's puzzle popup ("Scenes/miti/miti_6"); empty for a case whose
    // record names no puzzle kind.
    std::string miti_resources_path(int level_index, PuzzleKind kind) const;

    // --- handlers ---
    void _on_answer_button_pressed();
    void _on_back_button_pressed();
    void _on_leave_confirmed();
    void _on_leave_cancelled();
    void _on_quick_mark_button_pressed();
    void _on_auto_cross_button_pressed();
    void _on_quick_pass_button_pressed();
    void _on_hint_button_pressed();
    void _on_undo_button_pressed();
    void _on_redo_button_pressed();
    // The next step for the board as it stands: its log line, the pulse and the explanation;
    // a toast when there is none to give.
    void show_hint();
    // The explanation stays while the board's marks stand as it explained them.
    void hide_hint_text();
    void _on_cards_sent_finished();
    void _on_clue_selected(int clue_type, int clue_id);
    void _on_play_last_grid_pre_result_animation();
    void _on_show_miti_signal();
    void _on_previously_on_confirm();
    void _on_duibai_finished();
    void _on_win_next_level();
    void _on_win_home();
    void _on_lose_ad_retry();
    void _on_lose_retry();
    void _on_miti_finished();
    void _on_miti_close_button_pressed();
    void _on_ad_reward_verify(const std::string& context);
    void _on_ad_get_fail(const std::string& context);

    // --- elements, found by name when the screen is set up ---
    eng::Button* back_button = nullptr;
    eng::Label* level_num_text = nullptr;
    GridNode* grid_node = nullptr;
    CardNode* card_node = nullptr;
    ZhengjuNode* zhengju_node = nullptr;
    eng::TextureRect* zhengju_background_node = nullptr;
    Win* win_node = nullptr;
    Lose* lose_node = nullptr;
    eng::Control* miti_parent_node = nullptr;
    eng::Button* answer_button = nullptr;
    eng::Button* quick_mark_button = nullptr;
    eng::Button* auto_cross_button = nullptr;
    eng::Label* auto_cross_label = nullptr;
    eng::Button* quick_pass_button = nullptr;
    eng::Button* hint_button = nullptr;
    eng::Button* undo_button = nullptr;
    eng::Button* redo_button = nullptr;
    eng::Label* hint_text = nullptr;
    PreviouslyOnNode* previously_on_node = nullptr;
    eng::Node* deng = nullptr;
    DuibaiNode* duibai_node = nullptr;
    LeaveConfirm* leave_confirm_node = nullptr;
    eng::Control* input_shield = nullptr;
    // Drawn round the element the keyboard focus is on; made by the screen, under the popups.
    FocusFrame* key_focus_frame = nullptr;
    // The focus on the panel over the board; above every panel.
    FocusFrame* panel_focus_frame = nullptr;

    eng::Vec2 card_node_position;
    eng::Vec2 offset_position{-2000.0f, 0.0f};
    MitiPopupBase* miti_node = nullptr;
    std::string miti_resources_path_prefix = "Scenes/miti/miti_";

    eng::Signal<> ui_initialized;
    eng::Signal<> start_initializing;
    eng::Signal<> converse_finished;
    eng::Signal<> answer_button_clicked;
    eng::Signal<> playing_pre_result;
    eng::Signal<> reset_game_phase;
    eng::Signal<> reset_game_phase_without_star_level;
    eng::Signal<> next_level_signal;

    bool is_card_node_sliding() const { return card_slide_ && card_slide_->is_valid(); }
    // Whether leaving now would wipe marks the player made: a mark on the board while no result
    // screen is up (after a verdict the board is settled, or cleared by the retry anyway).
    bool leaving_loses_marks() const;

    // Keyboard play: the group the focus is in, whether it shows (only once a key was used, and
    // not after a tap or a click), and the element it is on (nullptr when none).
    play_core::FocusGroup key_focus_group() const { return focus_group_; }
    bool is_key_focus_shown() const { return key_focus_shown_; }
    eng::Control* key_focus_control() const;

    void ready() override;
    void process(double dt) override;
    // Escape and the Android back key do what the back button does.
    void input(eng::InputEvent& event) override;

private:
    void find_elements();
    void make_key_focus_frame();
    void adapt_safe_area();
    void connect_elements();
    void sync_quick_mark_button();
    void sync_auto_cross_button();
    void sync_hint_button();
    // Keys of a desktop keyboard; true when the key was one of the board's.
    bool handle_board_key(const eng::InputEvent& event);
    // Arrows, Tab / Shift+Tab, Space and Enter; true when the key was one of them.
    bool handle_focus_key(const std::string& key, bool shift);
    // The buttons of a group that can take a press now, in reading order.
    std::vector<eng::Button*> focus_buttons(play_core::FocusGroup group) const;
    // Keys and the frame stay out of the way of the tutorial, of any panel and of a reward request.
    bool keyboard_free() const;
    // The panel over the board when keys may reach it (not under the tutorial, a reward request
    // or the input shield), else nullptr.
    eng::Node* keyed_panel() const;
    // Neither the tutorial, a reward request nor the input shield holds the keys.
    bool keys_reach_screen() const;
    void place_key_focus_frame();
    // The pages the player can read: a locked extra hint or an unsolved puzzle is not cited.
    uint64_t readable_pages() const;
    // The hint for the board as it stands; the case's logic is read once per case, and a case
    // without usable logic warns once.
    CaseHint::Hint current_hint();
    // A hint without a cell is a toast; true when it had one.
    bool toast_unless_cell(const CaseHint::Hint& hint);
    void start_deng_animation();
    void show_popup(eng::Node* panel, const char* what);
    void hide_current_popup();
    // A panel's "done" event acts only while that panel is the one on top of the queue.
    bool is_current_popup(const eng::Node* panel) const;
    // The current case's answer rows, or nullptr after one error line.
    const std::vector<std::vector<int>>* current_answer_list(const char* caller);
    void leave_case();
    void set_input_shield(bool on, double seconds = 0.0);

    uint64_t shield_generation_ = 0;
    bool leaving_ = false;
    bool key_focus_shown_ = false;
    play_core::FocusGroup focus_group_ = play_core::FocusGroup::BOARD;
    // Where the focus is in each group of buttons (the board keeps its own). Only compared
    // against the group's live buttons, never followed on its own.
    std::array<eng::Button*, 3> focused_buttons_{};
    PanelKeys panel_keys_{nullptr};
    eng::Button*& focused_button() { return focused_buttons_[static_cast<size_t>(focus_group_)]; }
    CaseHint hint_;
    int hint_case_ = -1;  // the case hint_ was read for

    eng::TweenRef card_slide_;
};

#pragma once
// The frame common to the five puzzle popups (a case names its kind in the case list): the
// content area with the kind's board, a close button, a finished button shown once the board is solved, and a
// reward button that solves the board (at once off Android, after a rewarded advertisement on Android). The
// game screen shows and hides it through the popup queue, listens to miti_finished and close_button_pressed,
// and routes the reward outcome to quick_complete / show_ad_button.
//
// Every kind keeps the contract: a fresh board at every showing, one press sound per accepted
// move, moves after solving ignored, quick complete idempotent, and content_finished raised once
// the board is solved.

#include "data/puzzle_kind.h"
#include "engine/random.h"
#include "engine/signal.h"
#include "widgets/animated_panel.h"

namespace eng {
class Button;
}

class MitiPopupBase : public AnimatedPanel {
public:
    static constexpr const char* QUICK_COMPLETE_CONTEXT = "谜题快速完成";
    static constexpr const char* PRESS_SOUND = "UIPress";

    // Created (hidden), shown with a fresh board, solved (finished button up, close button gone),
    // finished (the player pressed the finished button). Closing unsolved goes back to CREATED.
    enum class State { CREATED, SHOWN, SOLVED, FINISHED };

    MitiPopupBase() : AnimatedPanel("MitiPopupBase") {}
    ENG_CLASS_INFO()

    // The frame's showing: visible, close button shown, show animation. Kinds reset and scramble
    // their board first, then call this.
    void show_node() override;
    // Solves the board at once; the frame itself only logs. Every puzzle kind replaces it.
    virtual void quick_complete();
    // The kind this popup plays; the frame alone plays none.
    virtual PuzzleKind kind() const { return PuzzleKind::NONE; }
    void show_miti_finished_button();
    void show_ad_button();
    void hide_ad_button();

    State state() const { return state_; }

    eng::Control* miti_content = nullptr;
    eng::Button* complete_button = nullptr;
    eng::Button* ad_button = nullptr;
    eng::Button* close_button = nullptr;
    // Optional: the line that says how to play, and the one that replaces it once solved.
    eng::Control* hint_label = nullptr;
    eng::Control* solved_tip = nullptr;

    // The player pressed the finished button.
    eng::Signal<> miti_finished;
    eng::Signal<> close_button_pressed;

    void ready() override;

protected:
    // The content-finished event: the one the content area declares, or the popup's own.
    eng::Signal<>& content_finished();
    void raise_content_finished() { content_finished().emit(); }
    void hide_miti_finished_button();
    void play_press_sound() const;
    // The app's random source (seeded by --seed), or the popup's own outside an app.
    eng::Random& random();
    // Where the kinds look for their board: the content area, or the popup without one.
    eng::Node& board_root();
    // Finds a named element of the board; logs one warning when it is missing.
    template <class T>
    T* find_board_element(std::string_view name);

    void _on_complete_button_pressed();
    void _on_ad_button_pressed();
    void _on_close_button_pressed();
    void _on_content_finished();

private:
    eng::Node* find_board_node(std::string_view name);
    void set_button_visible(eng::Button* button, bool visible);

    State state_ = State::CREATED;
    // Declared here when the content area lacks the event.
    eng::Signal<> own_content_finished_;
    eng::Signal<>* content_finished_ = &own_content_finished_;
    eng::Random fallback_random_;
};

template <class T>
T* MitiPopupBase::find_board_element(std::string_view name) {
    return dynamic_cast<T*>(find_board_node(name));
}

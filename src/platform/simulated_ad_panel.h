#pragma once
// What a phone shows while a rewarded advertisement plays, for desktop runs of the Android path:
// a full-screen panel above everything (the input block included) with a countdown and a close
// button. It only shows and counts; the simulated advertising plugin decides what each end means.
// The phone's own short messages (the account plugin's toasts) show on the same layer.

#include <string>

#include "engine/canvas_item.h"
#include "engine/signal.h"
#include "engine/tween.h"

namespace eng {
class Button;
class Control;
class Label;
}  // namespace eng

namespace platform {

class SimulatedAdPanel : public eng::CanvasLayer {
public:
    // Above the app's input block (1000): the advertisement belongs to the phone, not the app.
    static constexpr int LAYER = 2000;

    SimulatedAdPanel();
    ENG_CLASS_INFO_NAMED_ONLY(SimulatedAdPanel, eng::CanvasLayer)

    // Shows the panel and counts down from the given seconds.
    void play(double countdown);
    void close();
    bool is_playing() const { return playing_; }
    bool is_panel_visible() const;
    // A toast of the phone's, near the bottom of the screen, for a few seconds.
    void show_message(const std::string& text);
    static constexpr double MESSAGE_SECONDS = 2.5;
    double remaining() const { return remaining_; }

    void process(double dt) override;

    eng::Signal<> countdown_finished;
    eng::Signal<> close_pressed;

private:
    void update_label();

    eng::Control* panel_ = nullptr;
    eng::Label* countdown_label_ = nullptr;
    eng::Button* close_button_ = nullptr;
    eng::Label* message_label_ = nullptr;
    eng::TweenRef message_timer_;
    bool playing_ = false;
    bool counting_ = false;
    double remaining_ = 0.0;
};

}  // namespace platform

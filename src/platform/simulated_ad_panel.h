#pragma once
// What a phone shows while a rewarded advertisement plays, for desktop runs of the Android path:
// a full-screen panel above everything (the input block included) with a countdown and a close
// button. It only shows and counts; the simulated advertising plugin decides what each end means.

#include "engine/canvas_item.h"
#include "engine/signal.h"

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
    const char* type_name() const override { return "SimulatedAdPanel"; }

    // Shows the panel and counts down from the given seconds.
    void play(double countdown);
    void close();
    bool is_playing() const { return playing_; }
    double remaining() const { return remaining_; }

    void process(double dt) override;

    eng::Signal<> countdown_finished;
    eng::Signal<> close_pressed;

private:
    void update_label();

    eng::Control* panel_ = nullptr;
    eng::Label* countdown_label_ = nullptr;
    eng::Button* close_button_ = nullptr;
    bool playing_ = false;
    bool counting_ = false;
    double remaining_ = 0.0;
};

}  // namespace platform

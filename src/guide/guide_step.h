#pragma once
// The guide picture pages, the tutorial's closing step: a panel on which a fixed series of
// pictures comes in one after another (one every time_interval, each sliding up into place while
// fading in). Once every picture is in, a primary press on the panel closes it through the
// tutorial service.

#include <vector>

#include "engine/color_rect.h"
#include "engine/tween.h"
#include "services/guide_views.h"

class GuideStep : public eng::ColorRect, public GuideStepView {
public:
    static constexpr double IMAGE_ANIMATION_SECONDS = 0.5;
    // The pictures are the panel's elements named Image1, Image2, ... (meta "image_pattern").
    static constexpr const char* IMAGE_PATTERN = "Image%d";
    static constexpr int MAX_IMAGES = 16;

    GuideStep() : eng::ColorRect("GuideStep") {}
    ENG_CLASS_INFO()

    // --- GuideStepView ---
    // Shows the panel with every picture hidden at its rest position and starts the timer.
    void show_guide_step() override;
    // Hides the panel and every picture, stops the timer and every picture's animation.
    void hide_guide_step() override;
    // The timer's tick: the next picture comes in; after the last one presses may close the panel.
    void show_next_image();

    bool is_timer_running() const { return timer_ && timer_->is_valid(); }
    bool is_image_animating(int index) const;

    std::vector<eng::Control*> image_list;
    eng::Vec2 offset_distance{0.0f, 100.0f};
    double time_interval = 0.8;
    std::vector<eng::Vec2> image_position_list;
    int current_image_index = 0;
    bool can_click = false;

    void ready() override;
    void gui_input(eng::InputEvent& event) override;

private:
    void stop_timer();
    // The optional hint that presses now close the panel (an element named ContinueHint).
    void show_hint(bool shown);

    eng::TweenRef timer_;
    std::vector<eng::TweenRef> image_tweens_;
    eng::Control* hint_ = nullptr;
};

#pragma once
// The frame common to the five puzzle popups of cases 6 to 10: the content area, a close button,
// a finished button and a reward button. This is the part the game screen talks to (its events,
// show/hide through the popup queue, the reward outcome); the buttons' handlers and the puzzle
// kinds come with the puzzle work.

#include "engine/signal.h"
#include "widgets/animated_panel.h"

class MitiPopupBase : public AnimatedPanel {
public:
    MitiPopupBase() : AnimatedPanel("MitiPopupBase") {}
    const char* type_name() const override { return "MitiPopupBase"; }

    // Solves the board at once; the frame itself only logs. Every puzzle kind replaces it.
    virtual void quick_complete();
    void show_ad_button();
    void hide_ad_button();

    // The player pressed the finished button.
    eng::Signal<> miti_finished;
    eng::Signal<> close_button_pressed;

    bool call_method(std::string_view method, const std::vector<eng::Variant>& args) override;
    bool has_method(std::string_view method) const override;

private:
    void set_ad_button_visible(bool visible);
};

#pragma once
// Asks before the back button (or the back key) leaves a case whose board holds marks: a message
// and two buttons. The game screen shows it through the popup queue; `confirmed` leaves, and
// `cancelled` keeps the board as it was.

#include "engine/signal.h"
#include "widgets/animated_panel.h"

namespace eng {
class Button;
}

class LeaveConfirm : public AnimatedPanel {
public:
    static constexpr const char* MESSAGE = "离开后，本案的推理将会清空。确定离开吗？";

    LeaveConfirm() : AnimatedPanel("LeaveConfirm") {}
    ENG_CLASS_INFO_NAMED_ONLY(LeaveConfirm, AnimatedPanel)

    void show_node() override;

    eng::Button* confirm_button = nullptr;
    eng::Button* cancel_button = nullptr;

    eng::Signal<> confirmed;
    eng::Signal<> cancelled;

    void ready() override;

private:
    void choose(bool leave);

    // One answer per showing: a double tap must not leave and then cancel.
    bool choice_made_ = false;
};

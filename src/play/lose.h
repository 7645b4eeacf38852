#pragma once
// The lose screen: the star a retry will cost, the retry with deduction and, while there is a
// star to lose, the retry without it (a rewarded advertisement on Android, at once elsewhere).
// The game screen shows it through the popup queue (show_lose_node), calls lose_ad_retry_finished
// when the reward "免扣除重试" is earned, and on ad_retry_signal / retry_signal hides it and restarts.

#include "engine/signal.h"
#include "widgets/animated_panel.h"

namespace eng {
class Button;
class Control;
class Label;
}  // namespace eng
class Xing;
class Chenghao;

class Lose : public AnimatedPanel {
public:
    static constexpr const char* AD_RETRY_CONTEXT = "免扣除重试";
    // Frames between the earned reward and ad_retry_signal.
    static constexpr int AD_RETRY_WAIT_FRAMES = 2;

    Lose() : AnimatedPanel("Lose") {}
    ENG_CLASS_INFO()

    void show_node() override;
    // Completes the retry without deduction: ad_retry_signal two frames later.
    void lose_ad_retry_finished();

    eng::Button* ad_retry_button = nullptr;
    eng::Button* retry_button = nullptr;
    Xing* xing_node = nullptr;
    Chenghao* chenghao = nullptr;
    eng::Label* xing_text = nullptr;
    eng::Control* xing_downgrade_flag = nullptr;

    eng::Signal<> ad_retry_signal;
    eng::Signal<> retry_signal;

    void ready() override;

private:
    void _on_ad_retry_button_pressed();
    void _on_retry_button_pressed();

    // One retry per showing: a second press (or a late reward) must not restart twice or take
    // a second star.
    bool choice_made_ = false;
};

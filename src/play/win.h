#pragma once
// The win screen: the case's solution as a row of clue pictures, its one-line hint and win picture,
// and the change of the detective rank; showing it turns ten stars into one title level.
// The game screen shows it through the popup queue when a board is solved (show_win_node), and on
// next_level_signal / home_signal hides the current popup and starts the next case / goes home.

#include <optional>
#include <string>

#include "engine/signal.h"
#include "play/core/progress.h"
#include "widgets/animated_panel.h"

namespace eng {
class Button;
class Control;
class Label;
class TextureRect;
}  // namespace eng
class Xing;
class Chenghao;

class Win : public AnimatedPanel {
public:
    static constexpr const char* clue_resource_path = "Scenes/ui/clue";
    static constexpr const char* image_path_prefix = "Textures/level/";
    static constexpr const char* image_path_suffix = "/win_juese.png";
    // After the last case: the closing toasts stay this long before the screen goes home.
    static constexpr double LAST_LEVEL_HOME_DELAY = 2.0;
    static constexpr double CLOSING_FADE_SECONDS = 0.3;

    Win() : AnimatedPanel("Win") {}
    ENG_CLASS_INFO()

    void show_node() override;
    // The step of the verdict this showing follows: its exchange is already stored and saved,
    // so the screen only draws it. Shown without one, the screen makes the exchange itself.
    void set_verdict(const play_core::SolveStep& step) { verdict_ = step; }

    static std::string win_image_path(int level_index);

    eng::Button* next_level_button = nullptr;
    eng::Button* home_button = nullptr;
    eng::Control* container_node = nullptr;
    eng::Label* yiyan_text = nullptr;
    eng::TextureRect* win_image = nullptr;
    Xing* xing_node = nullptr;
    Chenghao* chenghao = nullptr;
    eng::Label* xing_text = nullptr;
    eng::Control* xing_upgrade_flag = nullptr;
    // Shown over the screen after the last case: every case is solved.
    eng::Control* closing_node = nullptr;

    eng::Signal<> next_level_signal;
    eng::Signal<> home_signal;

    void ready() override;

private:
    void fill_culprit_row();
    void promote_title();
    void show_rank();
    void _on_next_level_button_pressed();
    void _on_home_button_pressed();
    // After the last case: the closing panel and toasts, then home after LAST_LEVEL_HOME_DELAY.
    void show_closing_panel();

    // One choice per showing: a second press during the hide animation must not skip a case.
    bool choice_made_ = false;
    std::optional<play_core::SolveStep> verdict_;
};

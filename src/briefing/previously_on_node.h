#pragma once
// The previously-on panel: the case's summary of what went before, with one confirm button.
// The game screen logs "显示前情提要界面", passes the summary to set_previously_on_text and shows
// the panel through the popup queue; on confirm_button_clicked it hides the current popup.

#include <string>

#include "engine/signal.h"
#include "widgets/animated_panel.h"

namespace eng {
class Button;
class RichTextLabel;
}  // namespace eng

class PreviouslyOnNode : public AnimatedPanel {
public:
    PreviouslyOnNode() : AnimatedPanel("PreviouslyOnNode") {}
    ENG_CLASS_INFO()

    // The whole summary waves ("[wave]" in front, no closing tag).
    void set_previously_on_text(const std::string& text);
    void show_node() override;

    eng::Button* yes_btn = nullptr;
    eng::RichTextLabel* previously_on_text = nullptr;

    // Raised on every press of the confirm button.
    eng::Signal<> confirm_button_clicked;

    void ready() override;
};

#pragma once
// The guide text box: one label on a plate. Its width comes from the layout; its height follows
// the text, so the mask can place it above or below the target.

#include <string>

#include "engine/control.h"

namespace eng {
class Label;
}

class GuideTextNode : public eng::Control {
public:
    GuideTextNode() : eng::Control("GuideTextNode") {}
    ENG_CLASS_INFO()

    // Puts the text in the label, fits the box's height to it and shows the box.
    void set_guide_text(const std::string& text);
    void show_guide_text() { show(); }
    void hide_guide_text() { hide(); }

    eng::Label* label() const { return label_; }
    // Space between the plate's edge and the text, in pixels (meta "padding").
    eng::Vec2 padding{48.0f, 30.0f};

    void ready() override;

private:
    void fit_to_text();

    eng::Label* label_ = nullptr;
    float min_height_ = 0.0f;
};

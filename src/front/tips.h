#pragma once
// The toast element of Scenes/ui/tips: a panel with one text label. Its look (background, font,
// width) belongs to the layout; TipsManager sizes it from its minimum size and animates it.

#include <string>

#include "engine/control.h"

namespace eng {
class Label;
}

class Tips : public eng::Control {
public:
    Tips() : eng::Control("Tips") {}
    ENG_CLASS_INFO()

    void set_tips_text(const std::string& text);
    std::string tips_text() const;

    // Smallest size that fits the label plus the layout's padding ("padding" meta, [x, y]).
    eng::Vec2 content_minimum_size() const override;

private:
    eng::Label* label() const;

    // The label's path below the toast (the toast's setting tips_label).
    std::string tips_label_ = "TipsLabel";
};

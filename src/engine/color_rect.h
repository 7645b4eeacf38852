#pragma once
// A filled rectangle: backgrounds, dimmers, placeholders.

#include "engine/control.h"

namespace eng {

class ColorRect : public Control {
public:
    using Control::Control;
    ENG_CLASS_INFO()

    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }

    void draw(Canvas& canvas) override;

private:
    Color color_ = Color::white();
};

}  // namespace eng

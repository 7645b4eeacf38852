#pragma once
// A filled rectangle: backgrounds, dimmers, placeholders.

#include "engine/control.h"

namespace eng {

class ColorRect : public Control {
public:
    using Control::Control;
    const char* type_name() const override { return "ColorRect"; }

    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }

    void draw(Canvas& canvas) override;
    bool set_property(std::string_view name, const Variant& value) override;
    Variant get_property(std::string_view name) const override;

private:
    Color color_ = Color::white();
};

}  // namespace eng

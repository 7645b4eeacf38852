#include "engine/color_rect.h"

#include "engine/canvas.h"

namespace eng {

void ColorRect::draw(Canvas& canvas) {
    canvas.draw_rect(local_rect(), color_);
}

bool ColorRect::set_property(std::string_view name, const Variant& value) {
    if (name == "color") {
        color_ = to_color(value, color_);
        return true;
    }
    if (name == "color:a") {
        color_.a = to_float(value, color_.a);
        return true;
    }
    return Control::set_property(name, value);
}

Variant ColorRect::get_property(std::string_view name) const {
    if (name == "color") return color_;
    if (name == "color:a") return color_.a;
    return Control::get_property(name);
}

}  // namespace eng

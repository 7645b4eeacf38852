/*
 * Fills the control's whole local rectangle with a single color, which the property table lets
 * layouts and animations change as a whole or through its alpha alone.
 */
#include "engine/color_rect.h"

#include "engine/canvas.h"

namespace eng {

void ColorRect::draw(Canvas& canvas) {
    canvas.draw_rect(local_rect(), color_);
}

const ClassInfo& ColorRect::static_class_info() {
    // Writing "color:a" leaves red, green and blue as they were.
    static const ClassInfo info =
        ClassBuilder<ColorRect>("ColorRect", &Control::static_class_info())
            .property(
                "color", [](const ColorRect& self) { return self.color_; },
                [](ColorRect& self, const Variant& value) { self.color_ = to_color(value, self.color_); })
            .property(
                "color:a", [](const ColorRect& self) { return self.color_.a; },
                [](ColorRect& self, const Variant& value) { self.color_.a = to_float(value, self.color_.a); })
            .build();
    return info;
}

}  // namespace eng

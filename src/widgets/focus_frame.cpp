/*
 * Sizes and places a control around a given rectangle, then paints eight filled bars that pair up
 * into four corner brackets. The drawing depends only on the current size, so frame() is the
 * single step needed to move the focus.
 */
#include "widgets/focus_frame.h"

#include <algorithm>

#include "engine/canvas.h"

FocusFrame::FocusFrame() : eng::Control("FocusFrame") {
    set_mouse_filter(eng::MouseFilter::IGNORE);
}

void FocusFrame::frame(const eng::Rect2& global_rect) {
    const eng::Vec2 pad{MARGIN, MARGIN};
    // With a margin of 6, a 100 by 40 element at (50, 50) gets a 112 by 52 frame at (44, 44).
    set_size(global_rect.size + pad * 2.0f);
    const auto* host = dynamic_cast<const eng::Control*>(parent());
    // Positions are relative to the parent, so its global position is taken off; a parent that is
    // no Control counts as the origin.
    set_position(global_rect.position - pad - (host ? host->global_position() : eng::Vec2{}));
}

void FocusFrame::draw(eng::Canvas& canvas) {
    const eng::Vec2 s = size();
    const float t = THICKNESS;
    // Two thicknesses is the least arm length; it applies when the shorter side is under 40.
    const float arm = std::max(t * 2.0f, std::min(s.x, s.y) * ARM);
    const auto brackets = [&](float grow, eng::Color colour) {
        const float g = grow;
        // Each corner: one arm along the top or bottom edge, one down or up the side.
        const eng::Rect2 bars[] = {
            {{-g, -g}, {arm + 2 * g, t + 2 * g}},
            {{-g, -g}, {t + 2 * g, arm + 2 * g}},
            {{s.x - arm - g, -g}, {arm + 2 * g, t + 2 * g}},
            {{s.x - t - g, -g}, {t + 2 * g, arm + 2 * g}},
            {{-g, s.y - t - g}, {arm + 2 * g, t + 2 * g}},
            {{-g, s.y - arm - g}, {t + 2 * g, arm + 2 * g}},
            {{s.x - arm - g, s.y - t - g}, {arm + 2 * g, t + 2 * g}},
            {{s.x - t - g, s.y - arm - g}, {t + 2 * g, arm + 2 * g}},
        };
        for (const eng::Rect2& r : bars) canvas.draw_rect(r, colour);
    };
    // The dark pass is 2 units larger on each side and goes first, leaving a rim round the light
    // one.
    brackets(2.0f, eng::Color{0.09f, 0.07f, 0.06f, 0.9f});
    brackets(0.0f, eng::Color{1.0f, 0.86f, 0.42f, 1.0f});
}

const eng::ClassInfo& FocusFrame::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<FocusFrame>("FocusFrame", &eng::Control::static_class_info()).build();
    return info;
}

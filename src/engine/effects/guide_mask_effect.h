#pragma once
// The tutorial's dimming layer: fills the item's rectangle with "mask_color" except for a
// cut-out. "hole_pos" is the cut-out's centre and "hole_size" its half extent, both as
// fractions of the rectangle's width and height; "is_circle" (1.0) makes it round, measured in
// those fractions, so on a wide screen the round cut-out is an ellipse in pixels. The drawn
// cut-out and the mask's hit test use the same rule, hole_contains().

#include "engine/effect.h"

namespace eng {

class GuideMaskEffect : public Effect {
public:
    static constexpr int CIRCLE_SEGMENTS = 96;

    GuideMaskEffect();
    const char* effect_name() const override { return "guide_mask"; }
    std::shared_ptr<Effect> duplicate() const override;

    bool replaces_draw() const override { return true; }
    void draw_effect(Canvas& canvas, const CanvasItem& item, const Rect2& rect) override;

    // The cut-out rule on a point given as fractions (u, v) of the mask's size.
    static bool hole_contains(Vec2 hole_pos, Vec2 hole_size, bool is_circle, Vec2 uv);
    // Both hole parameters have been set (a mask without them has no cut-out at all).
    bool has_hole() const;
    bool is_circle() const;
    // Whether a point of the item's local rectangle lies in the cut-out.
    bool point_in_hole(Vec2 local_point, const Rect2& rect) const;

    // Optional soft edge in design pixels ("edge_softness", 0 = sharp). The ramp lies outside
    // the cut-out, so every point the hit test lets through is fully clear.
    float edge_softness() const;
};

}  // namespace eng

#pragma once
// A bright diagonal band that crosses the item's rectangle as "progress" runs from 0 to 1
// (it enters at the top-left corner at 0 and leaves at the bottom-right at 1; values outside
// 0..1 put it off the item, as the jigsaw's rest value -0.5 does). Drawn over the item and its
// children, clipped exactly to the item's rectangle.
//   progress  where the band's centre line is, along the sweep
//   color     the band's colour at its centre; it fades to nothing at both edges
//   width     the band's width as a fraction of the sweep's length
//   angle     the sweep's direction in degrees from the x axis (y down): 30 moves right and a
//             little down, so the band leans like "/"

#include <vector>

#include "engine/effect.h"

namespace eng {

class SweepShineEffect : public Effect {
public:
    SweepShineEffect();
    const char* effect_name() const override { return "sweep_shine"; }
    std::shared_ptr<Effect> duplicate() const override;

    void draw_overlay(Canvas& canvas, const CanvasItem& item, const Rect2& rect) override;

    // The band's triangles in the item's local space (empty when it lies off the rectangle).
    void build_band(const Rect2& rect, std::vector<Vertex>& vertices, std::vector<int>& indices) const;
};

}  // namespace eng

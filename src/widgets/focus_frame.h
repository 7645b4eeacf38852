#pragma once
// The keyboard focus drawn round an element: four corner brackets, light over a dark edge, so it
// reads on parchment and on the dark table alike, and by its shape, not by a colour alone. It
// takes no pointer input.

#include "engine/control.h"

class FocusFrame : public eng::Control {
public:
    static constexpr float MARGIN = 6.0f;     // outside the element's edge
    static constexpr float THICKNESS = 6.0f;  // of a bracket's arm
    static constexpr float ARM = 0.3f;        // a bracket's arm, of the shorter side

    FocusFrame();
    ENG_CLASS_INFO()

    // Frames a rectangle in global design coordinates.
    void frame(const eng::Rect2& global_rect);
    void draw(eng::Canvas& canvas) override;
};

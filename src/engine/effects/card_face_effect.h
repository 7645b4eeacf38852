#pragma once
// The card face: shrinks the face toward its centre ("inset": 0 full size, 0.3 shrunk) and tilts
// it in fake 3D ("x_rot" around the horizontal axis, "y_rot" around the vertical one). The card
// row animates these per card, so every card holds its own copy (duplicate()).

#include "engine/effect.h"

namespace eng {

class CardFaceEffect : public Effect {
public:
    // One unit of "x_rot"/"y_rot" tilts the face this many degrees: a wobble of 3 reads as about
    // 10°, clearly visible on a card yet still gentle.
    static constexpr float TILT_DEGREES_PER_UNIT = 3.5f;
    // Eye distance as a multiple of the face's larger half-extent; smaller means stronger perspective.
    static constexpr float EYE_DISTANCE = 3.0f;
    static constexpr float MAX_INSET = 0.9f;
    // Larger values are clamped: past this the face would fold away from the eye.
    static constexpr float MAX_TILT_DEGREES = 60.0f;

    CardFaceEffect();
    const char* effect_name() const override { return "card_face"; }
    std::shared_ptr<Effect> duplicate() const override;

    void post_process(DrawList& list, size_t first_vertex, size_t last_vertex,
                      const Rect2& global_rect) override;

private:
    struct Warp {
        bool identity = true;
        Vec2 centre;
        float scale = 1.0f;
        float cos_x = 1.0f, sin_x = 0.0f, cos_y = 1.0f, sin_y = 0.0f;
        float eye = 0.0f;
        Vec2 apply(Vec2 point) const;
    };
    Warp warp_for(const Rect2& face_rect) const;
};

}  // namespace eng

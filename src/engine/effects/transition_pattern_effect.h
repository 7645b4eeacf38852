#pragma once
// The scene-switch wipe: a grid of shapes that grow out of nothing until they cover the screen.
// Each cell reads a value g (0..1) from the gradient and reaches full coverage when the wave
// front ("factor") has passed it; "width" is the softness of that front. factor 0 leaves the
// screen clear, factor 1 paints it solid "base_color".
//
// Parameters (the names are the overlay's contract):
//   base_color        colour of the shapes
//   factor            0..1, the wipe's progress
//   width             softness of the front: cells with g in [f(1+w) - w, f(1+w)] are growing
//   gradient_texture  path of a picture whose brightness is g (none: left to right, g = u)
//   gradient_fixed    false: g is read where a cell is on screen; true: each shape keeps the g
//                     of its own place in the pattern, so its coverage rotates and scrolls with it
//   shape_texture     path of a picture of the shape: bright parts are covered first, dark and
//                     transparent parts last (none: the built-in "builtin_shape", diamond or circle)
//   shape_tiling      number of cells across the width (cells are square in node pixels)
//   shape_rotation    rotation of the pattern in degrees
//   shape_scroll      pattern movement in cells per second of "time"
//   shape_feathering  softness of a shape's edge, in shape values (0 = hard)
//   shape_treshold    a growing cell covers the shape's values below progress × threshold
//   node_resolution   the element's size in pixels (defaults to its rectangle)
//   time              seconds, set by the owner each frame when the pattern scrolls

#include <array>
#include <vector>

#include "engine/effect.h"
#include "engine/texture.h"

namespace eng {

class TransitionPatternEffect : public Effect {
public:
    static constexpr int LEVELS = 32;  // growth steps of one shape
    static constexpr int TILE = 48;    // pixels of one growth step's picture
    static constexpr float MAX_TILING = 160.0f;

    TransitionPatternEffect();
    const char* effect_name() const override { return "transition_pattern"; }
    std::shared_ptr<Effect> duplicate() const override;

    bool replaces_draw() const override { return true; }
    void draw_effect(Canvas& canvas, const CanvasItem& item, const Rect2& rect) override;

    // Pictures made in code rather than loaded by path; the parameter then names them.
    void set_gradient_texture(TextureRef texture);
    void set_shape_texture(TextureRef texture);

private:
    // A picture parameter: a path loaded through the texture cache, or a picture made in code.
    struct TextureSlot {
        TextureRef loaded;
        std::string loaded_key;
        TextureRef code;
        std::string code_key;
    };
    TextureRef resolve(const char* name, TextureSlot& slot);
    void set_code_texture(const char* name, TextureSlot& slot, TextureRef texture);
    void build_atlas(const Texture* shape);
    static float sample_brightness(const Texture& texture, Vec2 uv, bool with_alpha);
    static float gradient_value(const Texture* gradient, Vec2 uv);
    static float progress_for(float gradient_value, float factor, float width);

    TextureSlot gradient_;
    TextureSlot shape_;

    // All growth steps of the current shape in one picture, so a frame is a single batch.
    TextureRef atlas_;
    const Texture* atlas_shape_ = nullptr;
    uint64_t atlas_shape_version_ = 0;
    std::string atlas_builtin_;
    float atlas_feathering_ = -1.0f;
};

}  // namespace eng

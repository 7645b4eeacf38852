#pragma once
// Pictures in the UI: TextureRect (stretch modes, flips) and NinePatchRect (margins), plus the
// stretch arithmetic that buttons share.

#include <string>

#include "engine/control.h"
#include "engine/texture.h"

namespace eng {

// Values as Godot numbers them, so layouts may give either the number or the name.
enum class StretchMode {
    SCALE = 0,
    TILE = 1,
    KEEP = 2,
    KEEP_CENTERED = 3,
    KEEP_ASPECT = 4,
    KEEP_ASPECT_CENTERED = 5,
    KEEP_ASPECT_COVERED = 6,
};

StretchMode stretch_mode_from(const Variant& value, StretchMode fallback);

// Where a picture of tex_size lands in a box: dest in the box's space, src in texture pixels
// (covered mode crops the picture instead of overflowing the box).
struct StretchRects {
    Rect2 dest;
    Rect2 src;
};
StretchRects compute_stretch(StretchMode mode, Vec2 box, Vec2 tex_size);
void draw_texture_stretched(Canvas& canvas, const Texture* texture, Vec2 box, StretchMode mode, Color color,
                            bool flip_h = false, bool flip_v = false);

// A layout value naming a picture: a path loads it (nullptr when missing, logged by the loader),
// an empty path or nil clears it.
TextureRef texture_from(const Variant& value);

class TextureRect : public Control {
public:
    using Control::Control;
    ENG_CLASS_INFO()

    void set_texture(TextureRef texture, std::string path = {});
    void set_texture_path(const std::string& path);
    const TextureRef& texture() const { return texture_; }
    const std::string& texture_path() const { return texture_path_; }
    StretchMode stretch_mode() const { return stretch_mode_; }
    void set_stretch_mode(StretchMode mode) { stretch_mode_ = mode; }
    // When set, the picture's size does not count as the minimum size.
    void set_expand(bool expand) { expand_ = expand; }
    void set_flip(bool h, bool v) {
        flip_h_ = h;
        flip_v_ = v;
    }

    Vec2 content_minimum_size() const override;
    void draw(Canvas& canvas) override;

private:
    TextureRef texture_;
    std::string texture_path_;
    StretchMode stretch_mode_ = StretchMode::SCALE;
    bool expand_ = false;
    bool flip_h_ = false;
    bool flip_v_ = false;
};

class NinePatchRect : public Control {
public:
    using Control::Control;
    ENG_CLASS_INFO()

    void set_texture(TextureRef texture, std::string path = {});
    const TextureRef& texture() const { return texture_; }
    // Margins in texture pixels: left, top, right, bottom.
    void set_patch_margins(float left, float top, float right, float bottom);

    Vec2 content_minimum_size() const override;
    void draw(Canvas& canvas) override;

private:
    TextureRef texture_;
    std::string texture_path_;
    float margins_[4] = {0, 0, 0, 0};
};

}  // namespace eng

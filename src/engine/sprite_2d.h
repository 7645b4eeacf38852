#pragma once
// A picture placed as a 2D element: centred or not, offset, flips, a region of the picture,
// and a grid of animation frames (hframes x vframes).

#include <string>

#include "engine/canvas_item.h"
#include "engine/texture.h"

namespace eng {

class Sprite2D : public Node2D {
public:
    using Node2D::Node2D;
    ENG_CLASS_INFO()

    void set_texture(TextureRef texture, std::string path = {});
    const TextureRef& texture() const { return texture_; }
    void set_flip(bool h, bool v) {
        flip_h_ = h;
        flip_v_ = v;
    }
    void set_frames(int hframes, int vframes);
    void set_frame(int frame);
    int frame() const { return frame_; }
    int frame_count() const { return hframes_ * vframes_; }

    // The part of the picture shown, in texture pixels.
    Rect2 source_rect() const;
    Rect2 local_rect() const override;
    void draw(Canvas& canvas) override;

private:
    TextureRef texture_;
    std::string texture_path_;
    bool centered_ = true;
    Vec2 offset_;
    bool flip_h_ = false;
    bool flip_v_ = false;
    bool region_enabled_ = false;
    Rect2 region_;
    int hframes_ = 1;
    int vframes_ = 1;
    int frame_ = 0;
};

}  // namespace eng

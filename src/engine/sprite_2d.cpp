/*
 * Shows one cell of a texture, cut from either the whole picture or a chosen region of it. The
 * cell is worked out from the grid and the frame number on demand rather than stored, and both the
 * drawn box and the reported local box take their size from it. The grid setters keep the frame
 * number inside the grid. Property writes to the counts, the frame and the frame coordinates pass
 * through those same setters, so scene data obeys the limits that code does.
 */
#include "engine/sprite_2d.h"

#include "engine/canvas.h"
#include "engine/texture_rect.h"

namespace eng {

void Sprite2D::set_texture(TextureRef texture, std::string path) {
    texture_ = std::move(texture);
    // An explicit path wins over the texture's own. The member is tested here because the
    // parameter has just been moved from.
    texture_path_ = !path.empty() ? std::move(path) : (texture_ ? texture_->path() : std::string());
}

void Sprite2D::set_frames(int hframes, int vframes) {
    // Counts of at least one keep the divisions and the modulo in source_rect defined.
    hframes_ = std::max(1, hframes);
    vframes_ = std::max(1, vframes);
    // Clamps the current frame to the new grid: frame 7 of a 4x2 grid becomes 3 when the grid
    // shrinks to 2x2.
    set_frame(frame_);
}

void Sprite2D::set_frame(int frame) {
    // Set the grid before the frame: on the default 1x1 grid a request for frame 5 is stored as 0,
    // and enlarging the grid later does not bring it back.
    frame_ = std::clamp(frame, 0, frame_count() - 1);
}

Rect2 Sprite2D::source_rect() const {
    Rect2 base;
    if (region_enabled_)
        base = region_;
    else if (texture_)
        base = {0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    // Frames run left to right, then down. A 128x64 base in a 4x2 grid has 32x32 cells, so frame 5
    // is column 1, row 1 and starts 32 pixels right of and below the base's corner.
    const Vec2 cell(base.size.x / static_cast<float>(hframes_), base.size.y / static_cast<float>(vframes_));
    const int col = frame_ % hframes_, row = frame_ / hframes_;
    return {base.position + Vec2(cell.x * static_cast<float>(col), cell.y * static_cast<float>(row)), cell};
}

Rect2 Sprite2D::local_rect() const {
    if (!texture_) return {};
    const Vec2 s = source_rect().size;
    // The offset applies whether centred or not: a centred 32x32 cell with offset (10, 0) has its
    // top-left at (-6, -16).
    return {offset_ - (centered_ ? s * 0.5f : Vec2()), s};
}

void Sprite2D::draw(Canvas& canvas) {
    if (!texture_) return;
    const Rect2 src = source_rect();
    // Reached with a texture when the enabled region is empty or has a negative size.
    if (src.size.x <= 0 || src.size.y <= 0) return;
    canvas.draw_texture(texture_.get(), local_rect(), Color::white(), src, flip_h_, flip_v_);
}

const ClassInfo& Sprite2D::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<Sprite2D>("Sprite2D", &Node2D::static_class_info())
            .texture_property(
                "texture", [](const Sprite2D& self) { return self.texture_path_; },
                [](Sprite2D& self, const Variant& value) {
                    // The value is used twice, to find the texture and as the path that the getter
                    // reports.
                    self.set_texture(texture_from(value), to_string(value));
                })
            .property(
                "centered", [](const Sprite2D& self) { return self.centered_; },
                [](Sprite2D& self, const Variant& value) { self.centered_ = to_bool(value, self.centered_); })
            .property(
                "offset", [](const Sprite2D& self) { return self.offset_; },
                [](Sprite2D& self, const Variant& value) { self.offset_ = to_vec2(value, self.offset_); })
            .property(
                "flip_h", [](const Sprite2D& self) { return self.flip_h_; },
                [](Sprite2D& self, const Variant& value) { self.flip_h_ = to_bool(value, self.flip_h_); })
            .property(
                "flip_v", [](const Sprite2D& self) { return self.flip_v_; },
                [](Sprite2D& self, const Variant& value) { self.flip_v_ = to_bool(value, self.flip_v_); })
            .property(
                "region_enabled", [](const Sprite2D& self) { return self.region_enabled_; },
                [](Sprite2D& self, const Variant& value) {
                    self.region_enabled_ = to_bool(value, self.region_enabled_);
                })
            .property(
                "region_rect",
                [](const Sprite2D& self) {
                    // Packs x, y, width and height into r, g, b and a; the setter unpacks them in
                    // the same order.
                    return Color(self.region_.position.x, self.region_.position.y, self.region_.size.x,
                                 self.region_.size.y);
                },
                [](Sprite2D& self, const Variant& value) {
                    // [x, y, w, h] reads as a four-number colour.
                    if (auto c = std::get_if<Color>(&value)) self.region_ = {c->r, c->g, c->b, c->a};
                })
            .property(
                "hframes", [](const Sprite2D& self) { return self.hframes_; },
                [](Sprite2D& self, const Variant& value) {
                    self.set_frames(to_int(value, self.hframes_), self.vframes_);
                })
            .property(
                "vframes", [](const Sprite2D& self) { return self.vframes_; },
                [](Sprite2D& self, const Variant& value) {
                    self.set_frames(self.hframes_, to_int(value, self.vframes_));
                })
            .property(
                "frame", [](const Sprite2D& self) { return self.frame_; },
                [](Sprite2D& self, const Variant& value) { self.set_frame(to_int(value, self.frame_)); })
            .property(
                "frame_coords",
                [](const Sprite2D& self) {
                    return Vec2(static_cast<float>(self.frame_ % self.hframes_),
                                static_cast<float>(self.frame_ / self.hframes_));
                },
                [](Sprite2D& self, const Variant& value) {
                    const Vec2 c = to_vec2(value, {static_cast<float>(self.frame_ % self.hframes_),
                                                   static_cast<float>(self.frame_ / self.hframes_)});
                    // Column and row are clamped separately, so an excessive column stays in its
                    // row: (9, 1) in a 4x2 grid becomes (3, 1), which is frame 7.
                    const int x = std::clamp(static_cast<int>(c.x), 0, self.hframes_ - 1);
                    const int y = std::clamp(static_cast<int>(c.y), 0, self.vframes_ - 1);
                    self.set_frame(y * self.hframes_ + x);
                })
            .build();
    return info;
}

}  // namespace eng

#include "engine/sprite_2d.h"

#include "engine/canvas.h"
#include "engine/texture_rect.h"

namespace eng {

void Sprite2D::set_texture(TextureRef texture, std::string path) {
    texture_ = std::move(texture);
    texture_path_ = !path.empty() ? std::move(path) : (texture_ ? texture_->path() : std::string());
}

void Sprite2D::set_region(bool enabled, Rect2 region) {
    region_enabled_ = enabled;
    if (enabled) region_ = region;
}

void Sprite2D::set_frames(int hframes, int vframes) {
    hframes_ = std::max(1, hframes);
    vframes_ = std::max(1, vframes);
    set_frame(frame_);
}

void Sprite2D::set_frame(int frame) {
    frame_ = std::clamp(frame, 0, frame_count() - 1);
}

Rect2 Sprite2D::source_rect() const {
    Rect2 base;
    if (region_enabled_)
        base = region_;
    else if (texture_)
        base = {0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    const Vec2 cell(base.size.x / static_cast<float>(hframes_), base.size.y / static_cast<float>(vframes_));
    const int col = frame_ % hframes_, row = frame_ / hframes_;
    return {base.position + Vec2(cell.x * static_cast<float>(col), cell.y * static_cast<float>(row)), cell};
}

Rect2 Sprite2D::local_rect() const {
    if (!texture_) return {};
    const Vec2 s = source_rect().size;
    return {offset_ - (centered_ ? s * 0.5f : Vec2()), s};
}

void Sprite2D::draw(Canvas& canvas) {
    if (!texture_) return;
    const Rect2 src = source_rect();
    if (src.size.x <= 0 || src.size.y <= 0) return;
    canvas.draw_texture(texture_.get(), local_rect(), Color::white(), src, flip_h_, flip_v_);
}

bool Sprite2D::set_property(std::string_view name, const Variant& value) {
    if (name == "texture") {
        set_texture(texture_from(value), to_string(value));
        return true;
    }
    if (name == "centered") {
        centered_ = to_bool(value, centered_);
        return true;
    }
    if (name == "offset") {
        offset_ = to_vec2(value, offset_);
        return true;
    }
    if (name == "flip_h") {
        flip_h_ = to_bool(value, flip_h_);
        return true;
    }
    if (name == "flip_v") {
        flip_v_ = to_bool(value, flip_v_);
        return true;
    }
    if (name == "region_enabled") {
        region_enabled_ = to_bool(value, region_enabled_);
        return true;
    }
    if (name == "region_rect") {
        // [x, y, w, h] reads as a four-number colour.
        if (auto c = std::get_if<Color>(&value)) region_ = {c->r, c->g, c->b, c->a};
        return true;
    }
    if (name == "hframes") {
        set_frames(to_int(value, hframes_), vframes_);
        return true;
    }
    if (name == "vframes") {
        set_frames(hframes_, to_int(value, vframes_));
        return true;
    }
    if (name == "frame") {
        set_frame(to_int(value, frame_));
        return true;
    }
    if (name == "frame_coords") {
        const Vec2 c =
            to_vec2(value, {static_cast<float>(frame_ % hframes_), static_cast<float>(frame_ / hframes_)});
        const int x = std::clamp(static_cast<int>(c.x), 0, hframes_ - 1);
        const int y = std::clamp(static_cast<int>(c.y), 0, vframes_ - 1);
        set_frame(y * hframes_ + x);
        return true;
    }
    return Node2D::set_property(name, value);
}

Variant Sprite2D::get_property(std::string_view name) const {
    if (name == "texture") return texture_path_;
    if (name == "centered") return centered_;
    if (name == "offset") return offset_;
    if (name == "flip_h") return flip_h_;
    if (name == "flip_v") return flip_v_;
    if (name == "region_enabled") return region_enabled_;
    if (name == "region_rect")
        return Color(region_.position.x, region_.position.y, region_.size.x, region_.size.y);
    if (name == "hframes") return hframes_;
    if (name == "vframes") return vframes_;
    if (name == "frame") return frame_;
    if (name == "frame_coords")
        return Vec2(static_cast<float>(frame_ % hframes_), static_cast<float>(frame_ / hframes_));
    return Node2D::get_property(name);
}

}  // namespace eng

/*
 * Works out where a picture lands in a box and draws it there, for two controls. Layout values
 * come in through the setters registered in static_class_info(), which turn a path into a texture
 * and a name or number into a stretch mode. At draw time TextureRect goes through
 * draw_texture_stretched(), which takes its rectangles from compute_stretch() or lays tiles
 * itself, while NinePatchRect hands its margins to the canvas. Both controls keep the path beside
 * the texture, so the property can be read back even when the load gave nothing.
 */
#include "engine/texture_rect.h"

#include "engine/canvas.h"

namespace eng {
namespace {

constexpr int MAX_TILES = 4096;  // a 1-pixel picture tiled over a screen must not stall a frame

// The position is the enum value: stretch_mode_from() casts the index to StretchMode, so the order
// must follow the enum.
constexpr const char* STRETCH_NAMES[] = {
    "scale", "tile", "keep", "keep_centered", "keep_aspect", "keep_aspect_centered", "keep_aspect_covered"};

// Same order as margins_: the index picks both the name and the array element.
const char* const MARGIN_NAMES[] = {"patch_margin_left", "patch_margin_top", "patch_margin_right",
                                    "patch_margin_bottom"};

}  // namespace

// Names must match exactly: "keep" is found at index 2 and gives KEEP. A string is not tried as a
// number, so "2" gives the fallback, as does a number outside 0 to 6.
StretchMode stretch_mode_from(const Variant& value, StretchMode fallback) {
    if (auto s = std::get_if<std::string>(&value)) {
        for (int i = 0; i < 7; ++i)
            if (*s == STRETCH_NAMES[i]) return static_cast<StretchMode>(i);
        return fallback;
    }
    // The default of -1 lies outside the range checked next, so it leads to the fallback too.
    const int i = to_int(value, -1);
    return i >= 0 && i <= 6 ? static_cast<StretchMode>(i) : fallback;
}

// Starts from the whole picture over the whole box, and each mode changes only the rectangle it
// needs: dest for the keep modes, src for the covered one.
StretchRects compute_stretch(StretchMode mode, Vec2 box, Vec2 tex) {
    StretchRects r{{{0, 0}, box}, {{0, 0}, tex}};
    // The aspect modes divide by the picture's size, so an empty picture leaves here.
    if (tex.x <= 0 || tex.y <= 0) return r;
    switch (mode) {
        case StretchMode::SCALE:
        // TILE gets the same rectangles as SCALE; the repeating is done in
        // draw_texture_stretched(), which does not come here for it.
        case StretchMode::TILE:
            break;
        case StretchMode::KEEP:
            r.dest = {{0, 0}, tex};
            break;
        case StretchMode::KEEP_CENTERED:
            // The offset turns negative for a picture larger than the box: 140 pixels in a box of
            // 100 start at -20.
            r.dest = {(box - tex) * 0.5f, tex};
            break;
        case StretchMode::KEEP_ASPECT:
        case StretchMode::KEEP_ASPECT_CENTERED: {
            // The smaller ratio fits both sides. A 50x50 picture in a 200x100 box has ratios 4 and
            // 2, so it is drawn 100x100, centred at x = 50.
            const float k = std::min(box.x / tex.x, box.y / tex.y);
            const Vec2 size = tex * k;
            r.dest = {mode == StretchMode::KEEP_ASPECT ? Vec2() : (box - size) * 0.5f, size};
            break;
        }
        case StretchMode::KEEP_ASPECT_COVERED: {
            // Scale to cover, then show only the part of the picture that falls inside the box.
            const float k = std::max(box.x / tex.x, box.y / tex.y);
            // An empty box gives k = 0, and the division below needs a positive scale.
            if (k <= 0) break;
            // The box measured in picture pixels. For 50x50 in 200x100, k is 4 and 50x25 pixels
            // are shown, starting at y = 12.5.
            const Vec2 shown = box / k;
            r.src = {(tex - shown) * 0.5f, shown};
            break;
        }
    }
    return r;
}

void draw_texture_stretched(Canvas& canvas, const Texture* texture, Vec2 box, StretchMode mode, Color color,
                            bool flip_h, bool flip_v) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    const Vec2 tex(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    if (mode != StretchMode::TILE) {
        const StretchRects r = compute_stretch(mode, box, tex);
        canvas.draw_texture(texture, r.dest, color, r.src, flip_h, flip_v);
        return;
    }
    // Counts tiles over all rows, and both loops test it. Tiling runs row by row from the top
    // left, so past the cap the rest of the box stays empty: a 1x1 picture in a box 100 wide fills
    // 40 rows and 96 pixels of the next.
    int tiles = 0;
    for (float y = 0; y < box.y && tiles < MAX_TILES; y += tex.y) {
        for (float x = 0; x < box.x && tiles < MAX_TILES; x += tex.x, ++tiles) {
            // Tiles at the right and bottom edges are cut to the box: a 64-pixel picture across
            // 100 pixels gives one tile of 64 and one of 36. Flipped, the second takes source
            // columns 28 to 64.
            const Vec2 part(std::min(tex.x, box.x - x), std::min(tex.y, box.y - y));
            // A flipped partial tile shows the far end of the picture, as a mirrored whole would.
            const Vec2 src_pos(flip_h ? tex.x - part.x : 0.0f, flip_v ? tex.y - part.y : 0.0f);
            canvas.draw_texture(texture, {{x, y}, part}, color, {src_pos, part}, flip_h, flip_v);
        }
    }
}

TextureRef texture_from(const Variant& value) {
    const std::string path = to_string(value);
    // Clearing a picture is not a failed load, so an empty path never reaches the loader.
    if (path.empty()) return nullptr;
    return load_texture(path);
}

// --- TextureRect ---

void TextureRect::set_texture(TextureRef texture, std::string path) {
    texture_ = std::move(texture);
    // Reads the member, as the parameter was moved from just above. A path given by the caller
    // wins over the texture's own.
    texture_path_ = !path.empty() ? std::move(path) : (texture_ ? texture_->path() : std::string());
}

void TextureRect::set_texture_path(const std::string& path) {
    set_texture(texture_from(path), path);
}

Vec2 TextureRect::content_minimum_size() const {
    if (expand_ || !texture_) return {};
    return {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

void TextureRect::draw(Canvas& canvas) {
    draw_texture_stretched(canvas, texture_.get(), size(), stretch_mode_, Color::white(), flip_h_, flip_v_);
}

// Built once, at the first call. "expand" and "expand_mode" write the same flag, so the later one
// set wins, and a mode of 3 reads back as 1.
const ClassInfo& TextureRect::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<TextureRect>("TextureRect", &Control::static_class_info())
            .texture_property(
                "texture", [](const TextureRect& self) { return self.texture_path_; },
                [](TextureRect& self, const Variant& value) { self.set_texture_path(to_string(value)); })
            .property(
                "stretch_mode", [](const TextureRect& self) { return static_cast<int>(self.stretch_mode_); },
                [](TextureRect& self, const Variant& value) {
                    // The current mode is the fallback, so a value that cannot be read changes
                    // nothing.
                    self.stretch_mode_ = stretch_mode_from(value, self.stretch_mode_);
                })
            .property(
                "expand", [](const TextureRect& self) { return self.expand_; },
                [](TextureRect& self, const Variant& value) { self.expand_ = to_bool(value, self.expand_); })
            .property(
                "expand_mode", [](const TextureRect& self) { return self.expand_ ? 1 : 0; },
                [](TextureRect& self, const Variant& value) {
                    // Godot's modes: 0 keeps the picture's size as
                    // minimum, any other ignores it.
                    if (auto s = std::get_if<std::string>(&value))
                        self.expand_ = *s != "keep_size";
                    else
                        self.expand_ = to_int(value, self.expand_ ? 1 : 0) != 0;
                })
            .property(
                "flip_h", [](const TextureRect& self) { return self.flip_h_; },
                [](TextureRect& self, const Variant& value) { self.flip_h_ = to_bool(value, self.flip_h_); })
            .property(
                "flip_v", [](const TextureRect& self) { return self.flip_v_; },
                [](TextureRect& self, const Variant& value) { self.flip_v_ = to_bool(value, self.flip_v_); })
            .build();
    return info;
}

// --- NinePatchRect ---

void NinePatchRect::set_texture(TextureRef texture, std::string path) {
    texture_ = std::move(texture);
    texture_path_ = !path.empty() ? std::move(path) : (texture_ ? texture_->path() : std::string());
}

// Negative margins become 0, which keeps the minimum size from going below zero.
void NinePatchRect::set_patch_margins(float left, float top, float right, float bottom) {
    margins_[0] = std::max(0.0f, left);
    margins_[1] = std::max(0.0f, top);
    margins_[2] = std::max(0.0f, right);
    margins_[3] = std::max(0.0f, bottom);
}

// The two opposite margins on each axis, whatever the texture: 8, 4, 8, 4 gives 16x8.
Vec2 NinePatchRect::content_minimum_size() const {
    return {margins_[0] + margins_[2], margins_[1] + margins_[3]};
}

void NinePatchRect::draw(Canvas& canvas) {
    canvas.draw_nine_patch(texture_.get(), local_rect(), margins_[0], margins_[1], margins_[2], margins_[3]);
}

const ClassInfo& NinePatchRect::static_class_info() {
    static const ClassInfo info = [] {
        ClassBuilder<NinePatchRect> b("NinePatchRect", &Control::static_class_info());
        b.texture_property(
             "texture", [](const NinePatchRect& self) { return self.texture_path_; },
             [](NinePatchRect& self, const Variant& value) {
                 self.set_texture(texture_from(value), to_string(value));
             })
            // [left, top, right, bottom] reads as a four-number colour.
            .write_only("patch_margins", PropertyKind::FLOAT, [](NinePatchRect& self, const Variant& value) {
                // The colour's channels are only carriers here: r, g, b, a stand for left, top,
                // right, bottom.
                if (auto c = std::get_if<Color>(&value))
                    self.set_patch_margins(c->r, c->g, c->b, c->a);
                else {
                    // A single number sets all four sides. The default of -1 fails the test below,
                    // so an unreadable or negative value leaves the margins alone.
                    const float m = to_float(value, -1.0f);
                    if (m >= 0) self.set_patch_margins(m, m, m, m);
                }
            });
        // The accessors capture i by value because they are called after the loop has ended.
        for (int i = 0; i < 4; ++i)
            b.property(
                MARGIN_NAMES[i], [i](const NinePatchRect& self) { return self.margins_[i]; },
                [i](NinePatchRect& self, const Variant& value) {
                    self.margins_[i] = std::max(0.0f, to_float(value, self.margins_[i]));
                });
        return b.build();
    }();
    return info;
}

}  // namespace eng

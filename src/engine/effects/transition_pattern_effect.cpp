/*
 * Paints the wipe as one batch of textured quads, one per visible pattern cell. draw_effect maps
 * the rectangle into pattern space, turns each cell's gradient value into a growth progress and
 * picks the atlas tile drawn for that growth step. build_atlas renders those tiles on the CPU and
 * runs again only when the shape, its version, the built-in name or the feathering changes.
 * Texture parameters hold string keys, which resolve turns into either a picture set from code or
 * one loaded by path.
 */
#include "engine/effects/transition_pattern_effect.h"

#include <SDL.h>

#include <cmath>

#include "engine/canvas.h"

namespace eng {
namespace {

// With the border repeated, a filtered lookup at a tile's edge reads that tile's own pixels and
// not those of the next growth step.
constexpr int PAD = 1;  // edge pixels repeated around each tile
constexpr int CELL = TransitionPatternEffect::TILE + 2 * PAD;
constexpr int ATLAS_COLUMNS = 6;  // 6 x 6 cells hold the 32 steps and the solid tile
constexpr float MIN_WIDTH = 0.001f;
constexpr size_t MAX_CELLS = 200000;  // beyond this a plain fade stands in for the pattern

float finite_or(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

Vec2 rotate(Vec2 p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Shape value of the built-in shapes at (u, v) in 0..1: 0 at the centre, 1 at the cell's corners.
float builtin_shape(const std::string& name, float u, float v) {
    // Names other than "circle" give the diamond. At a corner the diamond's sum is 0.5 + 0.5 = 1,
    // and the circle's distance is divided by sqrt(0.5) to reach the same 1.
    const float x = u - 0.5f, y = v - 0.5f;
    if (name == "circle") return std::sqrt(x * x + y * y) / std::sqrt(0.5f);
    return std::abs(x) + std::abs(y);
}

float coverage(float level, float value, float feathering) {
    if (feathering <= 0.0f) return value < level ? 1.0f : 0.0f;
    return std::clamp((level - value) / feathering + 0.5f, 0.0f, 1.0f);
}

}  // namespace

TransitionPatternEffect::TransitionPatternEffect() {
    params_["base_color"] = Color::black();
    params_["factor"] = 0.5f;
    params_["width"] = 0.3f;
    params_["gradient_texture"] = Variant();
    params_["gradient_fixed"] = false;
    params_["shape_texture"] = Variant();
    params_["shape_tiling"] = 32.0f;
    params_["shape_rotation"] = 0.0f;
    params_["shape_scroll"] = Vec2(0, 0);
    params_["shape_feathering"] = 0.0f;
    params_["shape_treshold"] = 1.0f;
    params_["builtin_shape"] = std::string("diamond");
    params_["time"] = 0.0f;
}

// The atlas is left out, so a copy builds its own when it first draws a pattern. Sharing it would
// let one effect overwrite pixels another still draws from, because build_atlas rewrites in place.
std::shared_ptr<Effect> TransitionPatternEffect::duplicate() const {
    auto copy = std::make_shared<TransitionPatternEffect>();
    copy->params_ = params_;
    // Pictures are shared read-only; each copy resolves its own.
    copy->gradient_.code = gradient_.code;
    copy->gradient_.code_key = gradient_.code_key;
    copy->shape_.code = shape_.code;
    copy->shape_.code_key = shape_.code_key;
    return copy;
}

void TransitionPatternEffect::set_code_texture(const char* name, TextureSlot& slot, TextureRef texture) {
    slot.code = std::move(texture);
    if (!slot.code) {
        slot.code_key.clear();
        params_[name] = Variant();
        return;
    }
    // A picture without a path gets a made-up key such as "(shape_texture)". The same key goes
    // into the parameter, and resolve compares the two to see whether the parameter still means
    // this picture.
    slot.code_key = slot.code->path().empty() ? std::string("(") + name + ")" : slot.code->path();
    params_[name] = slot.code_key;
}

void TransitionPatternEffect::set_gradient_texture(TextureRef texture) {
    set_code_texture("gradient_texture", gradient_, std::move(texture));
}

void TransitionPatternEffect::set_shape_texture(TextureRef texture) {
    set_code_texture("shape_texture", shape_, std::move(texture));
}

TextureRef TransitionPatternEffect::resolve(const char* name, TextureSlot& slot) {
    const Variant value = get_shader_parameter(name);
    const std::string* path = std::get_if<std::string>(&value);
    // An unset, non-string or empty parameter means no picture, which leaves the caller on the
    // built-in shape or the left-to-right gradient.
    if (!path || path->empty()) return nullptr;
    // The code picture counts only while the parameter still holds its key. Writing another path
    // switches to loading, and writing the key back returns to the code picture.
    if (slot.code && *path == slot.code_key) return slot.code;
    if (*path != slot.loaded_key) {
        slot.loaded_key = *path;
        slot.loaded = load_texture(*path);  // a missing picture logs once and stays none
    }
    return slot.loaded;
}

float TransitionPatternEffect::sample_brightness(const Texture& texture, Vec2 uv, bool with_alpha) {
    const SDL_Surface* s = texture.surface();
    if (!s || s->w <= 0 || s->h <= 0) return 0.0f;
    // Bilinear, clamped at the edges.
    const float fx = std::clamp(uv.x, 0.0f, 1.0f) * static_cast<float>(s->w) - 0.5f;
    const float fy = std::clamp(uv.y, 0.0f, 1.0f) * static_cast<float>(s->h) - 0.5f;
    // The half-pixel shift puts pixel centres on whole coordinates. In a picture 4 pixels wide, u
    // = 0.5 gives fx = 1.5, an even blend of pixels 1 and 2; u = 0 gives -0.5, which the clamps
    // turn into pixel 0 alone.
    const int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, s->w - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, s->h - 1);
    const int x1 = std::min(x0 + 1, s->w - 1), y1 = std::min(y0 + 1, s->h - 1);
    const float tx = std::clamp(fx - static_cast<float>(x0), 0.0f, 1.0f);
    const float ty = std::clamp(fy - static_cast<float>(y0), 0.0f, 1.0f);
    const auto* bytes = static_cast<const uint8_t*>(s->pixels);
    // RGBA32 or, for a picture without transparency, RGB24: the same byte order either way.
    const size_t step = s->format->BytesPerPixel;
    const bool has_alpha = step == 4;
    auto at = [&](int x, int y) {
        const uint8_t* p =
            bytes + static_cast<size_t>(y) * static_cast<size_t>(s->pitch) + static_cast<size_t>(x) * step;
        const float lum = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
        return with_alpha && has_alpha ? lum * (static_cast<float>(p[3]) / 255.0f) : lum;
    };
    return lerp(lerp(at(x0, y0), at(x1, y0), tx), lerp(at(x0, y1), at(x1, y1), tx), ty);
}

// Alpha is ignored here, unlike for shapes, so a transparent pixel of the gradient still counts
// with its stored brightness.
float TransitionPatternEffect::gradient_value(const Texture* gradient, Vec2 uv) {
    if (gradient && gradient->surface()) return sample_brightness(*gradient, uv, false);
    return std::clamp(uv.x, 0.0f, 1.0f);
}

float TransitionPatternEffect::progress_for(float gradient_value, float factor, float width) {
    return std::clamp((factor * (1.0f + width) - gradient_value) / width, 0.0f, 1.0f);
}

void TransitionPatternEffect::build_atlas(const Texture* shape) {
    const std::string builtin = to_string(get_shader_parameter("builtin_shape"));
    const float feathering = std::clamp(finite_or(param_float("shape_feathering"), 0.0f), 0.0f, 1.0f);
    const uint64_t version = shape ? shape->version() : 0;
    // The version is part of the key because a picture can change while its address stays the
    // same.
    if (atlas_ && atlas_shape_ == shape && atlas_shape_version_ == version && atlas_builtin_ == builtin &&
        atlas_feathering_ == feathering)
        return;
    atlas_shape_ = shape;
    atlas_shape_version_ = version;
    atlas_builtin_ = builtin;
    atlas_feathering_ = feathering;

    // Rounds up: 33 tiles in 6 columns need (33 + 5) / 6 = 6 rows.
    const int rows = (LEVELS + 1 + ATLAS_COLUMNS - 1) / ATLAS_COLUMNS;
    // Rewritten in place: a frame's draw list may still point at this picture.
    if (!atlas_) atlas_ = Texture::create_blank(ATLAS_COLUMNS * CELL, rows * CELL, "(transition pattern)");
    SDL_Surface* s = atlas_->surface();
    if (!s) return;
    // The shape's value at each tile pixel, sampled once.
    std::vector<float> values(static_cast<size_t>(TILE) * TILE);
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / TILE, v = (static_cast<float>(y) + 0.5f) / TILE;
            // Brightness is inverted so that pictures follow the built-in shapes' convention,
            // where low values are covered first.
            values[static_cast<size_t>(y) * TILE + x] =
                shape ? 1.0f - sample_brightness(*shape, {u, v}, true) : builtin_shape(builtin, u, v);
        }
    }
    auto* bytes = static_cast<uint8_t*>(s->pixels);
    for (int tile = 0; tile <= LEVELS; ++tile) {
        const int ox = (tile % ATLAS_COLUMNS) * CELL, oy = (tile / ATLAS_COLUMNS) * CELL;
        // Levels stretch with the feathering so that the last growth step covers value 1 despite
        // the soft ramp: with feathering 0.2 its level is 1.2. With a hard edge its level is 1 and
        // the strict comparison leaves value 1 clear, so full cover needs the separate solid tile.
        const float level = static_cast<float>(tile + 1) / LEVELS * (1.0f + feathering);
        for (int y = 0; y < CELL; ++y) {
            for (int x = 0; x < CELL; ++x) {
                // Clamping back into the tile is what repeats its edge pixels into the padding.
                const int sx = std::clamp(x - PAD, 0, TILE - 1), sy = std::clamp(y - PAD, 0, TILE - 1);
                const float a =
                    tile == LEVELS ? 1.0f
                                   : coverage(level, values[static_cast<size_t>(sy) * TILE + sx], feathering);
                uint8_t* p = bytes + static_cast<size_t>(oy + y) * static_cast<size_t>(s->pitch) +
                             static_cast<size_t>(ox + x) * 4;
                // Colour stays white and only alpha carries the shape, so base_color can change
                // without a rebuild; it travels in the vertices.
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
            }
        }
    }
    atlas_->mark_dirty();
}

void TransitionPatternEffect::draw_effect(Canvas& canvas, const CanvasItem& item, const Rect2& rect) {
    (void)item;
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
    const float factor = std::clamp(finite_or(param_float("factor"), 0.0f), 0.0f, 1.0f);
    const Color color = to_color(get_shader_parameter("base_color"), Color::black());
    if (factor <= 0.0f) return;
    // The finished wipe needs no gradient, atlas or cells, so neither threshold nor tiling can
    // leave gaps in it.
    if (factor >= 1.0f) {
        canvas.draw_rect(rect, color);
        return;
    }

    Vec2 res = to_vec2(get_shader_parameter("node_resolution"), rect.size);
    // Written as a negated "greater than" so that NaN fails too and falls back to the rectangle's
    // size.
    if (!(res.x > 0.0f && res.y > 0.0f && std::isfinite(res.x) && std::isfinite(res.y))) res = rect.size;
    const float tiling = std::clamp(finite_or(param_float("shape_tiling"), 32.0f), 1.0f, MAX_TILING);
    // Scaling by the aspect ratio makes cells square: 32 across at 1920 x 1080 gives 32 * 1080 /
    // 1920 = 18 down.
    const Vec2 cells(tiling, std::clamp(tiling * res.y / res.x, 1.0f, MAX_TILING * 4.0f));
    const float rot = finite_or(param_float("shape_rotation"), 0.0f) * PI / 180.0f;
    Vec2 scroll = to_vec2(get_shader_parameter("shape_scroll")) * finite_or(param_float("time"), 0.0f);
    if (!std::isfinite(scroll.x) || !std::isfinite(scroll.y)) scroll = {};
    // Keep the offset small so float cell indices stay exact over a long run.
    scroll = {std::fmod(scroll.x, 1024.0f), std::fmod(scroll.y, 1024.0f)};
    const float threshold = std::max(finite_or(param_float("shape_treshold"), 1.0f), 0.0f);
    const float feathering = std::clamp(finite_or(param_float("shape_feathering"), 0.0f), 0.0f, 1.0f);
    const bool fixed = to_bool(get_shader_parameter("gradient_fixed"));

    auto to_pattern = [&](Vec2 local) {
        // Centres the point, scales it to cells, turns it back by the rotation and adds the
        // scroll. from_pattern undoes these steps in reverse order, so the two must change
        // together.
        const Vec2 uv = (local - rect.position) / rect.size;
        return rotate((uv - Vec2(0.5f, 0.5f)) * cells, -rot) + scroll;
    };
    // In double precision: cell edges then land exactly on whole pixels when the pattern is
    // straight, so neighbouring cells meet without a hairline.
    const double cos_r = std::cos(static_cast<double>(rot)), sin_r = std::sin(static_cast<double>(rot));
    auto from_pattern = [&](Vec2 p) {
        const double px = static_cast<double>(p.x) - scroll.x, py = static_cast<double>(p.y) - scroll.y;
        const double qx = (px * cos_r - py * sin_r) / cells.x + 0.5,
                     qy = (px * sin_r + py * cos_r) / cells.y + 0.5;
        return Vec2(static_cast<float>(rect.position.x + qx * rect.size.x),
                    static_cast<float>(rect.position.y + qy * rect.size.y));
    };

    // The mapping is affine, so the four corners are enough to bound the rectangle in pattern
    // space.
    Vec2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (Vec2 corner : {rect.position, Vec2(rect.end().x, rect.position.y), rect.end(),
                        Vec2(rect.position.x, rect.end().y)}) {
        const Vec2 p = to_pattern(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const int i0 = static_cast<int>(std::floor(lo.x)), i1 = static_cast<int>(std::floor(hi.x));
    const int j0 = static_cast<int>(std::floor(lo.y)), j1 = static_cast<int>(std::floor(hi.y));
    const size_t count = static_cast<size_t>(i1 - i0 + 1) * static_cast<size_t>(j1 - j0 + 1);
    // A straight grid at the limits, 160 x 640 cells, stays well below this. Turned by 45 degrees,
    // its bounding box is about 566 cells each way, some 320,000 in all, and the fade takes over.
    if (count > MAX_CELLS) {
        canvas.draw_rect(rect, Color(color.r, color.g, color.b, color.a * factor));
        return;
    }

    const float width = std::max(finite_or(param_float("width"), 0.3f), MIN_WIDTH);
    const TextureRef gradient = resolve("gradient_texture", gradient_);
    // A picture without a surface is treated as none. The TextureRef locals keep the pictures
    // alive while the raw pointers are in use.
    const Texture* gradient_picture = gradient && gradient->surface() ? gradient.get() : nullptr;
    const TextureRef shape = resolve("shape_texture", shape_);
    build_atlas(shape && shape->surface() ? shape.get() : nullptr);
    if (!atlas_ || !atlas_->surface()) return;
    const float aw = static_cast<float>(atlas_->width()), ah = static_cast<float>(atlas_->height());

    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(count * 4);
    indices.reserve(count * 6);
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            const Vec2 centre(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f);
            // In fixed mode neither rotation nor scroll enters: with 32 cells across, centre 0.5
            // reads u = 0.5 / 32 + 0.5, about 0.516. Cells outside the base grid give coordinates
            // beyond 0..1, which the lookup clamps.
            const Vec2 g_uv = fixed ? centre / cells + Vec2(0.5f, 0.5f)
                                    : (from_pattern(centre) - rect.position) / rect.size;
            const float t = progress_for(gradient_value(gradient_picture, g_uv), factor, width);
            if (t <= 0.0f) continue;
            int tile = LEVELS;  // solid: the wave has passed this cell
            if (t < 1.0f) {
                const float level = t * threshold;
                // A threshold of 0 hides growing cells altogether; they appear only once solid.
                if (level <= 0.0f) continue;
                // Inverts the level formula in build_atlas. Without feathering, level 0.5 gives
                // ceil(16) - 1 = 15, and tile 15 was drawn with level 16 / 32 = 0.5. A threshold
                // above 1 can push the index past the last growth step, where the clamp stops it
                // at the solid tile.
                tile = std::clamp(static_cast<int>(std::ceil(level / (1.0f + feathering) * LEVELS)) - 1, 0,
                                  LEVELS);
            }
            const float u0 = static_cast<float>((tile % ATLAS_COLUMNS) * CELL + PAD) / aw;
            const float v0 = static_cast<float>((tile / ATLAS_COLUMNS) * CELL + PAD) / ah;
            const float u1 = u0 + TILE / aw, v1 = v0 + TILE / ah;
            const int base = static_cast<int>(vertices.size());
            const float fi = static_cast<float>(i), fj = static_cast<float>(j);
            // Neighbouring cells compute a shared corner from the same whole indices, so both get
            // the same position and no gap opens between them.
            vertices.push_back({from_pattern({fi, fj}), color, {u0, v0}});
            vertices.push_back({from_pattern({fi + 1, fj}), color, {u1, v0}});
            vertices.push_back({from_pattern({fi + 1, fj + 1}), color, {u1, v1}});
            vertices.push_back({from_pattern({fi, fj + 1}), color, {u0, v1}});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    if (indices.empty()) return;
    // Cells on the border are drawn whole and reach past the rectangle, so the clip trims them.
    canvas.push_clip_local(rect);
    canvas.draw_triangles(atlas_.get(), vertices, indices);
    canvas.pop_clip();
}

}  // namespace eng

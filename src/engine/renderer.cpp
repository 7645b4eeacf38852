/*
 * Converts a draw list's vertices to output pixels in one pass, then submits its commands as SDL
 * geometry calls, touching the clip only when it has to change. The mapping built by fit sets the
 * scale, the offset and the place of the letterbox bars, and both vertices and clips go through
 * it. On a software renderer the triangles pass the guard first, which may add vertices to the
 * shared buffer. raster_to_surface runs the same path into a fresh surface, and save_png writes
 * such a surface to disk.
 */
#include "engine/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/log.h"
#include "engine/png_codec.h"
#include "engine/raster_guard.h"
#include "engine/texture.h"

namespace eng {
namespace {

// Clamping comes first, so colours outside 0 to 1 saturate instead of wrapping in the byte. The
// product is rounded, not cut: 0.5 gives 127.5 and so 128.
Uint8 to_byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color to_sdl(Color c) {
    return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
}

}  // namespace

// The smaller of the two ratios wins, so the whole design fits. A 1080x1920 window gets scale
// 0.5625 and offset (0, 656.25). Its visible height would be 3413 design units but is capped at
// 1920 / (4/3) = 1440, so visible_origin.y is -180 and the picture covers output rows 555 to 1365,
// with bars above and below.
ViewportMapping ViewportMapping::fit(Vec2 output_size) {
    ViewportMapping m;
    // Written as negated comparisons so that a NaN size also takes this exit, before anything is
    // divided by it.
    if (!(output_size.x > 0.0f) || !(output_size.y > 0.0f)) return m;  // minimised window: keep identity
    m.output_size = output_size;
    m.scale = std::min(output_size.x / DESIGN_WIDTH, output_size.y / DESIGN_HEIGHT);
    m.offset = (output_size - Vec2(DESIGN_WIDTH, DESIGN_HEIGHT) * m.scale) * 0.5f;
    Vec2 visible = output_size / m.scale;
    // Because the scale is the smaller ratio, one axis already has its design length here and only
    // the other can be cut. A 3000x1000 output shows 3240 by 1080 units, and the width is cut to
    // 1080 * 2.4 = 2592.
    visible.x = std::min(visible.x, std::max(DESIGN_WIDTH, visible.y * MAX_VISIBLE_ASPECT));
    visible.y = std::min(visible.y, std::max(DESIGN_HEIGHT, visible.x / MIN_VISIBLE_ASPECT));
    m.visible_size = visible;
    m.visible_origin = (Vec2(DESIGN_WIDTH, DESIGN_HEIGHT) - visible) * 0.5f;
    return m;
}

void raster_draw_list(SDL_Renderer* renderer, const DrawList& list, const ViewportMapping& mapping,
                      Color clear_color) {
    if (!renderer) return;
    // The clip tracking below starts from "no clip set", so one left over from earlier drawing
    // must go first.
    SDL_RenderSetClipRect(renderer, nullptr);
    const SDL_Color clear = to_sdl(clear_color);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer);
    if (list.commands().empty()) return;
    // Solid triangles blend with the draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    // One conversion pass to output pixels; commands then index into it.
    static std::vector<SDL_Vertex> out;
    const std::vector<Vertex>& in = list.vertices();
    // The buffer is static and keeps its capacity from frame to frame, so this function must not
    // run on two threads at once or re-enter itself.
    out.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const Vec2 p = mapping.to_output(in[i].position);
        out[i] = {{p.x, p.y}, to_sdl(in[i].color), {in[i].uv.x, in[i].uv.y}};
    }
    // Only SDL's software rasteriser needs its triangles guarded (see raster_guard.h).
    SDL_RendererInfo info{};
    const bool guard = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    int out_w = 0, out_h = 0;
    // If SDL cannot tell the output size, the mapping's own size stands in. Without the guard both
    // stay 0 and the band is not used.
    if (guard && SDL_GetRendererOutputSize(renderer, &out_w, &out_h) != 0) {
        out_w = static_cast<int>(mapping.output_size.x);
        out_h = static_cast<int>(mapping.output_size.y);
    }
    const GuardBand band{static_cast<float>(out_w), static_cast<float>(out_h)};
    static std::vector<int> guarded;

    // Letterbox bars: nothing is drawn outside the visible area.
    const Rect2 shown = mapping.visible_output_rect();
    const SDL_Rect shown_px{
        static_cast<int>(std::lround(shown.position.x)), static_cast<int>(std::lround(shown.position.y)),
        static_cast<int>(std::lround(shown.size.x)), static_cast<int>(std::lround(shown.size.y))};
    // The half pixel of slack keeps float rounding in the mapping from passing for a bar when the
    // picture really fills the output.
    const bool barred = shown.position.x > 0.5f || shown.position.y > 0.5f ||
                        shown.end().x < mapping.output_size.x - 0.5f ||
                        shown.end().y < mapping.output_size.y - 0.5f;
    // clip_on and clip_px mirror the renderer's clip. Each change of clip below must update them
    // too, or a later comparison would skip a call that is needed.
    bool clip_on = false;
    SDL_Rect clip_px{};
    if (barred) {
        SDL_RenderSetClipRect(renderer, &shown_px);
        clip_px = shown_px;
        clip_on = true;
    }
    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.index_count == 0) continue;
        SDL_Texture* tex = nullptr;
        if (cmd.texture) {
            tex = cmd.texture->gpu_texture(renderer);
            if (!tex) continue;  // never draw a failed texture as a solid block
        }
        if (cmd.clipped) {
            // Rounded edges, so clips that share an edge in design space share it in pixels.
            const Vec2 a = mapping.to_output(cmd.clip.position);
            const Vec2 b = mapping.to_output(cmd.clip.end());
            const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
            const int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
            if (x1 <= x0 || y1 <= y0) continue;
            // The size comes from the rounded edges, not from a rounded size. A clip from 10.4 to
            // 20.6 becomes 10 to 21, and a neighbour starting at 20.6 starts at 21 as well.
            SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
            // A command's clip may reach into the bars, so it is cut to the shown area; one lying
            // wholly in a bar draws nothing.
            if (barred && !SDL_IntersectRect(&r, &shown_px, &r)) continue;
            if (!clip_on || !SDL_RectEquals(&r, &clip_px)) {
                SDL_RenderSetClipRect(renderer, &r);
                clip_px = r;
                clip_on = true;
            }
        } else if (barred) {
            if (!SDL_RectEquals(&shown_px, &clip_px)) {
                SDL_RenderSetClipRect(renderer, &shown_px);
                clip_px = shown_px;
                clip_on = true;
            }
        } else if (clip_on) {
            SDL_RenderSetClipRect(renderer, nullptr);
            clip_on = false;
        }
        const int* indices = list.indices().data() + cmd.first_index;
        int index_count = static_cast<int>(cmd.index_count);
        if (guard) {
            // guard_triangles appends, so the list is emptied for each command. Vertices it adds
            // to `out` stay there for the rest of the frame, which is harmless to later commands
            // because the original indices keep their places.
            guarded.clear();
            guard_triangles(out, indices, cmd.index_count, band, cmd.texture ? cmd.texture->width() : 0,
                            cmd.texture ? cmd.texture->height() : 0, guarded);
            if (guarded.empty()) continue;
            indices = guarded.data();
            index_count = static_cast<int>(guarded.size());
        }
        // out.data() and out.size() are read only here, after the guard, since growing the vector
        // may have moved it.
        SDL_RenderGeometry(renderer, tex, out.data(), static_cast<int>(out.size()), indices, index_count);
    }
    if (clip_on) SDL_RenderSetClipRect(renderer, nullptr);
}

SDL_Surface* raster_to_surface(const DrawList& list, int width, int height, Color clear_color) {
    if (width <= 0 || height <= 0) {
        log_error("Cannot raster a " + std::to_string(width) + "x" + std::to_string(height) + " frame");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log_error(std::string("Cannot create the frame surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log_error(std::string("Cannot create a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    raster_draw_list(renderer, list,
                     ViewportMapping::fit(Vec2(static_cast<float>(width), static_cast<float>(height))),
                     clear_color);
    // SDL may hold draw calls back in a batch, so they are flushed into the surface while the
    // renderer and its textures still exist. The textures go next, as they belong to the renderer;
    // the surface outlives both.
    SDL_RenderFlush(renderer);
    release_gpu_textures(renderer);
    SDL_DestroyRenderer(renderer);
    return surface;
}

// Accepts the null that raster_to_surface returns on failure, so the two calls can be chained. The
// surface stays the caller's to free.
bool save_png(SDL_Surface* surface, const std::string& path) {
    if (!surface) {
        log_error("Cannot write " + path + ": no picture");
        return false;
    }
    std::string error;
    if (!write_png(surface, path, error)) {
        log_error("Cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace eng

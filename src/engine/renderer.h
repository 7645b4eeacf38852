#pragma once
// Rasterises a DrawList into an SDL_Renderer with SDL_RenderGeometry, letterboxing the 1920x1080
// design space into the output ("keep aspect, expand").

#include <string>

#include "engine/draw_list.h"
#include "engine/math.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

inline constexpr float DESIGN_WIDTH = 1920.0f;
inline constexpr float DESIGN_HEIGHT = 1080.0f;
// The design expands to fill windows between these aspect ratios (a 4:3 tablet, a 21:9 phone);
// beyond them it is letterboxed, so a portrait window shows the whole design, not a sliver of it.
inline constexpr float MIN_VISIBLE_ASPECT = 4.0f / 3.0f;
inline constexpr float MAX_VISIBLE_ASPECT = 2.4f;

// Maps design space to output pixels: scale and offset of the letterbox.
struct ViewportMapping {
    float scale = 1.0f;
    Vec2 offset;
    Vec2 output_size{DESIGN_WIDTH, DESIGN_HEIGHT};
    Vec2 visible_size{DESIGN_WIDTH, DESIGN_HEIGHT};  // design-space size of the shown area ("expand")
    Vec2 visible_origin;                             // design-space position of the output's top-left

    // The visible area in output pixels; outside it the letterbox bars stay clear.
    Rect2 visible_output_rect() const { return {to_output(visible_origin), visible_size * scale}; }

    Vec2 to_design(Vec2 output_point) const { return (output_point - offset) / scale; }
    Vec2 to_output(Vec2 design_point) const { return design_point * scale + offset; }
    // to_output as a transform (for the draw list's pixel grid).
    Transform2D design_to_output() const {
        Transform2D t;
        t.x = {scale, 0.0f};
        t.y = {0.0f, scale};
        t.origin = offset;
        return t;
    }
    static ViewportMapping fit(Vec2 output_size);
};

// Clears with clear_color and draws the list. Textures are uploaded to this renderer on first use;
// call release_gpu_textures(renderer) before destroying it.
void raster_draw_list(SDL_Renderer* renderer, const DrawList& list, const ViewportMapping& mapping,
                      Color clear_color);

// Software raster of one frame into a new RGBA surface of the given size; caller frees it.
SDL_Surface* raster_to_surface(const DrawList& list, int width, int height, Color clear_color);
// Writes a surface as PNG (SDL2_image). Returns false and logs on failure.
bool save_png(SDL_Surface* surface, const std::string& path);

}  // namespace eng

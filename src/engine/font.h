#pragma once
// SDL2_ttf glyphs rendered once with TTF_RenderGlyph32_Blended and packed into atlas pages with
// stb_rect_pack; text is drawn as textured quads in batches. The first page is small and each new
// one twice the last, up to 1024x1024: a screen of a few labels holds a quarter megabyte of glyphs
// (on the CPU and again on the GPU), not four.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace eng {

inline constexpr const char* DEFAULT_FONT_PATH = "Fonts/NotoSansSC-CaseNotes.otf";
inline constexpr int ATLAS_FIRST_PAGE_SIZE = 256;
inline constexpr int ATLAS_PAGE_SIZE = 1024;  // the largest page

struct Glyph {
    const Texture* page = nullptr;  // nullptr for glyphs with no pixels (space)
    Rect2 src;                      // in the page, pixels
    Vec2 offset;                    // from the pen position on the baseline to the quad's top-left
    float advance = 0.0f;
};

class Font {
public:
    // A face at a pixel size, cached by (path, size). nullptr when the file is missing or not a font
    // (logged once per path). Path is relative to the data root, or absolute (starting with "/").
    // Sizes are clamped to 1..512 pixels. Fonts live until clear_cache().
    static Font* get(int pixel_size, std::string_view path = DEFAULT_FONT_PATH);
    // Frees every font and its atlas pages: Font pointers and glyph pages held elsewhere dangle.
    static void clear_cache();

    ~Font();
    int pixel_size() const { return pixel_size_; }
    float ascent() const { return ascent_; }    // above the baseline, positive
    float descent() const { return descent_; }  // below the baseline, negative (as SDL_ttf)
    float line_height() const { return line_height_; }
    // The glyph of a code point, rendered and packed on first use; a missing glyph yields the
    // face's replacement box. Control characters have no pixels and no advance ("\t": four spaces).
    // The reference stays valid while the font lives.
    const Glyph& glyph(char32_t code_point);
    bool has_glyph(char32_t code_point) const;

    // Atlas pages made so far, shared by every face and size (for tests and tools).
    int page_count() const;
    const Texture* page(int index) const;

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int pixel_size_ = 0;
    float ascent_ = 0, descent_ = 0, line_height_ = 0;
};

}  // namespace eng

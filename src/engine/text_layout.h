#pragma once
// Lays text out in lines: UTF-8 in, positioned glyphs out. Break opportunities come from
// libunibreak (UAX #14), so a line never starts with closing punctuation such as ，。！？；：、）」』
// and never ends after opening punctuation such as （「『《; ideographs break anywhere.

#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.h"
#include "engine/math.h"

namespace eng {

class Font;

struct LaidGlyph {
    char32_t code_point = 0;
    size_t char_index = 0;  // index in the code point sequence of the source text
    Vec2 pen;               // baseline pen position, relative to the layout's top-left
    int line = 0;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;   // every code point but line breaks, spaces included
    std::vector<float> line_widths;  // trailing spaces not counted
    Vec2 size;                       // width of the widest line, height of all lines (no lines: 0x0)
    int line_count() const { return static_cast<int>(line_widths.size()); }
};

struct TextStyle {
    float max_width = 0.0f;  // 0: no wrapping (explicit "\n" still breaks)
    HAlign align = HAlign::LEFT;
    float line_spacing = 0.0f;  // extra pixels between lines
    // Width of the box lines are aligned in; 0: max_width when wrapping, else the widest line.
    float box_width = 0.0f;
};

// Invalid UTF-8 bytes become U+FFFD; invalid code points are written as U+FFFD.
std::u32string utf8_to_u32(std::string_view utf8);
std::string u32_to_utf8(std::u32string_view text);

// Break opportunities after each code point: result[i] is true when a line may break after text[i]
// (always true for the last one). When given, mandatory[i] is true after a line break character.
std::vector<char> line_break_opportunities(std::u32string_view text, std::vector<char>* mandatory = nullptr);

// Greedy wrapping at max_width; a run with no break opportunity that is wider than a line is broken
// between characters. A null font gives an empty layout.
TextLayout layout_text(Font* font, std::u32string_view text, const TextStyle& style);
TextLayout layout_text(Font* font, std::string_view utf8, const TextStyle& style);
Vec2 measure_text(Font* font, std::string_view utf8, const TextStyle& style = {});

// Draws laid-out glyphs with their top-left at origin; per-glyph offsets and colours are optional
// (the same length as layout.glyphs) and serve rich-text effects such as [wave].
void draw_text_layout(Canvas& canvas, Font* font, const TextLayout& layout, Vec2 origin, Color color,
                      const std::vector<Vec2>* glyph_offsets = nullptr,
                      const std::vector<Color>* glyph_colors = nullptr);

}  // namespace eng

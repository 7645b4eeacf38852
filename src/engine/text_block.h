#pragma once
// A piece of text that controls draw: font, size, wrapping and alignment, laid out lazily and
// cached until one of them changes (layout passes ask for minimum sizes every frame).
// It keeps the Font pointer, so Font::clear_cache() is only safe while no text control exists.

#include <string>
#include <string_view>

#include "engine/canvas.h"
#include "engine/text_layout.h"
#include "engine/variant.h"

namespace eng {

class Font;

class TextBlock {
public:
    void set_text(std::string_view utf8);
    const std::string& text() const { return text_; }
    const std::u32string& code_points() const { return u32_; }
    void set_font_size(int size);
    int font_size() const { return font_size_; }
    void set_font_path(std::string path);
    const std::string& font_path() const { return font_path_; }
    // 0: no wrapping.
    void set_wrap_width(float width);
    void set_align(HAlign align, float box_width);
    void set_line_spacing(float spacing);
    float line_spacing() const { return line_spacing_; }

    Font* font() const;
    const TextLayout& layout() const;
    Vec2 size() const { return layout().size; }
    float line_height() const;

    // Draws the laid-out text with its top-left at origin; an outline is drawn first as eight
    // offset copies, which reads well at the sizes the game uses.
    void draw(Canvas& canvas, Vec2 origin, Color color, int outline_size = 0, Color outline_color = {},
              const std::vector<Vec2>* offsets = nullptr, const std::vector<Color>* colors = nullptr) const;

private:
    std::string text_;
    std::u32string u32_;
    int font_size_ = 16;
    std::string font_path_;
    float wrap_width_ = 0.0f;
    HAlign align_ = HAlign::LEFT;
    float box_width_ = 0.0f;
    float line_spacing_ = 0.0f;
    mutable Font* font_ = nullptr;
    mutable bool font_resolved_ = false;
    mutable TextLayout layout_;
    mutable bool layout_dirty_ = true;
};

// Alignment from a layout value: 0/1/2 or "left"/"center"/"right" ("top"/"center"/"bottom").
HAlign halign_from(const Variant& value, HAlign fallback);
VAlign valign_from(const Variant& value, VAlign fallback);

}  // namespace eng

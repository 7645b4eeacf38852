/*
 * Keeps a string with its style and puts off finding the font and laying out lines until a reader
 * needs them. Setters return early when nothing changes; otherwise they mark the layout stale, and
 * a new size or path marks the font stale too. Drawing and measuring then go through the cached
 * font and layout, which refresh themselves. The functions at the end turn loosely typed values
 * into alignments.
 */
#include "engine/text_block.h"

#include "engine/font.h"

namespace eng {

void TextBlock::set_text(std::string_view utf8) {
    if (utf8 == text_) return;
    text_ = std::string(utf8);
    // Layout reads this decoded copy, so it must change together with the UTF-8 text.
    u32_ = utf8_to_u32(text_);
    layout_dirty_ = true;
}

void TextBlock::set_font_size(int size) {
    // Clamping before comparing means that asking for 900 twice stores 512 once and keeps the
    // layout the second time.
    size = std::clamp(size, 1, 512);
    if (size == font_size_) return;
    font_size_ = size;
    font_resolved_ = false;
    layout_dirty_ = true;
}

void TextBlock::set_font_path(std::string path) {
    if (path == font_path_) return;
    font_path_ = std::move(path);
    font_resolved_ = false;
    layout_dirty_ = true;
}

void TextBlock::set_wrap_width(float width) {
    width = std::max(0.0f, width);
    if (width == wrap_width_) return;
    wrap_width_ = width;
    layout_dirty_ = true;
}

void TextBlock::set_align(HAlign align, float box_width) {
    if (align == align_ && box_width == box_width_) return;
    align_ = align;
    box_width_ = box_width;
    layout_dirty_ = true;
}

void TextBlock::set_line_spacing(float spacing) {
    if (spacing == line_spacing_) return;
    line_spacing_ = spacing;
    layout_dirty_ = true;
}

Font* TextBlock::font() const {
    if (!font_resolved_) {
        font_ = font_path_.empty() ? Font::get(font_size_) : Font::get(font_size_, font_path_);
        // Set even when the lookup gave null, so a failed lookup is not repeated until the size or
        // path changes.
        font_resolved_ = true;
    }
    return font_;
}

const TextLayout& TextBlock::layout() const {
    if (layout_dirty_) {
        TextStyle style;
        style.max_width = wrap_width_;
        style.align = align_;
        style.box_width = box_width_;
        style.line_spacing = line_spacing_;
        layout_ = layout_text(font(), std::u32string_view(u32_), style);
        layout_dirty_ = false;
    }
    // The reference is to the cache, whose contents are replaced by the first call after a setter
    // marks it stale.
    return layout_;
}

float TextBlock::line_height() const {
    Font* f = font();
    return f ? f->line_height() : 0.0f;
}

void TextBlock::draw(Canvas& canvas, Vec2 origin, Color color, int outline_size, Color outline_color,
                     const std::vector<Vec2>* offsets, const std::vector<Color>* colors) const {
    Font* f = font();
    if (!f || u32_.empty()) return;
    const TextLayout& laid = layout();
    if (outline_size > 0 && outline_color.a > 0.0f) {
        const float d = static_cast<float>(outline_size);
        static const Vec2 DIRS[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        // The copies follow the per-glyph offsets but not the per-glyph colours, so the outline
        // moves with the text and keeps one colour.
        for (const Vec2& dir : DIRS)
            draw_text_layout(canvas, f, laid, origin + dir * d, outline_color, offsets);
    }
    draw_text_layout(canvas, f, laid, origin, color, offsets, colors);
}

HAlign halign_from(const Variant& value, HAlign fallback) {
    if (auto s = std::get_if<std::string>(&value)) {
        if (*s == "left") return HAlign::LEFT;
        if (*s == "center") return HAlign::CENTER;
        if (*s == "right") return HAlign::RIGHT;
        return fallback;
    }
    // Minus one lies outside 0 to 2, so getting it back selects the caller's fallback.
    const int i = to_int(value, -1);
    return i >= 0 && i <= 2 ? static_cast<HAlign>(i) : fallback;
}

VAlign valign_from(const Variant& value, VAlign fallback) {
    if (auto s = std::get_if<std::string>(&value)) {
        if (*s == "top") return VAlign::TOP;
        if (*s == "center") return VAlign::CENTER;
        if (*s == "bottom") return VAlign::BOTTOM;
        return fallback;
    }
    const int i = to_int(value, -1);
    return i >= 0 && i <= 2 ? static_cast<VAlign>(i) : fallback;
}

}  // namespace eng

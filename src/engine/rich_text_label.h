#pragma once
// Rich text with the small BBCode subset the game writes: [wave amp=N freq=N]…[/wave] moves
// glyphs up and down on the tree's clock, [color=#hex]…[/color] colours them, [b] and [i] are
// accepted and ignored, [lb]/[rb] are literal brackets, and anything else shows as plain text.
// An unclosed tag runs to the end ("[wave]" in front of a text waves all of it).

#include <optional>
#include <string>
#include <vector>

#include "engine/control.h"
#include "engine/text_block.h"

namespace eng {

struct RichCharStyle {
    std::optional<Color> color;  // none: the label's default colour
    bool wave = false;
    float wave_amp = 20.0f;
    float wave_freq = 5.0f;
};

struct RichText {
    std::u32string text;                // plain text, tags removed
    std::vector<RichCharStyle> styles;  // one per code point of text
};

RichText parse_bbcode(std::string_view source);

class RichTextLabel : public Control {
public:
    RichTextLabel();
    explicit RichTextLabel(std::string name);
    ENG_CLASS_INFO()

    void set_text(std::string_view bbcode);
    const std::string& text() const { return source_; }
    // The text without tags.
    std::string get_parsed_text() const;
    void set_bbcode_enabled(bool enabled);
    void set_font_size(int size) { block_.set_font_size(size); }
    void set_font_path(std::string path) { block_.set_font_path(std::move(path)); }

    // The layout's own colour, and a colour set by code over it that can be removed again.
    Color default_color() const { return color_override_.value_or(default_color_); }
    void set_default_color(Color c) { default_color_ = c; }
    void set_color_override(Color c) { color_override_ = c; }
    void clear_color_override() { color_override_.reset(); }
    void set_autowrap(bool wrap) { autowrap_ = wrap; }

    const TextLayout& text_layout() const;
    // Per laid glyph: its colour, and its wave offset at a tree time (what draw() uses).
    std::vector<Color> glyph_colors() const;
    void wave_offsets(double time, std::vector<Vec2>& out) const;
    bool has_wave() const { return has_wave_; }

    Vec2 content_minimum_size() const override;
    void draw(Canvas& canvas) override;

private:
    void reparse();
    void sync_layout() const;

    std::string source_;
    bool bbcode_enabled_ = true;
    RichText rich_;
    bool has_wave_ = false;
    mutable TextBlock block_;
    Color default_color_ = Color::white();
    std::optional<Color> color_override_;
    HAlign halign_ = HAlign::LEFT;
    bool autowrap_ = true;
    bool fit_content_ = true;
    std::vector<Vec2> offsets_scratch_;
    std::vector<Color> colors_scratch_;
};

}  // namespace eng

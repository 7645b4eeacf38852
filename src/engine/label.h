#pragma once
// A text label: font, size, colour, optional outline, alignment, autowrap with our line breaking,
// and a minimum size measured from the text so containers make room for it.

#include <string>

#include "engine/control.h"
#include "engine/text_block.h"

namespace eng {

class Label : public Control {
public:
    Label();
    explicit Label(std::string name);
    const char* type_name() const override { return "Label"; }

    void set_text(std::string_view text) { text_.set_text(text); }
    const std::string& text() const { return text_.text(); }
    void set_font_size(int size) { text_.set_font_size(size); }
    int font_size() const { return text_.font_size(); }
    void set_font_path(std::string path) { text_.set_font_path(std::move(path)); }
    Color font_color() const { return font_color_; }
    void set_font_color(Color c) { font_color_ = c; }
    void set_outline(int size, Color color) {
        outline_size_ = size;
        outline_color_ = color;
    }
    void set_horizontal_alignment(HAlign a) { halign_ = a; }
    void set_vertical_alignment(VAlign a) { valign_ = a; }
    void set_autowrap(bool wrap) { autowrap_ = wrap; }
    void set_clip_text(bool clip) { clip_text_ = clip; }

    // The text laid out at the current width (for tests and for game code that places marks on it).
    const TextLayout& text_layout() const;
    int line_count() const { return text_layout().line_count(); }

    Vec2 content_minimum_size() const override;
    void draw(Canvas& canvas) override;
    bool set_property(std::string_view name, const Variant& value) override;
    Variant get_property(std::string_view name) const override;

private:
    void sync_layout() const;

    mutable TextBlock text_;
    Color font_color_ = Color::white();
    int outline_size_ = 0;
    Color outline_color_ = Color::black();
    HAlign halign_ = HAlign::LEFT;
    VAlign valign_ = VAlign::TOP;
    bool autowrap_ = false;
    bool clip_text_ = false;
};

}  // namespace eng

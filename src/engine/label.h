#pragma once
// A text label: font, size, colour, optional outline, alignment, autowrap with our line breaking,
// and a minimum size measured from the text so containers make room for it.

#include <algorithm>
#include <string>

#include "engine/control.h"
#include "engine/text_block.h"

namespace eng {

class Label : public Control {
public:
    Label();
    explicit Label(std::string name);
    ENG_CLASS_INFO()

    void set_text(std::string_view text) { text_.set_text(text); }
    const std::string& text() const { return text_.text(); }
    void set_font_size(int size) {
        designed_font_size_ = size;
        text_.set_font_size(size);
    }
    // The size drawn: below the set one when max_lines made the text fit.
    int font_size() const {
        sync_layout();
        return text_.font_size();
    }
    // With autowrap: a text that would take more lines than this shrinks its font (down to
    // MIN_FIT_SCALE of the set size) until it fits; 0 leaves the size alone.
    void set_max_lines(int lines) { max_lines_ = std::max(0, lines); }
    static constexpr float MIN_FIT_SCALE = 0.6f;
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

    // The text laid out at the current width (for tests and for game code that places marks on it).
    const TextLayout& text_layout() const;
    int line_count() const { return text_layout().line_count(); }

    Vec2 content_minimum_size() const override;
    void draw(Canvas& canvas) override;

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
    int max_lines_ = 0;
    int designed_font_size_ = 16;
    // The last fit, so an unchanged label is not laid out again every frame.
    mutable std::string fitted_text_;
    mutable float fitted_width_ = -1.0f;
    mutable int fitted_for_size_ = 0;
    mutable int fitted_size_ = 0;
};

}  // namespace eng

#include "engine/label.h"

#include "engine/canvas.h"

namespace eng {

Label::Label() : Label(std::string()) {}

Label::Label(std::string name) : Control(std::move(name)) {
    // Labels show text; they do not take clicks from what lies below (as in Godot).
    set_mouse_filter(MouseFilter::IGNORE);
}

void Label::sync_layout() const {
    const float width = size().x;
    text_.set_wrap_width(autowrap_ ? std::max(1.0f, width) : 0.0f);
    text_.set_align(halign_, halign_ == HAlign::LEFT ? 0.0f : width);
    if (max_lines_ <= 0 || !autowrap_) return;
    if (width == fitted_width_ && designed_font_size_ == fitted_for_size_ && text_.text() == fitted_text_) {
        text_.set_font_size(fitted_size_);
        return;
    }
    const int smallest =
        std::max(1, static_cast<int>(static_cast<float>(designed_font_size_) * MIN_FIT_SCALE));
    int size = designed_font_size_;
    text_.set_font_size(size);
    while (size > smallest && text_.layout().line_count() > max_lines_) text_.set_font_size(--size);
    fitted_text_ = text_.text();
    fitted_width_ = width;
    fitted_for_size_ = designed_font_size_;
    fitted_size_ = size;
}

const TextLayout& Label::text_layout() const {
    sync_layout();
    return text_.layout();
}

Vec2 Label::content_minimum_size() const {
    if (text_.text().empty()) return {};
    // Wrapped or clipped text may be as narrow as its box; only its height is owed.
    if (autowrap_) return {1.0f, size().x > 0 ? text_layout().size.y : text_.line_height()};
    if (clip_text_) return {0.0f, text_.line_height()};
    return text_layout().size;
}

void Label::draw(Canvas& canvas) {
    const TextLayout& laid = text_layout();
    if (laid.glyphs.empty()) return;
    float y = 0.0f;
    if (valign_ == VAlign::CENTER) y = (size().y - laid.size.y) * 0.5f;
    if (valign_ == VAlign::BOTTOM) y = size().y - laid.size.y;
    if (clip_text_) canvas.push_clip_local(local_rect());
    text_.draw(canvas, {0.0f, y}, font_color_, outline_size_, outline_color_);
    if (clip_text_) canvas.pop_clip();
}

bool Label::set_property(std::string_view name, const Variant& value) {
    if (name == "text") {
        text_.set_text(to_string(value));
        return true;
    }
    if (name == "font_size") {
        set_font_size(to_int(value, designed_font_size_));
        return true;
    }
    if (name == "max_lines") {
        set_max_lines(to_int(value, max_lines_));
        return true;
    }
    if (name == "font") {
        text_.set_font_path(to_string(value));
        return true;
    }
    if (name == "font_color") {
        font_color_ = to_color(value, font_color_);
        return true;
    }
    if (name == "font_color:a") {
        font_color_.a = to_float(value, font_color_.a);
        return true;
    }
    if (name == "outline_size") {
        outline_size_ = std::max(0, to_int(value, outline_size_));
        return true;
    }
    if (name == "outline_color") {
        outline_color_ = to_color(value, outline_color_);
        return true;
    }
    if (name == "horizontal_alignment") {
        halign_ = halign_from(value, halign_);
        return true;
    }
    if (name == "vertical_alignment") {
        valign_ = valign_from(value, valign_);
        return true;
    }
    if (name == "autowrap") {
        autowrap_ = to_bool(value, autowrap_);
        return true;
    }
    if (name == "autowrap_mode") {
        autowrap_ = to_int(value, autowrap_ ? 1 : 0) != 0;
        return true;
    }
    if (name == "clip_text") {
        clip_text_ = to_bool(value, clip_text_);
        return true;
    }
    if (name == "line_spacing") {
        text_.set_line_spacing(to_float(value, text_.line_spacing()));
        return true;
    }
    return Control::set_property(name, value);
}

Variant Label::get_property(std::string_view name) const {
    if (name == "text") return text_.text();
    if (name == "font_size") return text_.font_size();
    if (name == "max_lines") return max_lines_;
    if (name == "font") return text_.font_path();
    if (name == "font_color") return font_color_;
    if (name == "font_color:a") return font_color_.a;
    if (name == "outline_size") return outline_size_;
    if (name == "outline_color") return outline_color_;
    if (name == "horizontal_alignment") return static_cast<int>(halign_);
    if (name == "vertical_alignment") return static_cast<int>(valign_);
    if (name == "autowrap") return autowrap_;
    if (name == "autowrap_mode") return autowrap_ ? 1 : 0;
    if (name == "clip_text") return clip_text_;
    if (name == "line_spacing") return text_.line_spacing();
    return Control::get_property(name);
}

}  // namespace eng

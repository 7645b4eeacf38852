/*
 * Keeps a control's text in step with its box, measures it for the minimum size and paints it.
 * Measuring and drawing both read text_layout(), which first runs sync_layout() to push the
 * current width and alignment into the mutable text_, so most setters need only store a value.
 * When wrapped text has a line limit, sync_layout() also searches for a font size that fits and
 * remembers the answer. The property table at the end exposes the same fields by name.
 */
#include "engine/label.h"

#include "engine/canvas.h"

namespace eng {

// Delegates, so a label built without a name gets the same mouse filter.
Label::Label() : Label(std::string()) {}

Label::Label(std::string name) : Control(std::move(name)) {
    // Labels show text; they do not take clicks from what lies below (as in Godot).
    set_mouse_filter(MouseFilter::IGNORE);
}

// Runs from const measuring calls, so text_ and the fitted_ fields are mutable. It has to come
// before text_.layout() is read, because neither a resize nor set_autowrap() passes its change on
// to text_.
void Label::sync_layout() const {
    const float width = size().x;
    // Zero is the value for unwrapped text, so a wrapping label that has no width yet passes 1
    // instead.
    text_.set_wrap_width(autowrap_ ? std::max(1.0f, width) : 0.0f);
    text_.set_align(halign_, halign_ == HAlign::LEFT ? 0.0f : width);
    if (max_lines_ <= 0 || !autowrap_) return;
    // A match puts the remembered size back without any trial layouts. Restoring it matters
    // because set_font_size() writes the designed size into text_ even when that size has not
    // changed.
    if (width == fitted_width_ && designed_font_size_ == fitted_for_size_ && text_.text() == fitted_text_) {
        text_.set_font_size(fitted_size_);
        return;
    }
    // The product is cut to a whole number: a designed size of 16 gives 9.6, so 9 is the floor.
    // The outer max keeps a designed size of 1 from ending at 0.
    const int smallest =
        std::max(1, static_cast<int>(static_cast<float>(designed_font_size_) * MIN_FIT_SCALE));
    // Each search starts from the designed size, not the last fitted one, so text can grow back
    // when the box widens. It then drops one step at a time and stops at the floor even if there
    // are still too many lines.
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

// For wrapped text the height depends on the width the label has now; before it has one, a single
// line's height stands in.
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
    // Text taller than its box gets a negative y: 30 high in a box of 20 starts at -5 when centred
    // and at -10 when set to the bottom. Top alignment keeps 0.
    if (valign_ == VAlign::CENTER) y = (size().y - laid.size.y) * 0.5f;
    if (valign_ == VAlign::BOTTOM) y = size().y - laid.size.y;
    if (clip_text_) canvas.push_clip_local(local_rect());
    text_.draw(canvas, {0.0f, y}, font_color_, outline_size_, outline_color_);
    if (clip_text_) canvas.pop_clip();
}

const ClassInfo& Label::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<Label>("Label", &Control::static_class_info())
            .property(
                "text", [](const Label& self) { return self.text_.text(); },
                [](Label& self, const Variant& value) { self.text_.set_text(to_string(value)); })
            .property(
                "font_size", [](const Label& self) { return self.text_.font_size(); },
                [](Label& self, const Variant& value) {
                    // Goes through set_font_size() so the designed size changes too; a size
                    // written to text_ alone would be replaced by the next fit. The getter can
                    // show the shrunk size, so the designed one is passed here.
                    self.set_font_size(to_int(value, self.designed_font_size_));
                })
            .property(
                "max_lines", [](const Label& self) { return self.max_lines_; },
                [](Label& self, const Variant& value) { self.set_max_lines(to_int(value, self.max_lines_)); })
            .property(
                "font", [](const Label& self) { return self.text_.font_path(); },
                [](Label& self, const Variant& value) { self.text_.set_font_path(to_string(value)); })
            .property(
                "font_color", [](const Label& self) { return self.font_color_; },
                [](Label& self, const Variant& value) {
                    self.font_color_ = to_color(value, self.font_color_);
                })
            .property(
                "font_color:a", [](const Label& self) { return self.font_color_.a; },
                [](Label& self, const Variant& value) {
                    self.font_color_.a = to_float(value, self.font_color_.a);
                })
            .property(
                "outline_size", [](const Label& self) { return self.outline_size_; },
                [](Label& self, const Variant& value) {
                    self.outline_size_ = std::max(0, to_int(value, self.outline_size_));
                })
            .property(
                "outline_color", [](const Label& self) { return self.outline_color_; },
                [](Label& self, const Variant& value) {
                    self.outline_color_ = to_color(value, self.outline_color_);
                })
            .property(
                "horizontal_alignment", [](const Label& self) { return static_cast<int>(self.halign_); },
                [](Label& self, const Variant& value) { self.halign_ = halign_from(value, self.halign_); })
            .property(
                "vertical_alignment", [](const Label& self) { return static_cast<int>(self.valign_); },
                [](Label& self, const Variant& value) { self.valign_ = valign_from(value, self.valign_); })
            .property(
                "autowrap", [](const Label& self) { return self.autowrap_; },
                [](Label& self, const Variant& value) { self.autowrap_ = to_bool(value, self.autowrap_); })
            .property(
                "autowrap_mode", [](const Label& self) { return self.autowrap_ ? 1 : 0; },
                [](Label& self, const Variant& value) {
                    // Any nonzero mode turns wrapping on, and the getter reports it as 1, so a
                    // mode of 3 reads back as 1.
                    self.autowrap_ = to_int(value, self.autowrap_ ? 1 : 0) != 0;
                })
            .property(
                "clip_text", [](const Label& self) { return self.clip_text_; },
                [](Label& self, const Variant& value) { self.clip_text_ = to_bool(value, self.clip_text_); })
            .property(
                "line_spacing", [](const Label& self) { return self.text_.line_spacing(); },
                [](Label& self, const Variant& value) {
                    self.text_.set_line_spacing(to_float(value, self.text_.line_spacing()));
                })
            .build();
    return info;
}

}  // namespace eng

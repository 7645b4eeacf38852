/*
 * Keeps the field's text as UTF-8 in text_ and mirrors it into the text block that draw() paints.
 * A press reaches gui_input(), which takes focus; from then on input() turns events into edits, a
 * submit or a loss of focus. Edits decode text_ to code points, change it, encode it back, refresh
 * the block and then emit text_changed, so handlers see text and display in step. Focus also
 * switches SDL text input, so each way of losing focus goes through release_focus().
 */
#include "engine/line_edit.h"

#include <SDL.h>

#include <cmath>

#include "engine/canvas.h"
#include "engine/scene_tree.h"

namespace eng {
namespace {

constexpr float PADDING = 8.0f;
constexpr float CARET_WIDTH = 2.0f;
constexpr double CARET_BLINK = 0.5;  // seconds on, seconds off

// Typed text never carries line breaks or other control characters into a one-line field.
std::u32string printable(std::string_view utf8) {
    // Filtering works on code points, so multi-byte characters pass whole. Codes below 0x20 and
    // 0x7F are dropped, not replaced: "a\nb" becomes "ab".
    std::u32string out;
    for (char32_t c : utf8_to_u32(utf8))
        if (c >= 0x20 && c != 0x7F) out.push_back(c);
    return out;
}

// Without SDL's video subsystem this does nothing, so focus and its signals still work in a run
// that has no window.
void set_text_input(bool on) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace

LineEdit::LineEdit() : LineEdit(std::string()) {}

// Both blocks start at the same size because content_minimum_size() measures only shown_, while
// draw() may show either one.
LineEdit::LineEdit(std::string name) : Control(std::move(name)) {
    set_process_input(true);
    shown_.set_font_size(24);
    placeholder_.set_font_size(24);
}

void LineEdit::refresh_shown() {
    shown_.set_text(text_);
}

// The limit counts code points, and the cut is made before encoding, so it can't split a UTF-8
// sequence. A limit of 0 skips the cut.
void LineEdit::set_text(std::string_view text) {
    std::u32string cps = printable(text);
    if (max_length_ > 0 && cps.size() > static_cast<size_t>(max_length_))
        cps.resize(static_cast<size_t>(max_length_));
    text_ = u32_to_utf8(cps);
    refresh_shown();
}

void LineEdit::set_font_size(int size) {
    shown_.set_font_size(size);
    placeholder_.set_font_size(size);
}

// Dropping focus here, together with the editable_ check in grab_focus(), keeps a read-only field
// from receiving keys, since input() ignores everything without focus.
void LineEdit::set_editable(bool editable) {
    editable_ = editable;
    if (!editable_) release_focus();
}

// The state is complete before the signal goes out, so a handler that asks has_focus() gets true
// and a second grab returns at once.
void LineEdit::grab_focus() {
    if (focused_ || !editable_) return;
    focused_ = true;
    set_text_input(true);
    focus_entered.emit();
}

// focused_ is cleared before the signal, so a handler that calls this again returns at the first
// line and focus_exited is emitted once per loss.
void LineEdit::release_focus() {
    if (!focused_) return;
    focused_ = false;
    set_text_input(false);
    focus_exited.emit();
}

// Node::propagate_exit() calls this while tree_ is still set, so a removed field doesn't leave SDL
// text input switched on.
void LineEdit::exit_tree() {
    release_focus();
}

// Appends at the end, where the caret is. When nothing printable is left or there is no room, it
// returns without emitting text_changed.
void LineEdit::insert_text(std::string_view utf8) {
    std::u32string current = utf8_to_u32(text_);
    std::u32string add = printable(utf8);
    if (max_length_ > 0) {
        const size_t limit = static_cast<size_t>(max_length_);
        // With a limit of 5 and 3 code points present, room is 2 and a four-character paste keeps
        // its first two. The comparison guards the unsigned subtraction, because set_max_length()
        // doesn't shorten text that is already longer.
        const size_t room = current.size() < limit ? limit - current.size() : 0;
        if (add.size() > room) add.resize(room);
    }
    if (add.empty()) return;
    text_ = u32_to_utf8(current + add);
    refresh_shown();
    text_changed.emit(text_);
}

// Removes one code point, however many bytes it takes in UTF-8. On empty text no signal is sent.
void LineEdit::delete_last() {
    std::u32string current = utf8_to_u32(text_);
    if (current.empty()) return;
    current.pop_back();
    text_ = u32_to_utf8(current);
    refresh_shown();
    text_changed.emit(text_);
}

void LineEdit::gui_input(InputEvent& event) {
    Control::gui_input(event);
    if (event.is_primary_press()) grab_focus();
}

void LineEdit::input(InputEvent& event) {
    if (!focused_) return;
    // A field hidden while focused gives up focus at its next event. The check is also false
    // outside a tree, so tree() can be used below.
    if (!is_visible_in_tree()) {
        release_focus();
        return;
    }
    if (event.type == InputType::POINTER_DOWN) {
        // A press on anything else ends the editing; it still goes on to what was pressed.
        if (tree()->control_at(event.position) != this) release_focus();
        return;
    }
    if (event.type == InputType::TEXT) {
        insert_text(event.text);
        // Marked handled even when insert_text() added nothing, for instance because the field is
        // full.
        event.handled = true;
        return;
    }
    if (event.type != InputType::KEY_DOWN) return;
    if (event.key_name == "Backspace") {
        delete_last();
        event.handled = true;
    } else if (event.key_name == "Return" || event.key_name == "Keypad Enter") {
        event.handled = true;
        const std::string submitted = text_;  // handlers may change the text
        text_submitted.emit(submitted);
    } else if (event.key_name == "Escape") {
        release_focus();
        event.handled = true;
    }
}

// The clip is pushed before any text is drawn and popped last, so text that is scrolled left stays
// inside the field.
void LineEdit::draw(Canvas& canvas) {
    canvas.draw_rect(local_rect(), background_);
    canvas.push_clip_local(local_rect());
    const bool empty = text_.empty();
    const TextBlock& block = empty ? placeholder_ : shown_;
    const float line_h = block.line_height();
    const float y = std::floor((size().y - line_h) * 0.5f);
    // Long text scrolls left so its end, where the caret is, stays in view.
    const float room = size().x - 2 * PADDING - CARET_WIDTH;
    const float width = empty ? 0.0f : shown_.size().x;
    // At a width of 200, room is 200 - 16 - 2 = 182. Text 250 wide starts at 8 - 68 = -60, which
    // puts the caret at 190 to 192, just inside the right padding. Text that fits starts at
    // PADDING.
    const float x = PADDING - std::max(0.0f, width - room);
    if (empty)
        placeholder_.draw(canvas, {PADDING, y}, placeholder_color_);
    else
        shown_.draw(canvas, {x, y}, font_color_);
    // Time modulo one second decides the blink: 4.2 gives 0.2 and shows the caret, 3.7 gives 0.7
    // and hides it.
    const double t = tree() ? tree()->time() : 0.0;
    if (focused_ && std::fmod(t, 2 * CARET_BLINK) < CARET_BLINK)
        canvas.draw_rect({x + width, y, CARET_WIDTH, line_h}, caret_color_);
    canvas.pop_clip();
}

// Sized by line height, not by the text, so typing doesn't change the layout. A line height of 20
// gives 96 by 36.
Vec2 LineEdit::content_minimum_size() const {
    const float line_h = shown_.line_height();
    return {line_h * 4.0f + 2 * PADDING, line_h + 2 * PADDING};
}

const ClassInfo& LineEdit::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<LineEdit>("LineEdit", &Control::static_class_info())
            .property(
                "text", [](const LineEdit& self) { return self.text_; },
                [](LineEdit& self, const Variant& value) { self.set_text(to_string(value)); })
            .property(
                "placeholder_text", [](const LineEdit& self) { return self.placeholder_.text(); },
                [](LineEdit& self, const Variant& value) { self.placeholder_.set_text(to_string(value)); })
            .property(
                "max_length", [](const LineEdit& self) { return self.max_length_; },
                [](LineEdit& self, const Variant& value) {
                    // Only later edits are measured against the new limit; text already in the
                    // field stays as it is.
                    self.set_max_length(to_int(value, self.max_length_));
                })
            .property(
                "editable", [](const LineEdit& self) { return self.editable_; },
                [](LineEdit& self, const Variant& value) {
                    self.set_editable(to_bool(value, self.editable_));
                })
            .property(
                "font_size", [](const LineEdit& self) { return self.shown_.font_size(); },
                [](LineEdit& self, const Variant& value) {
                    self.set_font_size(to_int(value, self.shown_.font_size()));
                })
            .property(
                "font", [](const LineEdit& self) { return self.shown_.font_path(); },
                [](LineEdit& self, const Variant& value) {
                    // Both blocks get the font, since the getter and the minimum size read shown_
                    // alone.
                    self.shown_.set_font_path(to_string(value));
                    self.placeholder_.set_font_path(to_string(value));
                })
            .property(
                "font_color", [](const LineEdit& self) { return self.font_color_; },
                [](LineEdit& self, const Variant& value) {
                    self.font_color_ = to_color(value, self.font_color_);
                })
            .property(
                "placeholder_color", [](const LineEdit& self) { return self.placeholder_color_; },
                [](LineEdit& self, const Variant& value) {
                    self.placeholder_color_ = to_color(value, self.placeholder_color_);
                })
            .property(
                "background_color", [](const LineEdit& self) { return self.background_; },
                [](LineEdit& self, const Variant& value) {
                    self.background_ = to_color(value, self.background_);
                })
            .property(
                "caret_color", [](const LineEdit& self) { return self.caret_color_; },
                [](LineEdit& self, const Variant& value) {
                    self.caret_color_ = to_color(value, self.caret_color_);
                })
            .build();
    return info;
}

}  // namespace eng

#pragma once
// A one-line text field: a click gives it focus (and starts SDL text input, which brings up the
// on-screen keyboard on phones), typed text arrives as TEXT events, Backspace deletes the last
// character, Enter submits. A press anywhere else takes the focus away. The caret stays at the end.

#include <string>

#include "engine/control.h"
#include "engine/text_block.h"

namespace eng {

class LineEdit : public Control {
public:
    LineEdit();
    explicit LineEdit(std::string name);
    ENG_CLASS_INFO()

    // Sets the text from code: clipped to max_length, no text_changed.
    void set_text(std::string_view text);
    const std::string& text() const { return text_; }
    void set_max_length(int code_points) { max_length_ = std::max(0, code_points); }
    void set_editable(bool editable);
    void set_font_size(int size);

    void grab_focus();
    void release_focus();
    bool has_focus() const { return focused_; }

    void input(InputEvent& event) override;
    void gui_input(InputEvent& event) override;
    void draw(Canvas& canvas) override;
    Vec2 content_minimum_size() const override;

    Signal<const std::string&> text_changed;
    Signal<const std::string&> text_submitted;
    Signal<> focus_entered;
    Signal<> focus_exited;

protected:
    void exit_tree() override;

private:
    void insert_text(std::string_view utf8);
    void delete_last();
    void refresh_shown();

    std::string text_;
    int max_length_ = 0;  // 0: no limit
    bool editable_ = true;
    bool focused_ = false;
    mutable TextBlock shown_;
    mutable TextBlock placeholder_;
    Color font_color_ = Color::white();
    Color placeholder_color_{1, 1, 1, 0.45f};
    Color background_{0.08f, 0.08f, 0.1f, 0.85f};
    Color caret_color_ = Color::white();
};

}  // namespace eng

#pragma once
// A push or toggle button (Godot's BaseButton and TextureButton in one): pressed fires on a
// primary release inside after a press inside; optional pictures per state, drawn stretched or
// as a nine-patch; optional centred text; a flat colour when it has no art, so it still shows.

#include <array>
#include <string>

#include "engine/control.h"
#include "engine/text_block.h"
#include "engine/texture.h"
#include "engine/texture_rect.h"

namespace eng {

class Button : public Control {
public:
    enum class DrawMode { NORMAL, PRESSED, HOVER, DISABLED, HOVER_PRESSED };
    enum TextureSlot {
        TEXTURE_NORMAL,
        TEXTURE_PRESSED,
        TEXTURE_HOVER,
        TEXTURE_DISABLED,
        TEXTURE_FOCUSED,
        TEXTURE_COUNT
    };

    Button();
    explicit Button(std::string name);
    ENG_CLASS_INFO()

    bool is_disabled() const { return disabled_; }
    void set_disabled(bool disabled);
    bool is_toggle_mode() const { return toggle_mode_; }
    void set_toggle_mode(bool toggle) { toggle_mode_ = toggle; }
    // The toggle state. set_pressed emits toggled when it changes (toggle mode only).
    bool is_pressed() const { return button_pressed_; }
    void set_pressed(bool pressed);
    void set_pressed_no_signal(bool pressed);
    bool is_hovered() const { return hovered_; }
    // Held down after a primary press inside, until the release.
    bool is_held() const { return held_; }
    DrawMode draw_mode() const;

    // Drops a press in progress without firing pressed (a scroll drag took the pointer).
    void cancel_press();
    // A press from the keyboard: what a primary release inside does (toggle, then pressed), for
    // an enabled button in the tree; false when it took no press.
    bool activate();

    // Focus is only given by code here (there is no keyboard navigation); it shows the focused picture.
    void grab_focus() { focused_ = true; }
    void release_focus() { focused_ = false; }
    bool has_focus() const { return focused_; }

    void set_text(std::string_view text) { text_.set_text(text); }
    const std::string& text() const { return text_.text(); }
    void set_font_size(int size) { text_.set_font_size(size); }
    void set_font_color(Color c) { font_color_ = c; }
    void set_texture(TextureSlot slot, TextureRef texture, std::string path = {});
    const TextureRef& texture(TextureSlot slot) const { return textures_[slot]; }
    void set_patch_margins(float left, float top, float right, float bottom);
    void set_flat(bool flat) { flat_ = flat; }

    void gui_input(InputEvent& event) override;
    void draw(Canvas& canvas) override;
    Vec2 content_minimum_size() const override;

    Signal<> pressed;
    Signal<> button_down;
    Signal<> button_up;
    Signal<bool> toggled;

protected:
    // Hooks for game buttons; they run before the signals of the same name.
    virtual void on_pressed() {}
    virtual void on_toggled(bool pressed) { (void)pressed; }

private:
    // Toggle and pressed, in that order; false when the button died on the way.
    bool fire_press(const std::weak_ptr<void>& life);
    const Texture* texture_for(DrawMode mode) const;
    Color flat_color_for(DrawMode mode) const;

    bool disabled_ = false;
    bool toggle_mode_ = false;
    bool button_pressed_ = false;
    bool hovered_ = false;
    bool held_ = false;
    bool pressing_inside_ = false;
    bool focused_ = false;

    TextBlock text_;
    Color font_color_ = Color::white();
    std::array<TextureRef, TEXTURE_COUNT> textures_;
    std::array<std::string, TEXTURE_COUNT> texture_paths_;
    StretchMode stretch_mode_ = StretchMode::SCALE;
    bool ignore_texture_size_ = false;
    bool flip_h_ = false;
    bool flip_v_ = false;
    float margins_[4] = {0, 0, 0, 0};
    bool flat_ = false;
    Color color_normal_{0.24f, 0.28f, 0.36f, 1.0f};
    Color color_hover_{0.32f, 0.37f, 0.47f, 1.0f};
    Color color_pressed_{0.16f, 0.19f, 0.25f, 1.0f};
    Color color_disabled_{0.24f, 0.28f, 0.36f, 0.5f};
};

}  // namespace eng

/*
 * A clickable control that turns pointer events into press signals and draws itself by its state.
 * gui_input() tracks a held press and whether the pointer is still inside; a release inside goes
 * through fire_press(), which activate() shares. draw_mode() boils the hover, held, toggled and
 * disabled flags down to one mode, and that mode picks a texture or, failing that, a flat colour.
 * Handlers may destroy the button, so the press path checks a weak lifetime token after signals
 * before it touches members again.
 */
#include "engine/button.h"

#include "engine/canvas.h"

namespace eng {
namespace {

constexpr float TEXT_PADDING = 8.0f;  // around the text of an art-less button's minimum size

// The index is cast straight to TextureSlot when the properties are built, so the order here must
// match that enum.
constexpr const char* TEXTURE_NAMES[] = {"texture_normal", "texture_pressed", "texture_hover",
                                         "texture_disabled", "texture_focused"};
// Same order as margins_: left, top, right, bottom.
constexpr const char* MARGIN_NAMES[] = {"patch_margin_left", "patch_margin_top", "patch_margin_right",
                                        "patch_margin_bottom"};

}  // namespace

Button::Button() : Button(std::string()) {}

Button::Button(std::string name) : Control(std::move(name)) {
    // Tied to lifetime(), since the handlers capture this. They only record the hover; draw_mode()
    // decides whether it shows.
    mouse_entered.connect(lifetime(), [this] { hovered_ = true; });
    mouse_exited.connect(lifetime(), [this] { hovered_ = false; });
}

// Disabling in the middle of a press drops it silently: no button_up is emitted, and the later
// release is ignored because held_ is already false.
void Button::set_disabled(bool disabled) {
    if (disabled == disabled_) return;
    disabled_ = disabled;
    if (disabled_) {
        held_ = false;
        pressing_inside_ = false;
    }
}

// Only a real change in toggle mode notifies, with the hook before the signal. Without toggle mode
// the value is stored quietly, and setting the same value again does nothing.
void Button::set_pressed(bool pressed_state) {
    if (!toggle_mode_ || pressed_state == button_pressed_) {
        if (!toggle_mode_) button_pressed_ = pressed_state;
        return;
    }
    button_pressed_ = pressed_state;
    on_toggled(button_pressed_);
    toggled.emit(button_pressed_);
}

void Button::set_pressed_no_signal(bool pressed_state) {
    button_pressed_ = pressed_state;
}

// Ends a held press as if it had been released outside: button_up is emitted but pressed is not.
// The flags are cleared first, so a handler that calls this again returns at once.
void Button::cancel_press() {
    if (!held_) return;
    held_ = false;
    pressing_inside_ = false;
    button_up.emit();
}

// Disabled wins over everything, and hover counts only while no press is held. During a press the
// pointer's place decides, otherwise the toggled state does.
Button::DrawMode Button::draw_mode() const {
    if (disabled_) return DrawMode::DISABLED;
    if (!held_ && hovered_) return button_pressed_ ? DrawMode::HOVER_PRESSED : DrawMode::HOVER;
    bool pressing = held_ ? pressing_inside_ : button_pressed_;
    // A toggled-on button previews its release: held with the pointer inside it looks NORMAL,
    // since letting go would turn it off, and with the pointer dragged outside it looks PRESSED
    // again.
    if (held_ && button_pressed_) pressing = !pressing;
    return pressing ? DrawMode::PRESSED : DrawMode::NORMAL;
}

void Button::gui_input(InputEvent& event) {
    Control::gui_input(event);  // listeners (press animations) see every event first
    // Tested after the listeners have run, since one of them may have disabled the button or taken
    // it out of the tree.
    if (disabled_ || !is_inside_tree()) return;
    const std::weak_ptr<void> life = lifetime().weak();
    if (event.is_primary_press()) {
        held_ = true;
        pressing_inside_ = true;
        button_down.emit();
        return;
    }
    if (event.type == InputType::POINTER_MOTION && held_) {
        // Dragging out only suspends the press; coming back in before the release makes it count
        // again.
        pressing_inside_ = has_point(event.local_position);
        return;
    }
    if (event.is_primary_release() && held_) {
        const bool inside = has_point(event.local_position);
        // The press is closed before any handler runs, so handlers see the button as no longer
        // held.
        held_ = false;
        pressing_inside_ = false;
        // The order is pressed first, then button_up. When fire_press() reports the button gone,
        // even emitting button_up would touch freed memory, hence the early return.
        if (inside && !fire_press(life)) return;
        button_up.emit();
    }
}

// Runs the whole press: in toggle mode the state flips and is announced before pressed, so pressed
// handlers already see the new value. Returns false once the token has expired, and the caller
// must then leave the object alone.
bool Button::fire_press(const std::weak_ptr<void>& life) {
    if (toggle_mode_) {
        button_pressed_ = !button_pressed_;
        on_toggled(button_pressed_);
        if (life.expired()) return false;
        toggled.emit(button_pressed_);
        if (life.expired()) return false;
    }
    on_pressed();
    if (life.expired()) return false;
    pressed.emit();
    return !life.expired();  // a press may free its own button (closing a panel)
}

// Presses from code, without button_down or button_up and without touching the held state. The
// result of fire_press() can be ignored because no member is used afterwards; true means the press
// was fired, even if the button is now gone.
bool Button::activate() {
    if (disabled_ || !is_inside_tree() || !is_visible_in_tree()) return false;
    fire_press(lifetime().weak());
    return true;
}

void Button::set_texture(TextureSlot slot, TextureRef texture, std::string path) {
    if (slot < 0 || slot >= TEXTURE_COUNT) return;
    // An explicit path wins over the texture's own, so the name survives even when the texture is
    // null. This has to come before the move below, which empties texture.
    texture_paths_[slot] = !path.empty() ? std::move(path) : (texture ? texture->path() : std::string());
    textures_[slot] = std::move(texture);
}

void Button::set_patch_margins(float left, float top, float right, float bottom) {
    margins_[0] = std::max(0.0f, left);
    margins_[1] = std::max(0.0f, top);
    margins_[2] = std::max(0.0f, right);
    margins_[3] = std::max(0.0f, bottom);
}

// Missing art falls back step by step: a button with only normal and hover pictures shows the
// hover one while pressed. Null is returned when the whole chain is empty, and draw() then uses a
// flat colour.
const Texture* Button::texture_for(DrawMode mode) const {
    const Texture* normal = textures_[TEXTURE_NORMAL].get();
    const Texture* pressed_tex = textures_[TEXTURE_PRESSED].get();
    const Texture* hover = textures_[TEXTURE_HOVER].get();
    switch (mode) {
        case DrawMode::NORMAL:
            return normal;
        case DrawMode::PRESSED:
        case DrawMode::HOVER_PRESSED:
            return pressed_tex ? pressed_tex : (hover ? hover : normal);
        case DrawMode::HOVER:
            if (hover) return hover;
            return pressed_tex && button_pressed_ ? pressed_tex : normal;
        case DrawMode::DISABLED:
            return textures_[TEXTURE_DISABLED] ? textures_[TEXTURE_DISABLED].get() : normal;
    }
    return normal;
}

Color Button::flat_color_for(DrawMode mode) const {
    switch (mode) {
        case DrawMode::NORMAL:
            return color_normal_;
        case DrawMode::HOVER:
            return color_hover_;
        case DrawMode::PRESSED:
        case DrawMode::HOVER_PRESSED:
            return color_pressed_;
        case DrawMode::DISABLED:
            return color_disabled_;
    }
    return color_normal_;
}

void Button::draw(Canvas& canvas) {
    const DrawMode mode = draw_mode();
    // Margins are clamped to zero or more wherever they are set here, so negative and positive
    // ones cannot cancel out, and a positive sum means at least one is in use.
    const bool nine_patch = margins_[0] + margins_[1] + margins_[2] + margins_[3] > 0.0f;
    auto draw_picture = [&](const Texture* tex) {
        if (nine_patch)
            canvas.draw_nine_patch(tex, local_rect(), margins_[0], margins_[1], margins_[2], margins_[3]);
        else
            draw_texture_stretched(canvas, tex, size(), stretch_mode_, Color::white(), flip_h_, flip_v_);
    };
    if (const Texture* tex = texture_for(mode))
        draw_picture(tex);
    else if (!flat_)
        canvas.draw_rect(local_rect(), flat_color_for(mode));
    // Drawn over the state picture instead of replacing it, so pressed or hover art stays visible
    // where the focus art is transparent.
    if (focused_ && textures_[TEXTURE_FOCUSED]) draw_picture(textures_[TEXTURE_FOCUSED].get());

    if (!text_.text().empty()) {
        text_.set_align(HAlign::CENTER, size().x);
        const Vec2 text_size = text_.size();
        // Horizontal centring is left to the alignment over the full width, so x stays 0.
        // Vertically, a 20-high text in a 40-high button starts at 10.
        const Vec2 origin(0.0f, (size().y - text_size.y) * 0.5f);
        Color c = font_color_;
        if (disabled_) c.a *= 0.5f;
        text_.draw(canvas, origin, c);
    }
}

// The larger of the padded text and the normal texture on each axis: text of 50 by 20 becomes 66
// by 36, and with a 64 by 64 texture the result is 66 by 64. Other textures do not count, so the
// minimum does not jump with the state.
Vec2 Button::content_minimum_size() const {
    Vec2 m;
    if (!text_.text().empty()) m = text_.size() + Vec2(TEXT_PADDING, TEXT_PADDING) * 2.0f;
    const Texture* tex = textures_[TEXTURE_NORMAL].get();
    if (tex && !ignore_texture_size_) {
        m.x = std::max(m.x, static_cast<float>(tex->width()));
        m.y = std::max(m.y, static_cast<float>(tex->height()));
    }
    return m;
}

const ClassInfo& Button::static_class_info() {
    // The table is built on the first call and shared by all buttons afterwards. Setters with side
    // effects go through the public methods, while plain values are written straight to the
    // fields.
    static const ClassInfo info = [] {
        ClassBuilder<Button> b("Button", &Control::static_class_info());
        b.property(
             "disabled", [](const Button& self) { return self.disabled_; },
             [](Button& self, const Variant& value) { self.set_disabled(to_bool(value, self.disabled_)); })
            .property(
                "toggle_mode", [](const Button& self) { return self.toggle_mode_; },
                [](Button& self, const Variant& value) {
                    self.toggle_mode_ = to_bool(value, self.toggle_mode_);
                })
            .property(
                "button_pressed", [](const Button& self) { return self.button_pressed_; },
                [](Button& self, const Variant& value) {
                    // Goes through set_pressed(), so the order of assignment matters: set before
                    // toggle_mode is on, the value is stored silently; set after, a change emits
                    // toggled.
                    self.set_pressed(to_bool(value, self.button_pressed_));
                })
            .property(
                "text", [](const Button& self) { return self.text_.text(); },
                [](Button& self, const Variant& value) { self.text_.set_text(to_string(value)); })
            .property(
                "font_size", [](const Button& self) { return self.text_.font_size(); },
                [](Button& self, const Variant& value) {
                    self.text_.set_font_size(to_int(value, self.text_.font_size()));
                })
            .property(
                "font", [](const Button& self) { return self.text_.font_path(); },
                [](Button& self, const Variant& value) { self.text_.set_font_path(to_string(value)); })
            .property(
                "font_color", [](const Button& self) { return self.font_color_; },
                [](Button& self, const Variant& value) {
                    self.font_color_ = to_color(value, self.font_color_);
                })
            .property(
                "stretch_mode", [](const Button& self) { return static_cast<int>(self.stretch_mode_); },
                [](Button& self, const Variant& value) {
                    self.stretch_mode_ = stretch_mode_from(value, self.stretch_mode_);
                })
            .property(
                "ignore_texture_size", [](const Button& self) { return self.ignore_texture_size_; },
                [](Button& self, const Variant& value) {
                    self.ignore_texture_size_ = to_bool(value, self.ignore_texture_size_);
                })
            .property(
                "flip_h", [](const Button& self) { return self.flip_h_; },
                [](Button& self, const Variant& value) { self.flip_h_ = to_bool(value, self.flip_h_); })
            .property(
                "flip_v", [](const Button& self) { return self.flip_v_; },
                [](Button& self, const Variant& value) { self.flip_v_ = to_bool(value, self.flip_v_); })
            .property(
                "flat", [](const Button& self) { return self.flat_; },
                [](Button& self, const Variant& value) { self.flat_ = to_bool(value, self.flat_); })
            .property(
                "color_normal", [](const Button& self) { return self.color_normal_; },
                [](Button& self, const Variant& value) {
                    self.color_normal_ = to_color(value, self.color_normal_);
                })
            .property(
                "color_hover", [](const Button& self) { return self.color_hover_; },
                [](Button& self, const Variant& value) {
                    self.color_hover_ = to_color(value, self.color_hover_);
                })
            .property(
                "color_pressed", [](const Button& self) { return self.color_pressed_; },
                [](Button& self, const Variant& value) {
                    self.color_pressed_ = to_color(value, self.color_pressed_);
                })
            .property(
                "color_disabled", [](const Button& self) { return self.color_disabled_; },
                [](Button& self, const Variant& value) {
                    self.color_disabled_ = to_color(value, self.color_disabled_);
                });
        // The lambdas outlive the loop, so each captures its own i by value.
        for (int i = 0; i < static_cast<int>(std::size(TEXTURE_NAMES)); ++i)
            b.texture_property(
                TEXTURE_NAMES[i],
                [i](const Button& self) { return self.texture_paths_[static_cast<size_t>(i)]; },
                [i](Button& self, const Variant& value) {
                    // The path text is passed along with the texture, so the getter gives back
                    // what was assigned even if no texture came of it.
                    self.set_texture(static_cast<TextureSlot>(i), texture_from(value), to_string(value));
                });
        for (int i = 0; i < 4; ++i)
            b.property(
                MARGIN_NAMES[i], [i](const Button& self) { return self.margins_[i]; },
                [i](Button& self, const Variant& value) {
                    // Clamps like set_patch_margins(), but for one side at a time, which keeps the
                    // sum test in draw() valid.
                    self.margins_[i] = std::max(0.0f, to_float(value, self.margins_[i]));
                });
        return b.build();
    }();
    return info;
}

}  // namespace eng

#include "engine/button.h"

#include "engine/canvas.h"

namespace eng {
namespace {

constexpr float TEXT_PADDING = 8.0f;  // around the text of an art-less button's minimum size

constexpr const char* TEXTURE_NAMES[] = {"texture_normal", "texture_pressed", "texture_hover",
                                         "texture_disabled", "texture_focused"};
constexpr const char* MARGIN_NAMES[] = {"patch_margin_left", "patch_margin_top", "patch_margin_right",
                                        "patch_margin_bottom"};

template <size_t N>
int index_of(const char* const (&names)[N], std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

Button::Button() : Button(std::string()) {}

Button::Button(std::string name) : Control(std::move(name)) {
    mouse_entered.connect(lifetime(), [this] { hovered_ = true; });
    mouse_exited.connect(lifetime(), [this] { hovered_ = false; });
}

void Button::set_disabled(bool disabled) {
    if (disabled == disabled_) return;
    disabled_ = disabled;
    if (disabled_) {
        held_ = false;
        pressing_inside_ = false;
    }
}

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

void Button::cancel_press() {
    if (!held_) return;
    held_ = false;
    pressing_inside_ = false;
    button_up.emit();
}

Button::DrawMode Button::draw_mode() const {
    if (disabled_) return DrawMode::DISABLED;
    if (!held_ && hovered_) return button_pressed_ ? DrawMode::HOVER_PRESSED : DrawMode::HOVER;
    bool pressing = held_ ? pressing_inside_ : button_pressed_;
    if (held_ && button_pressed_) pressing = !pressing;
    return pressing ? DrawMode::PRESSED : DrawMode::NORMAL;
}

void Button::gui_input(InputEvent& event) {
    Control::gui_input(event);  // listeners (press animations) see every event first
    if (disabled_ || !is_inside_tree()) return;
    const std::weak_ptr<void> life = lifetime().weak();
    if (event.is_primary_press()) {
        held_ = true;
        pressing_inside_ = true;
        button_down.emit();
        return;
    }
    if (event.type == InputType::POINTER_MOTION && held_) {
        pressing_inside_ = has_point(event.local_position);
        return;
    }
    if (event.is_primary_release() && held_) {
        const bool inside = has_point(event.local_position);
        held_ = false;
        pressing_inside_ = false;
        if (inside) {
            if (toggle_mode_) {
                button_pressed_ = !button_pressed_;
                on_toggled(button_pressed_);
                if (life.expired()) return;
                toggled.emit(button_pressed_);
                if (life.expired()) return;
            }
            on_pressed();
            if (life.expired()) return;
            pressed.emit();
            if (life.expired()) return;  // a press may free its own button (closing a panel)
        }
        button_up.emit();
    }
}

void Button::set_texture(TextureSlot slot, TextureRef texture, std::string path) {
    if (slot < 0 || slot >= TEXTURE_COUNT) return;
    texture_paths_[slot] = !path.empty() ? std::move(path) : (texture ? texture->path() : std::string());
    textures_[slot] = std::move(texture);
}

void Button::set_patch_margins(float left, float top, float right, float bottom) {
    margins_[0] = std::max(0.0f, left);
    margins_[1] = std::max(0.0f, top);
    margins_[2] = std::max(0.0f, right);
    margins_[3] = std::max(0.0f, bottom);
}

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
    if (focused_ && textures_[TEXTURE_FOCUSED]) draw_picture(textures_[TEXTURE_FOCUSED].get());

    if (!text_.text().empty()) {
        text_.set_align(HAlign::CENTER, size().x);
        const Vec2 text_size = text_.size();
        const Vec2 origin(0.0f, (size().y - text_size.y) * 0.5f);
        Color c = font_color_;
        if (disabled_) c.a *= 0.5f;
        text_.draw(canvas, origin, c);
    }
}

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

bool Button::set_property(std::string_view name, const Variant& value) {
    if (name == "disabled") {
        set_disabled(to_bool(value, disabled_));
        return true;
    }
    if (name == "toggle_mode") {
        toggle_mode_ = to_bool(value, toggle_mode_);
        return true;
    }
    if (name == "button_pressed") {
        set_pressed(to_bool(value, button_pressed_));
        return true;
    }
    if (name == "text") {
        text_.set_text(to_string(value));
        return true;
    }
    if (name == "font_size") {
        text_.set_font_size(to_int(value, text_.font_size()));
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
    if (const int i = index_of(TEXTURE_NAMES, name); i >= 0) {
        set_texture(static_cast<TextureSlot>(i), texture_from(value), to_string(value));
        return true;
    }
    if (const int i = index_of(MARGIN_NAMES, name); i >= 0) {
        margins_[i] = std::max(0.0f, to_float(value, margins_[i]));
        return true;
    }
    if (name == "stretch_mode") {
        stretch_mode_ = stretch_mode_from(value, stretch_mode_);
        return true;
    }
    if (name == "ignore_texture_size") {
        ignore_texture_size_ = to_bool(value, ignore_texture_size_);
        return true;
    }
    if (name == "flip_h") {
        flip_h_ = to_bool(value, flip_h_);
        return true;
    }
    if (name == "flip_v") {
        flip_v_ = to_bool(value, flip_v_);
        return true;
    }
    if (name == "flat") {
        flat_ = to_bool(value, flat_);
        return true;
    }
    if (name == "color_normal") {
        color_normal_ = to_color(value, color_normal_);
        return true;
    }
    if (name == "color_hover") {
        color_hover_ = to_color(value, color_hover_);
        return true;
    }
    if (name == "color_pressed") {
        color_pressed_ = to_color(value, color_pressed_);
        return true;
    }
    if (name == "color_disabled") {
        color_disabled_ = to_color(value, color_disabled_);
        return true;
    }
    return Control::set_property(name, value);
}

Variant Button::get_property(std::string_view name) const {
    if (name == "disabled") return disabled_;
    if (name == "toggle_mode") return toggle_mode_;
    if (name == "button_pressed") return button_pressed_;
    if (name == "text") return text_.text();
    if (name == "font_size") return text_.font_size();
    if (name == "font") return text_.font_path();
    if (name == "font_color") return font_color_;
    if (const int i = index_of(TEXTURE_NAMES, name); i >= 0) return texture_paths_[static_cast<size_t>(i)];
    if (const int i = index_of(MARGIN_NAMES, name); i >= 0) return margins_[i];
    if (name == "stretch_mode") return static_cast<int>(stretch_mode_);
    if (name == "ignore_texture_size") return ignore_texture_size_;
    if (name == "flip_h") return flip_h_;
    if (name == "flip_v") return flip_v_;
    if (name == "flat") return flat_;
    if (name == "color_normal") return color_normal_;
    if (name == "color_hover") return color_hover_;
    if (name == "color_pressed") return color_pressed_;
    if (name == "color_disabled") return color_disabled_;
    return Control::get_property(name);
}

}  // namespace eng

#pragma once
// Input as the tree sees it: mouse and touch merged into one pointer stream in design
// coordinates, keys by SDL key name, and the "ui_cancel" action (Escape, Android back).

#include <string>

#include "engine/math.h"

namespace eng {

enum class InputType { POINTER_DOWN, POINTER_UP, POINTER_MOTION, WHEEL, KEY_DOWN, KEY_UP, TEXT };

enum PointerButton : int { BUTTON_NONE = 0, BUTTON_LEFT = 1, BUTTON_MIDDLE = 2, BUTTON_RIGHT = 3 };

struct InputEvent {
    InputType type = InputType::POINTER_MOTION;
    Vec2 position;        // design coordinates (global)
    Vec2 local_position;  // filled for the control that receives it in gui_input
    Vec2 relative;        // motion since the last pointer event
    Vec2 wheel;           // wheel steps
    int button = BUTTON_NONE;
    bool pressed = false;  // for pointer buttons: down; for keys: down
    int keycode = 0;       // SDL keycode
    std::string key_name;  // SDL key name, e.g. "Escape", "AC Back", "F11"
    // Modifiers held when the key went down, as the key event itself carries them: events are
    // read in batches, so the keyboard's state when one is handled may be a later one.
    bool ctrl = false;
    bool shift = false;
    std::string text;  // TEXT input, UTF-8
    bool touch = false;
    bool handled = false;  // set by a receiver that consumed it

    bool is_pointer() const {
        return type == InputType::POINTER_DOWN || type == InputType::POINTER_UP ||
               type == InputType::POINTER_MOTION || type == InputType::WHEEL;
    }
    bool is_primary_press() const { return type == InputType::POINTER_DOWN && button == BUTTON_LEFT; }
    bool is_primary_release() const { return type == InputType::POINTER_UP && button == BUTTON_LEFT; }
    // Escape or the Android back key, pressed.
    bool is_cancel() const {
        return type == InputType::KEY_DOWN && (key_name == "Escape" || key_name == "AC Back");
    }
};

}  // namespace eng

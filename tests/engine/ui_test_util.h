#pragma once
// Helpers for UI tests: a headless tree with the shipped font's data root, and pointer input
// through the real dispatch (input phase, hit tests, capture).

#include <string>

#include "engine/files.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene_tree.h"

namespace eng::test {

// Points the data root at the shipped assets (for the font) and keeps the log quiet, for one test.
class DataRootScope {
public:
    explicit DataRootScope(std::string root = CASENOTES_TEST_ASSETS) : saved_(data_root()) {
        set_data_root(std::move(root));
        set_log_echo(false);
    }
    ~DataRootScope() {
        set_data_root(saved_);
        set_log_echo(true);
    }
    DataRootScope(const DataRootScope&) = delete;
    DataRootScope& operator=(const DataRootScope&) = delete;

private:
    std::string saved_;
};

inline InputEvent pointer_event(InputType type, Vec2 at, int button = BUTTON_LEFT) {
    InputEvent e;
    e.type = type;
    e.position = at;
    e.button = type == InputType::POINTER_MOTION ? BUTTON_NONE : button;
    e.pressed = type == InputType::POINTER_DOWN;
    return e;
}

inline void press(SceneTree& t, Vec2 at, int button = BUTTON_LEFT) {
    t.dispatch_input(pointer_event(InputType::POINTER_DOWN, at, button));
}
inline void release(SceneTree& t, Vec2 at, int button = BUTTON_LEFT) {
    t.dispatch_input(pointer_event(InputType::POINTER_UP, at, button));
}
inline void move(SceneTree& t, Vec2 at) {
    t.dispatch_input(pointer_event(InputType::POINTER_MOTION, at));
}
inline void click(SceneTree& t, Vec2 at) {
    move(t, at);
    press(t, at);
    release(t, at);
}
// Press, then motion in even steps, then release at the end point.
inline void drag(SceneTree& t, Vec2 from, Vec2 to, int steps = 10) {
    press(t, from);
    for (int i = 1; i <= steps; ++i)
        move(t, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    release(t, to);
}
inline void wheel(SceneTree& t, Vec2 at, Vec2 steps) {
    InputEvent e = pointer_event(InputType::WHEEL, at, BUTTON_NONE);
    e.wheel = steps;
    t.dispatch_input(e);
}
inline void key(SceneTree& t, std::string name) {
    InputEvent e;
    e.type = InputType::KEY_DOWN;
    e.pressed = true;
    e.key_name = std::move(name);
    t.dispatch_input(e);
}
inline void type_text(SceneTree& t, std::string text) {
    InputEvent e;
    e.type = InputType::TEXT;
    e.text = std::move(text);
    t.dispatch_input(e);
}

}  // namespace eng::test

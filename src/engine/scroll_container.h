#pragma once
// A horizontally scrolling view of one content child. The pointer drags it (press, then motion
// past a small dead zone, so a tap on a child button stays a tap: children get the press first
// and a drag, once recognised, cancels their press), the wheel steps it, and the offset is
// clamped to 0..get_max_scroll(). It watches the pointer in the input phase, so it sees drags
// that start on its children, but only where it is the topmost control under the pointer.

#include <functional>
#include <memory>

#include "engine/containers.h"

namespace eng {

class ScrollContainer : public Container {
public:
    ScrollContainer();
    explicit ScrollContainer(std::string name);
    ENG_CLASS_INFO()

    int scroll_horizontal() const { return scroll_; }
    // Clamped to 0..get_max_scroll(); moves the content at once and emits scroll_changed on change.
    void set_scroll_horizontal(int value);
    // Content width minus view width, never below 0.
    int get_max_scroll() const;
    // The first control child.
    Control* content() const;

    // When off, the view takes every press inside it and its children receive no pointer input.
    void set_children_clickable(bool clickable) { children_clickable_ = clickable; }
    bool children_clickable() const { return children_clickable_; }
    void set_deadzone(float pixels) { deadzone_ = std::max(0.0f, pixels); }
    bool is_dragging() const { return dragging_; }
    // When set, a wheel step inside the view calls this with +1 (down or right) or -1 instead of
    // moving the content, so the owner can step by its own items.
    void set_wheel_handler(std::function<void(int)> handler) { wheel_handler_ = std::move(handler); }

    void input(InputEvent& event) override;

    Signal<int> scroll_changed;
    Signal<> scroll_started;
    Signal<> scroll_ended;

protected:
    Vec2 measure(const std::vector<Item>& items) const override;
    void place(const std::vector<Item>& items) override;
    void exit_tree() override;

private:
    float content_width() const;
    bool owns_point(Vec2 global_point) const;
    void cancel_child_press();
    void end_drag();

    int scroll_ = 0;
    bool children_clickable_ = true;
    float deadzone_ = 10.0f;
    float scroll_step_ = 80.0f;
    bool tracking_ = false;
    bool dragging_ = false;
    float press_x_ = 0.0f;
    int drag_start_scroll_ = 0;
    Control* press_target_ = nullptr;
    std::weak_ptr<void> press_target_life_;
    std::function<void(int)> wheel_handler_;
};

}  // namespace eng

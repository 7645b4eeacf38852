/*
 * Scrolls by placing the content child at minus the offset, with set_scroll_horizontal as the one
 * place that changes the offset. The input method tracks a gesture: a press starts tracking,
 * motion past the dead zone turns it into a drag, and end_drag closes both on release, hiding or
 * leaving the tree. Layout calls place, which sizes the content and applies the offset again.
 * Signal handlers may free the view, so the code reads no members after emitting unless it has
 * checked its lifetime.
 */
#include "engine/scroll_container.h"

#include <cmath>

#include "engine/button.h"
#include "engine/scene_tree.h"

namespace eng {

ScrollContainer::ScrollContainer() : ScrollContainer(std::string()) {}

ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) {
    // Clipping also keeps content outside the view from being hit, since the tree's hit test
    // respects it. The input flag is what lets the tree's input phase call input.
    set_clip_contents(true);
    set_process_input(true);
}

Control* ScrollContainer::content() const {
    for (const auto& c : children())
        if (c->is_control()) return static_cast<Control*>(c.get());
    return nullptr;
}

// Works from the minimum size, not the current one, so it is right before the content has been
// laid out. In a view 800 wide, content with a minimum of 500 counts as 800 if it expands, else as
// 500.
float ScrollContainer::content_width() const {
    const Control* c = content();
    if (!c) return 0.0f;
    const float min_w = c->minimum_size().x;
    return (c->size_flags_h() & SIZE_EXPAND) ? std::max(min_w, size().x) : min_w;
}

int ScrollContainer::get_max_scroll() const {
    // Rounded up so the last fraction of a pixel can be reached: content of 1000.4 in a view of
    // 800 gives 201.
    return std::max(0, static_cast<int>(std::ceil(content_width() - size().x)));
}

void ScrollContainer::set_scroll_horizontal(int value) {
    value = std::clamp(value, 0, get_max_scroll());
    // The position is written even when the offset stays the same, which puts content back that
    // something else has moved.
    if (Control* c = content()) c->set_position({static_cast<float>(-value), c->position().y});
    if (value == scroll_) return;
    scroll_ = value;
    scroll_changed.emit(scroll_);
}

// Reports no width, so the view may be narrower than its content; only the content's height is
// asked for.
Vec2 ScrollContainer::measure(const std::vector<Item>&) const {
    const Control* c = content();
    return c ? Vec2(0.0f, c->minimum_size().y) : Vec2();
}

void ScrollContainer::place(const std::vector<Item>&) {
    Control* c = content();
    if (!c) return;
    const Vec2 min = c->minimum_size();
    // Content is at least as tall as the view and grows past it when its own minimum is larger.
    c->set_size({content_width(), std::max(size().y, min.y)});
    c->set_position({static_cast<float>(-scroll_), 0.0f});
    // The content may have shrunk since the offset was set.
    if (scroll_ > get_max_scroll()) set_scroll_horizontal(get_max_scroll());
}

// Asks the tree for the topmost control, so a point covered by a sibling or a higher layer doesn't
// count even though it lies inside the view.
bool ScrollContainer::owns_point(Vec2 global_point) const {
    if (!is_visible_in_tree()) return false;
    const Control* top = tree()->control_at(global_point);
    return top && (top == this || is_ancestor_of(top));
}

void ScrollContainer::cancel_child_press() {
    if (press_target_life_.expired()) return;
    // The press may have landed on something inside a button, so each button from there up to this
    // view is cancelled.
    for (Node* n = press_target_; n && n != this; n = n->parent())
        if (auto* button = dynamic_cast<Button*>(n)) button->cancel_press();
}

void ScrollContainer::end_drag() {
    tracking_ = false;
    press_target_ = nullptr;
    press_target_life_.reset();
    // A tap ends here silently: scroll_ended is emitted only for a recognised drag. The state is
    // reset before the signal, so a handler sees the view at rest.
    if (!dragging_) return;
    dragging_ = false;
    scroll_ended.emit();
}

void ScrollContainer::exit_tree() {
    // The release would no longer arrive once the view is outside the tree.
    end_drag();
}

void ScrollContainer::input(InputEvent& event) {
    if (!is_visible_in_tree()) {
        if (tracking_) end_drag();
        return;
    }
    const bool take_all = !children_clickable_;
    if (event.is_primary_press()) {
        if (!owns_point(event.position)) return;
        tracking_ = true;
        dragging_ = false;
        // Kept in local coordinates, so drag distances match the content's units when the view is
        // scaled.
        press_x_ = to_local(event.position).x;
        drag_start_scroll_ = scroll_;
        press_target_ = tree()->control_at(event.position);
        press_target_life_ = press_target_ ? press_target_->lifetime().weak() : std::weak_ptr<void>();
        // Handling the press here keeps it from GUI delivery, so no child receives it. Otherwise
        // it stays unhandled and the child gets its press.
        if (take_all) event.handled = true;
        return;
    }
    if (event.type == InputType::POINTER_MOTION && tracking_) {
        const float x = to_local(event.position).x;
        // Without room to scroll no drag begins, so a child's press survives any movement.
        if (!dragging_ && std::abs(x - press_x_) >= deadzone_ && get_max_scroll() > 0) {
            dragging_ = true;
            // The content follows from the dead zone's edge: no jump, and no more lag than the zone.
            press_x_ += x > press_x_ ? deadzone_ : -deadzone_;
            // Read again because the wheel or other code may have scrolled since the press.
            drag_start_scroll_ = scroll_;
            cancel_child_press();
            const std::weak_ptr<void> life = lifetime().weak();
            scroll_started.emit();
            if (life.expired()) return;
        }
        if (dragging_) {
            // With a dead zone of 10, a press at 400 moved to 385 leaves press_x_ at 390, so the
            // offset rises by 5.
            set_scroll_horizontal(drag_start_scroll_ - static_cast<int>(std::lround(x - press_x_)));
            event.handled = true;
        } else if (take_all) {
            event.handled = true;
        }
        return;
    }
    if (event.is_primary_release() && tracking_) {
        // The release still reaches a child that had the press, so the tree ends its capture;
        // a press cancelled by the drag does not fire.
        if (take_all) event.handled = true;
        end_drag();
        return;
    }
    if (event.type == InputType::WHEEL && owns_point(event.position)) {
        const float steps = event.wheel.x - event.wheel.y;  // wheel down or right scrolls right
        // Left unhandled when nothing can scroll, so the event can go on to other nodes.
        if (steps == 0.0f || get_max_scroll() == 0) return;
        event.handled = true;
        if (wheel_handler_) {
            wheel_handler_(steps > 0.0f ? 1 : -1);
            return;
        }
        // With the default step of 80, a wheel value of (0, -1) adds 80 and (0, -0.5) adds 40.
        set_scroll_horizontal(scroll_ + static_cast<int>(std::lround(steps * scroll_step_)));
        event.handled = true;
    }
}

const ClassInfo& ScrollContainer::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<ScrollContainer>("ScrollContainer", &Container::static_class_info())
            .property(
                "scroll_horizontal", [](const ScrollContainer& self) { return self.scroll_; },
                [](ScrollContainer& self, const Variant& value) {
                    // Goes through the setter, so the value is clamped to the current range; while
                    // there is no content that range is just 0.
                    self.set_scroll_horizontal(to_int(value, self.scroll_));
                })
            .property(
                "children_clickable", [](const ScrollContainer& self) { return self.children_clickable_; },
                [](ScrollContainer& self, const Variant& value) {
                    self.children_clickable_ = to_bool(value, self.children_clickable_);
                })
            .property(
                "scroll_deadzone", [](const ScrollContainer& self) { return self.deadzone_; },
                [](ScrollContainer& self, const Variant& value) {
                    self.set_deadzone(to_float(value, self.deadzone_));
                })
            .property(
                "scroll_step", [](const ScrollContainer& self) { return self.scroll_step_; },
                [](ScrollContainer& self, const Variant& value) {
                    self.scroll_step_ = to_float(value, self.scroll_step_);
                })
            .build();
    return info;
}

}  // namespace eng

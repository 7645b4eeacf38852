#pragma once
// The UI base: a rectangle with scale, rotation and pivot, a mouse filter, an overridable hit
// test, optional clipping of children, minimum sizes for containers, and optional anchors.

#include "engine/canvas_item.h"
#include "engine/input.h"
#include "engine/signal.h"

namespace eng {

enum class MouseFilter { STOP = 0, PASS = 1, IGNORE = 2 };

enum SizeFlags : int {
    SIZE_FILL = 1,
    SIZE_EXPAND = 2,
    SIZE_EXPAND_FILL = 3,
    SIZE_SHRINK_CENTER = 4,
    SIZE_SHRINK_END = 8
};

class Control : public CanvasItem {
public:
    using CanvasItem::CanvasItem;
    ENG_CLASS_INFO()
    bool is_control() const final { return true; }

    Transform2D local_transform() const override;
    Rect2 local_rect() const override { return {{0, 0}, size_}; }
    bool clips_children() const override { return clip_contents_; }

    Vec2 position() const { return position_; }
    void set_position(Vec2 p) { position_ = p; }
    Vec2 size() const { return size_; }
    void set_size(Vec2 s);
    Vec2 scale() const { return scale_; }
    void set_scale(Vec2 s) { scale_ = s; }
    float rotation() const { return rotation_; }
    void set_rotation(float radians) { rotation_ = radians; }
    Vec2 pivot_offset() const { return pivot_offset_; }
    void set_pivot_offset(Vec2 p) { pivot_offset_ = p; }

    Vec2 global_position() const;
    // Axis-aligned bounds of the transformed rectangle, in design space.
    Rect2 global_rect() const;
    Vec2 global_center() const;

    MouseFilter mouse_filter() const { return mouse_filter_; }
    void set_mouse_filter(MouseFilter f) { mouse_filter_ = f; }
    void set_clip_contents(bool clip) { clip_contents_ = clip; }

    // Hit test in local coordinates; override for round or masked shapes.
    virtual bool has_point(Vec2 local_point) const;
    // Pointer input that reached this control (local_position is filled). Call accept on the
    // event (event.handled = true) to stop it; otherwise a PASS filter hands it to the parent.
    virtual void gui_input(InputEvent& event);
    Vec2 to_local(Vec2 global_point) const;

    // Minimum size for containers: the larger of the content's and custom_minimum_size.
    Vec2 minimum_size() const;
    virtual Vec2 content_minimum_size() const { return {}; }
    void set_custom_minimum_size(Vec2 s) { custom_minimum_size_ = s; }
    int size_flags_h() const { return size_flags_h_; }
    int size_flags_v() const { return size_flags_v_; }
    void set_size_flags(int horizontal, int vertical) {
        size_flags_h_ = horizontal;
        size_flags_v_ = vertical;
    }

    // Anchors as fractions of the parent's size, with pixel offsets; used when set.
    void set_anchors(float left, float top, float right, float bottom);
    void set_anchor_offsets(float left, float top, float right, float bottom);
    void set_full_rect();
    // Anchors against the visible screen instead of the parent (in the parent's frame), so a
    // background or a dim covers a window wider or taller than the design.
    void set_screen_anchors(bool on) { screen_anchors_ = on; }
    bool screen_anchors() const { return screen_anchors_; }
    // Called by the tree once per frame before drawing: anchors against the parent's rectangle
    // (a parent control's 0..size, or the visible area for a top-level control), then sorting.
    void layout_pass(const Rect2& parent_rect);
    virtual void sort_children() {}

    Signal<InputEvent&> gui_input_signal;
    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> resized;

protected:
    virtual void on_resized() {}

private:
    Vec2 position_;
    Vec2 size_;
    Vec2 scale_{1, 1};
    float rotation_ = 0.0f;
    Vec2 pivot_offset_;
    MouseFilter mouse_filter_ = MouseFilter::STOP;
    bool clip_contents_ = false;
    Vec2 custom_minimum_size_;
    int size_flags_h_ = SIZE_FILL;
    int size_flags_v_ = SIZE_FILL;
    bool anchors_enabled_ = false;
    bool screen_anchors_ = false;
    float anchors_[4] = {0, 0, 0, 0};
    float offsets_[4] = {0, 0, 0, 0};
    Rect2 last_parent_rect_{-1, -1, -1, -1};
};

}  // namespace eng

#pragma once
// Keeps a 2D element's position proportional to the visible area and its scale proportional to
// the visible width, against the project's design size. Attached as a child of the element.
// Placed in layouts only; the game screen does not call it.

#include <memory>

#include "engine/node.h"

namespace eng {
class CanvasItem;
}

class AutoScalePosition : public eng::Node {
public:
    // Used when the project gives no design size.
    static constexpr float FALLBACK_DESIGN_WIDTH = 720.0f;
    static constexpr float FALLBACK_DESIGN_HEIGHT = 480.0f;

    AutoScalePosition() : eng::Node("AutoScalePosition") {}
    ENG_CLASS_INFO()

    float min_scale = 0.1f;
    float max_scale = 3.0f;
    bool enable_auto_scale = true;
    bool enable_auto_position = true;
    float design_width = FALLBACK_DESIGN_WIDTH;
    float design_height = FALLBACK_DESIGN_HEIGHT;
    bool is_initialized = false;

    void set_target_node(eng::CanvasItem* target);
    eng::CanvasItem* target_node() const;
    void refresh_design_window_size();
    void set_scale_limits(float new_min_scale, float new_max_scale);
    void set_auto_scale_enabled(bool enabled);
    void set_auto_position_enabled(bool enabled);
    eng::Vec2 get_calculated_relative_position() const { return calculated_relative_position_; }
    eng::Vec2 get_original_position() const { return original_position_; }

    void update_transform();

    void ready() override;

private:
    void read_design_size();
    void remember();
    void apply_scale();
    void apply_position();

    eng::CanvasItem* target_ = nullptr;
    std::weak_ptr<void> target_life_;
    eng::Vec2 original_position_;
    eng::Vec2 original_scale_{1.0f, 1.0f};
    eng::Vec2 calculated_relative_position_;
};

#pragma once
// Steps the whole tree with a dt. The window loop passes real time; tests and scripted runs pass
// a fixed 1/60 s, so behaviour is deterministic and nothing ever sleeps.
//
// One frame (step): frame waits that are due, process_frame, every node's process(dt) in tree
// order, tweens, deferred calls, then the nodes queued for freeing.

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/signal.h"

namespace eng {

class Control;
class DrawList;
class Tween;

inline constexpr double FIXED_STEP = 1.0 / 60.0;

class SceneTree {
public:
    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Node* root() const { return root_.get(); }

    void step(double dt = FIXED_STEP);
    double time() const { return time_; }
    uint64_t frame() const { return frame_; }

    // Runs the input phase, then GUI dispatch, at once.
    void dispatch_input(InputEvent event);
    Vec2 pointer_position() const { return pointer_; }
    Control* hovered_control() const;
    // The topmost control that would take a pointer press at a design point, or nullptr.
    Control* control_at(Vec2 point) const;

    // The part of design space that the output shows ("keep aspect, expand").
    void set_visible_rect(const Rect2& rect);
    const Rect2& visible_rect() const { return visible_rect_; }
    // How far the display's safe area (clear of camera cut-outs and system bars) starts from the
    // top-left corner, in design pixels, as the platform reports it; (0, 0) where there is none.
    void set_safe_area_offset(Vec2 offset) { safe_area_offset_ = offset; }
    Vec2 safe_area_offset() const { return safe_area_offset_; }
    Signal<> size_changed;

    // Lays out every control now, as the end of the frame would: for code that measures
    // elements it has just added (the frame's own pass still runs).
    void update_layout();

    // Builds the frame's draw list: canvas layers in order (scenes 0, overlays 100, block 1000).
    void build_draw_list(DrawList& out);
    // Design space to the output's pixels, for the draw list to cut nine-patches on whole pixels
    // (see Canvas::set_pixel_grid); unset in runs that never raster.
    void set_pixel_grid(const std::optional<Transform2D>& design_to_output) {
        pixel_grid_ = design_to_output;
    }

    // Owned work, used through Node.
    TweenRef create_tween(const Node& owner);
    void add_frame_wait(const Node& owner, int frames, std::function<void()> fn);
    void add_deferred(const Node& owner, std::function<void()> fn);
    void queue_delete(Node* node);

    // Game-wide context (the app's services), type-checked.
    template <class T>
    void set_context(T* value) {
        context_ = value;
        context_type_ = std::type_index(typeid(T));
    }
    template <class T>
    T* context() const {
        return context_type_ == std::type_index(typeid(T)) ? static_cast<T*>(context_) : nullptr;
    }

    Signal<> process_frame;

private:
    friend class Node;
    struct Call {
        std::weak_ptr<void> owner;
        const Node* owner_node = nullptr;  // valid while owner is alive
        int frames = 0;
        std::function<void()> fn;
    };
    void process_node_list(double dt);
    static bool runnable(const Call& call);
    void run_deferred();
    void free_queued();
    void deliver_gui(InputEvent& event);
    void update_hover(Vec2 point);
    void forget_control(Node* node);

    std::unique_ptr<Node> root_;
    double time_ = 0.0;
    uint64_t frame_ = 0;
    std::vector<TweenRef> tweens_;
    std::vector<Call> frame_waits_;
    std::vector<Call> deferred_;
    std::vector<Node*> free_queue_;
    // Storage for the per-frame walks over nodes and tweens, kept so a frame allocates nothing.
    // A walk takes it while running; a nested walk finds it empty and uses its own.
    using NodeWalk = std::vector<std::pair<Node*, std::weak_ptr<void>>>;
    NodeWalk node_walk_;
    std::vector<TweenRef> tween_walk_;
    Rect2 visible_rect_{0, 0, 1920, 1080};
    std::optional<Transform2D> pixel_grid_;
    Vec2 safe_area_offset_;
    Vec2 pointer_;
    // Pointer capture and hover, held weakly so a freed control is simply forgotten.
    Control* pressed_ = nullptr;
    std::weak_ptr<void> pressed_life_;
    Control* hovered_ = nullptr;
    std::weak_ptr<void> hovered_life_;
    void* context_ = nullptr;
    std::type_index context_type_{typeid(void)};
};

}  // namespace eng

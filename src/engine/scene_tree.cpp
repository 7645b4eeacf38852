/*
 * Runs a node tree frame by frame: step advances waits, nodes, tweens and deferred calls,
 * dispatch_input routes one event, and build_draw_list turns the tree into vertices. Callbacks may
 * free nodes or queue more work at nearly any point, so the walks run over copies and test a weak
 * lifetime token before touching a node. Drawing and hit testing share sorted_passes and go
 * through it in opposite directions, which keeps what is seen and what is hit in agreement. Both
 * rely on positions from layout_subtree; control_at runs no layout and uses the last one.
 */
#include "engine/scene_tree.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/canvas_item.h"
#include "engine/control.h"
#include "engine/draw_list.h"
#include "engine/log.h"
#include "engine/tween.h"

namespace eng {
namespace {

// A subtree drawn as one unit: the tree root or a canvas layer. order is the position in which it
// was found and breaks ties between equal layers.
struct Pass {
    int layer = 0;
    size_t order = 0;
    Node* root = nullptr;
};

// hidden carries the visibility of the ancestors down. A layer is drawn from its own root, so
// draw_subtree would never see that a node above it is hidden.
void collect_layers(Node* node, std::vector<Pass>& passes, size_t& order, bool hidden) {
    for (const auto& c : node->children()) {
        const bool child_hidden = hidden || !c->is_visible();
        if (c->is_canvas_layer()) {
            if (!child_hidden)
                passes.push_back({static_cast<CanvasLayer*>(c.get())->layer(), order++, c.get()});
        }
        // The walk goes on below a layer too, so a layer nested in another gets its own pass.
        collect_layers(c.get(), passes, order, child_hidden);
    }
}

// The root enters as layer 0 with order 0, so it draws before other layers numbered 0 and after
// negative ones. Layers found as 100, 0, -1 come out as -1, root, 0, 100.
std::vector<Pass> sorted_passes(Node* root) {
    std::vector<Pass> passes;
    size_t order = 0;
    passes.push_back({0, order++, root});
    collect_layers(root, passes, order, false);
    std::stable_sort(passes.begin(), passes.end(), [](const Pass& a, const Pass& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    return passes;
}

void draw_subtree(Node* node, Canvas& canvas, bool is_pass_root) {
    if (!node->is_visible()) return;
    // A nested layer has its own entry in the passes; drawing it here as well would show it twice.
    if (node->is_canvas_layer() && !is_pass_root) return;
    if (!node->is_canvas_item()) {
        for (size_t i = 0; i < node->children().size(); ++i)
            draw_subtree(node->children()[i].get(), canvas, false);
        return;
    }
    auto* item = static_cast<CanvasItem*>(node);
    if (item->modulate().a <= 0.0f) return;  // fully faded: nothing below can show
    DrawList& list = canvas.list();
    canvas.push(item->local_transform(), item->modulate());
    // Taken before anything of this item is drawn, so the range given to post_process covers the
    // item, its children and the overlay.
    const size_t first_vertex = list.vertices().size();
    const bool clip = item->clips_children();
    if (clip) canvas.push_clip_local(item->local_rect());
    const EffectRef& effect = item->effect();
    // self_modulate gets a level of its own that is popped before the children, so it tints only
    // the item's own drawing, while modulate stays pushed for the whole subtree.
    canvas.push({}, item->self_modulate());
    if (effect && effect->replaces_draw())
        effect->draw_effect(canvas, *item, item->local_rect());
    else
        item->draw(canvas);
    canvas.pop();
    for (size_t i = 0; i < node->children().size(); ++i)
        draw_subtree(node->children()[i].get(), canvas, false);
    if (effect) effect->draw_overlay(canvas, *item, item->local_rect());
    if (clip) canvas.pop_clip();
    if (effect) {
        // Must come before the last pop, while the canvas still holds this item's transform. The
        // min and abs calls keep the size positive when a negative scale swaps the corners.
        const Transform2D t = canvas.transform();
        const Rect2 r = item->local_rect();
        const Vec2 a = t.xform(r.position), b = t.xform(r.end());
        const Rect2 global(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
        effect->post_process(list, first_vertex, list.vertices().size(), global);
    }
    canvas.pop();
}

// Mirrors draw_subtree backwards: last child first, and children before the item itself, so the
// first hit is what was drawn on top. parent_t maps the parent's frame to design space.
Control* find_control(Node* node, const Transform2D& parent_t, Vec2 point, bool is_pass_root) {
    if (!node->is_visible()) return nullptr;
    if (node->is_canvas_layer() && !is_pass_root) return nullptr;
    if (!node->is_canvas_item()) {
        for (size_t i = node->children().size(); i-- > 0;)
            if (Control* c = find_control(node->children()[i].get(), parent_t, point, false)) return c;
        return nullptr;
    }
    auto* item = static_cast<CanvasItem*>(node);
    const Transform2D t = parent_t * item->local_transform();
    const Vec2 local = t.affine_inverse().xform(point);
    // Children cut off by clipping can't be hit outside the item's rectangle. The item itself is
    // still tested below through has_point.
    const bool children_reachable = !item->clips_children() || item->local_rect().has_point(local);
    if (children_reachable) {
        for (size_t i = node->children().size(); i-- > 0;)
            if (Control* c = find_control(node->children()[i].get(), t, point, false)) return c;
    }
    if (!item->is_control()) return nullptr;
    auto* control = static_cast<Control*>(item);
    if (control->mouse_filter() != MouseFilter::IGNORE && control->has_point(local)) return control;
    return nullptr;
}

// Finds the next receiver when an event bubbles. Plain nodes in between are skipped, and a canvas
// layer ends the search, so events don't leave their layer.
Control* parent_control(Node* node) {
    for (Node* n = node->parent(); n; n = n->parent()) {
        if (n->is_canvas_layer()) return nullptr;
        if (n->is_control()) return static_cast<Control*>(n);
    }
    return nullptr;
}

// The rectangle r of a parent's frame seen in the frame of a child with local transform t.
Rect2 into_child_frame(const Rect2& r, const Transform2D& t) {
    // All four corners are mapped because a rotated child turns the rectangle; the result is their
    // bounding box. For a child moved by (100, 50), a 1920x1080 area at the origin becomes (-100,
    // -50) to (1820, 1030).
    const Transform2D inv = t.affine_inverse();
    const Vec2 corners[4] = {inv.xform(r.position), inv.xform({r.end().x, r.position.y}), inv.xform(r.end()),
                             inv.xform({r.position.x, r.end().y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, hi - lo};
}

// screen_rect is the visible area in the same frame as parent_rect; a control with screen
// anchors lays itself out against it instead of its parent (backgrounds, dims, edge holders).
void layout_subtree(Node* node, const Rect2& parent_rect, const Rect2& screen_rect, const Rect2& visible) {
    Rect2 rect_for_children = parent_rect;
    Rect2 screen_for_children = screen_rect;
    if (node->is_control()) {
        auto* control = static_cast<Control*>(node);
        // The control is laid out before its children, because its new size is the rectangle they
        // are laid out in.
        control->layout_pass(control->screen_anchors() ? screen_rect : parent_rect);
        rect_for_children = Rect2({0, 0}, control->size());
    }
    // Read after layout_pass, which may have moved the control and so changed its local transform.
    if (node->is_canvas_item())
        screen_for_children =
            into_child_frame(screen_rect, static_cast<CanvasItem*>(node)->local_transform());
    for (size_t i = 0; i < node->children().size(); ++i) {
        Node* c = node->children()[i].get();
        // A layer starts afresh from the visible area, whatever control it is nested in.
        if (c->is_canvas_layer())
            layout_subtree(c, visible, visible, visible);
        else
            layout_subtree(c, rect_for_children, screen_for_children, visible);
    }
}

void layout_subtree(Node* root, const Rect2& visible) {
    layout_subtree(root, visible, visible, visible);
}

// Lists parents before children, each node with a weak token. Once the token has expired the raw
// pointer dangles and must not be read.
void collect_nodes(Node* node, std::vector<std::pair<Node*, std::weak_ptr<void>>>& out) {
    out.emplace_back(node, node->lifetime().weak());
    for (const auto& c : node->children()) collect_nodes(c.get(), out);
}

}  // namespace

// A node that is being freed does no more work, even in the frame it was queued.
bool SceneTree::runnable(const Call& call) {
    // The token is tested first: owner_node may only be dereferenced while it is alive.
    return !call.owner.expired() && !call.owner_node->is_queued_for_deletion();
}

SceneTree::SceneTree() : root_(std::make_unique<Node>("root")) {
    root_->propagate_enter(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    // Pending closures and tweens are dropped while the nodes they may refer to still exist. The
    // root is then released by hand, so nodes are destroyed while the tree's other members are
    // intact.
    frame_waits_.clear();
    deferred_.clear();
    tweens_.clear();
    root_->propagate_exit();
    root_.reset();
}

void SceneTree::step(double dt) {
    time_ += dt;
    ++frame_;

    // Frame waits that are due.
    if (!frame_waits_.empty()) {
        std::vector<Call> due;
        // Counting down before the test means a wait of 1 runs in the next step, as does 0. Waits
        // of 2, 1, 1 become 1, 0, 0: the last two run now, in the order they were added.
        for (auto& w : frame_waits_) --w.frames;
        auto split = std::stable_partition(frame_waits_.begin(), frame_waits_.end(),
                                           [](const Call& c) { return c.frames > 0; });
        std::move(split, frame_waits_.end(), std::back_inserter(due));
        // Due calls leave the list before any of them runs, since a callback may add a wait and
        // reallocate it. Such a new wait is first counted in the next step.
        frame_waits_.erase(split, frame_waits_.end());
        for (auto& call : due)
            if (runnable(call)) call.fn();
    }

    process_frame.emit();
    process_node_list(dt);

    if (!tweens_.empty()) {
        // Walks a copy, because advancing a tween may create others. Those join tweens_ and first
        // advance in the next step.
        std::vector<TweenRef> snapshot = std::move(tween_walk_);
        snapshot.assign(tweens_.begin(), tweens_.end());
        for (auto& t : snapshot) t->advance(dt);
        snapshot.clear();
        tween_walk_ = std::move(snapshot);
        std::erase_if(tweens_, [](const TweenRef& t) { return !t->is_valid(); });
    }

    run_deferred();
    // Freeing follows the deferred calls, so nodes they queue go in this same frame, and precedes
    // layout, so no work is spent on removed nodes.
    free_queued();
    layout_subtree(root_.get(), visible_rect_);
}

void SceneTree::process_node_list(double dt) {
    NodeWalk nodes = std::move(node_walk_);
    collect_nodes(root_.get(), nodes);
    for (auto& [node, life] : nodes) {
        // An earlier node's process may have freed this one, taken it out of the tree or queued it
        // for deletion. Nodes added during the walk aren't in the list and start next frame.
        if (life.expired() || node->tree_ != this || node->queued_free_) continue;
        node->process(dt);
    }
    // clear keeps the capacity for the next walk but lets go of the weak tokens.
    nodes.clear();
    node_walk_ = std::move(nodes);
}

void SceneTree::run_deferred() {
    // Deferred calls may defer more; a bounded number of rounds keeps a runaway chain from hanging.
    for (int round = 0; round < 64 && !deferred_.empty(); ++round) {
        std::vector<Call> batch = std::move(deferred_);
        // Calls deferred by the batch collect here and run in the next round of the same frame. In
        // a chain of 100 calls that each defer the next, 64 run now and the rest from the next
        // step on.
        deferred_.clear();
        for (auto& call : batch)
            if (runnable(call)) call.fn();
    }
}

void SceneTree::free_queued() {
    if (free_queue_.empty()) return;
    std::vector<std::pair<Node*, std::weak_ptr<void>>> queue;
    // Tokens are taken for the whole queue before the first removal, because removing a parent can
    // destroy nodes queued after it.
    for (Node* n : free_queue_) queue.emplace_back(n, n->lifetime().weak());
    free_queue_.clear();
    for (auto& [node, life] : queue) {
        if (life.expired()) continue;  // freed with an ancestor already
        if (Node* parent = node->parent()) parent->remove_child(node);
    }
}

// A tween made while nodes process already advances in the same step.
TweenRef SceneTree::create_tween(const Node& owner) {
    auto tween = std::make_shared<Tween>(owner.lifetime());
    tweens_.push_back(tween);
    return tween;
}

void SceneTree::add_frame_wait(const Node& owner, int frames, std::function<void()> fn) {
    frame_waits_.push_back({owner.lifetime().weak(), &owner, frames, std::move(fn)});
}

// Runs late in the current step, or in the next one when added between steps, for example from
// input.
void SceneTree::add_deferred(const Node& owner, std::function<void()> fn) {
    deferred_.push_back({owner.lifetime().weak(), &owner, 0, std::move(fn)});
}

// Only notes the pointer; free_queued removes the node in step. Null and the root are ignored.
void SceneTree::queue_delete(Node* node) {
    if (node && node != root_.get()) free_queue_.push_back(node);
}

void SceneTree::set_visible_rect(const Rect2& rect) {
    if (rect == visible_rect_) return;
    visible_rect_ = rect;
    // Layout runs before the signal, so handlers of size_changed measure the new sizes.
    layout_subtree(root_.get(), visible_rect_);
    size_changed.emit();
}

void SceneTree::update_layout() {
    layout_subtree(root_.get(), visible_rect_);
}

void SceneTree::build_draw_list(DrawList& out) {
    // Input and other code may have changed the tree since the last step, so positions are brought
    // up to date first.
    layout_subtree(root_.get(), visible_rect_);
    out.clear();
    Canvas canvas(out);
    canvas.set_pixel_grid(pixel_grid_);
    for (const Pass& pass : sorted_passes(root_.get())) draw_subtree(pass.root, canvas, true);
}

Control* SceneTree::control_at(Vec2 point) const {
    auto passes = sorted_passes(root_.get());
    for (size_t i = passes.size(); i-- > 0;)
        if (Control* c = find_control(passes[i].root, Transform2D(), point, true)) return c;
    return nullptr;
}

// hovered_ may still hold the address of a freed control, so the token decides.
Control* SceneTree::hovered_control() const {
    return hovered_life_.expired() ? nullptr : hovered_;
}

// The extra null tests stop a null node from matching an empty slot. No mouse_exited is emitted
// here.
void SceneTree::forget_control(Node* node) {
    if (static_cast<Node*>(pressed_) == node && pressed_) {
        pressed_ = nullptr;
        pressed_life_.reset();
    }
    if (static_cast<Node*>(hovered_) == node && hovered_) {
        hovered_ = nullptr;
        hovered_life_.reset();
    }
}

void SceneTree::update_hover(Vec2 point) {
    Control* now = control_at(point);
    Control* before = hovered_control();
    if (now == before) return;
    // The new state is stored before the signals, so a handler that asks for hovered_control gets
    // the new one.
    hovered_ = now;
    hovered_life_ = now ? now->lifetime().weak() : std::weak_ptr<void>();
    if (before) before->mouse_exited.emit();
    // A mouse_exited handler may have freed the control just entered.
    if (now && !hovered_life_.expired()) now->mouse_entered.emit();
}

void SceneTree::dispatch_input(InputEvent event) {
    if (event.is_pointer()) pointer_ = event.position;

    // Input before UI: deepest and latest nodes first.
    NodeWalk nodes = std::move(node_walk_);
    collect_nodes(root_.get(), nodes);
    for (size_t i = nodes.size(); i-- > 0;) {
        auto& [node, life] = nodes[i];
        if (life.expired() || !node->process_input_ || node->tree_ != this) continue;
        node->input(event);
        // A handled event ends the input phase and also skips GUI delivery below.
        if (event.handled) break;
    }
    nodes.clear();
    node_walk_ = std::move(nodes);
    if (event.is_pointer()) {
        if (!event.handled) deliver_gui(event);
        // A release ends the capture even when the input phase consumed it.
        if (event.type == InputType::POINTER_UP) {
            pressed_ = nullptr;
            pressed_life_.reset();
        }
        // Hover is updated even for a handled event, and after a release has ended the capture.
        if (event.type != InputType::WHEEL) update_hover(event.position);
    }
}

// The first press captures the control under it. Until the release, further presses and motion go
// to that control even when the pointer has left it; wheel events go to whatever is under the
// pointer.
void SceneTree::deliver_gui(InputEvent& event) {
    Control* target = nullptr;
    const bool captured = pressed_ && !pressed_life_.expired();
    if (event.type == InputType::POINTER_DOWN) {
        target = control_at(event.position);
        if (!captured) {
            pressed_ = target;
            pressed_life_ = target ? target->lifetime().weak() : std::weak_ptr<void>();
        } else {
            target = pressed_;
        }
    } else if ((event.type == InputType::POINTER_MOTION || event.type == InputType::POINTER_UP) && captured) {
        target = pressed_;
    } else {
        target = control_at(event.position);
    }
    // The capture ends before delivery; target still holds the control that gets this release.
    if (event.type == InputType::POINTER_UP) {
        pressed_ = nullptr;
        pressed_life_.reset();
    }
    // Bubbles from the target through its parent controls until one handles the event or has the
    // STOP filter, which marks it handled. Controls with IGNORE are passed over.
    for (Control* c = target; c;) {
        std::weak_ptr<void> life = c->lifetime().weak();
        if (c->mouse_filter() != MouseFilter::IGNORE) {
            event.local_position = c->to_local(event.position);
            c->gui_input(event);
            // gui_input may have freed the control, so the token is tested before c is used again.
            if (life.expired() || event.handled) break;
            if (c->mouse_filter() == MouseFilter::STOP) {
                event.handled = true;
                break;
            }
        }
        c = parent_control(c);
    }
}

}  // namespace eng

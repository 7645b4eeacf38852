#pragma once
// The node tree. A node owns its children; freeing a node frees its subtree and, through its
// Lifetime, cancels everything it owns: tweens, timers, frame waits, deferred calls and
// signal connections. A discarded scene leaves nothing running.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/class_info.h"
#include "engine/input.h"
#include "engine/signal.h"
#include "engine/variant.h"

namespace eng {

class SceneTree;
class Canvas;
class Tween;
using TweenRef = std::shared_ptr<Tween>;

class Node {
public:
    Node() = default;
    explicit Node(std::string name) : name_(std::move(name)) {}
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The class's table of properties and methods (engine/class_info.h); its name is the type name.
    static const ClassInfo& static_class_info();
    virtual const ClassInfo& class_info() const { return static_class_info(); }
    const char* type_name() const { return class_info().name(); }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // --- tree structure ---
    Node* parent() const { return parent_; }
    SceneTree* tree() const { return tree_; }
    bool is_inside_tree() const { return tree_ != nullptr; }
    bool is_ready() const { return ready_done_; }

    Node* add_child(std::unique_ptr<Node> child);
    template <class T, class... A>
    T* make_child(A&&... args) {
        return static_cast<T*>(add_child(std::make_unique<T>(std::forward<A>(args)...)));
    }
    // Detaches a child (it leaves the tree) and hands it back; nullptr when not a child.
    std::unique_ptr<Node> remove_child(Node* child);
    void move_child(Node* child, int to_index);
    int child_count() const { return static_cast<int>(children_.size()); }
    // Negative indexes count from the end; nullptr when out of range.
    Node* child(int index) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int index_in_parent() const;
    bool is_ancestor_of(const Node* other) const;

    // Relative path lookup: "A/B/C", ".." steps up, "." is this node. nullptr when not found.
    Node* find(std::string_view path) const;
    template <class T>
    T* find_as(std::string_view path) const {
        return dynamic_cast<T*>(find(path));
    }
    // Depth-first search of the subtree (this node excluded) for a name.
    Node* find_descendant(std::string_view name) const;
    // Names from the root joined by "/".
    std::string path_string() const;

    // Frees the node at the end of the current frame (immediately when not in a tree).
    void queue_free();
    bool is_queued_for_deletion() const { return queued_free_; }

    // --- visibility ---
    bool is_visible() const { return visible_; }
    void set_visible(bool visible);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Visible itself and through every ancestor, and inside a tree.
    bool is_visible_in_tree() const;

    // --- lifecycle hooks ---
    virtual void enter_tree() {}
    virtual void ready() {}
    virtual void exit_tree() {}
    virtual void process(double dt) { (void)dt; }
    // The "input before UI" phase; only for nodes that asked for it.
    virtual void input(InputEvent& event) { (void)event; }
    void set_process_input(bool enabled) { process_input_ = enabled; }

    // --- drawing (canvas items override) ---
    virtual bool is_canvas_item() const { return false; }
    virtual bool is_canvas_layer() const { return false; }
    // Layout and hit tests ask this of every node every frame; a virtual is far cheaper than a cast.
    virtual bool is_control() const { return false; }

    // --- named properties and operations, from class_info() ---
    // A class adds its own by its table (ENG_CLASS_INFO), never by overriding these.
    // Returns false when the name is not a property of this class (or is read-only).
    bool set_property(std::string_view name, const Variant& value);
    // Nil when the name is not a readable property of this class.
    Variant get_property(std::string_view name) const;
    // Named operations for animation method tracks and scripted calls; false when unknown or
    // given too few arguments.
    bool call_method(std::string_view method, const std::vector<Variant>& args);
    bool has_method(std::string_view method) const;

    // --- owned work ---
    TweenRef create_tween();
    // Runs fn after `seconds` of tree time (a tween that animates nothing).
    TweenRef after(double seconds, std::function<void()> fn);
    // Runs fn at the start of a later frame (frames >= 1).
    void next_frame(std::function<void()> fn, int frames = 1);
    // Runs fn at the end of the current frame.
    void call_deferred(std::function<void()> fn);
    const Lifetime& lifetime() const { return lifetime_; }

    // Free-form settings from a layout that a game class reads in ready().
    std::map<std::string, Variant, std::less<>> meta;
    Variant get_meta(std::string_view key, Variant fallback = {}) const;

    Signal<> tree_entered;
    Signal<> tree_exiting;
    Signal<> ready_signal;
    Signal<> visibility_changed;

protected:
    virtual void on_visibility_changed() {}
    virtual void on_child_added(Node* child) { (void)child; }

private:
    friend class SceneTree;
    void propagate_enter(SceneTree* tree);
    void propagate_ready();
    void propagate_exit();
    void flush_pending_work();

    std::string name_;
    Node* parent_ = nullptr;
    SceneTree* tree_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    bool visible_ = true;
    bool ready_done_ = false;
    bool queued_free_ = false;
    bool process_input_ = false;
    Lifetime lifetime_;
    // Work asked for before the node entered a tree; handed to the tree on entry.
    struct PendingWork {
        int kind = 0;  // 0 deferred, 1 frame wait
        int frames = 0;
        std::function<void()> fn;
    };
    std::vector<PendingWork> pending_;
    std::vector<TweenRef> pending_tweens_;
};

}  // namespace eng

/*
 * Implements a tree in which each node owns its children through unique_ptr and points back to its
 * parent and its SceneTree with raw pointers. Joining a tree runs two passes over the added
 * branch: enter goes from parent to children, then ready from children to parent; leaving runs
 * exit from the last child up. For A with children B and C that is enter A, B, C, ready B, C, A
 * and exit C, B, A. Tweens and callbacks requested outside a tree wait on the node and are handed
 * over on entry. Properties and methods are reached by name through the class info.
 */
#include "engine/node.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene_tree.h"
#include "engine/tween.h"

namespace eng {

// No exit hooks run here; they come from propagate_exit(), which remove_child() calls.
Node::~Node() {
    // Children go first, deepest first, while this node is still whole.
    while (!children_.empty()) children_.pop_back();
}

Node* Node::add_child(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    if (child->parent_) {
        log_error("Node: add_child of a node that already has a parent: " + child->name_);
        return nullptr;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    // The child is linked before its hooks run, so they can already reach their parent and
    // siblings.
    children_.push_back(std::move(child));
    if (tree_) {
        raw->propagate_enter(tree_);
        raw->propagate_ready();
    }
    // Called outside a tree as well; inside one, the child's enter and ready passes have finished
    // by then.
    on_child_added(raw);
    return raw;
}

// Hands ownership to the caller, so ignoring the result destroys the node. Exit hooks run while
// the child is still linked. The result is null when the node isn't a child, or when a hook has
// already removed it.
std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    if (tree_) child->propagate_exit();
    // Find it again: exit hooks may have reordered siblings.
    it = std::find_if(children_.begin(), children_.end(),
                      [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

// Changes only the order; no enter or exit hooks run.
void Node::move_child(Node* child, int to_index) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    const int n = static_cast<int>(children_.size());
    // n is the count without the moved child, and negative positions count from the end. Moving A
    // in A, B, C to -1 gives 2 + 1 - 1 = 2 and the order B, C, A.
    if (to_index < 0) to_index = n + 1 + to_index;
    to_index = std::clamp(to_index, 0, n);
    children_.insert(children_.begin() + to_index, std::move(owned));
}

Node* Node::child(int index) const {
    const int n = child_count();
    // -1 is the last child; an index still out of range after this gives null.
    if (index < 0) index += n;
    if (index < 0 || index >= n) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int Node::index_in_parent() const {
    if (!parent_) return -1;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

bool Node::is_ancestor_of(const Node* other) const {
    // Starts at the parent, so a node isn't its own ancestor.
    for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

// Walks the path one part at a time from this node. Empty parts and "." stay in place, so "/B"
// means the same as "B" and an empty path returns this node. ".." above the topmost node, or a
// name not found, ends the walk with null. Among siblings of the same name the first one wins.
Node* Node::find(std::string_view path) const {
    const Node* current = this;
    size_t pos = 0;
    while (current && pos <= path.size()) {
        const size_t slash = path.find('/', pos);
        const std::string_view part =
            path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        if (part.empty() || part == ".") {
            // nothing
        } else if (part == "..") {
            current = current->parent_;
        } else {
            const Node* next = nullptr;
            for (const auto& c : current->children_)
                if (c->name_ == part) {
                    next = c.get();
                    break;
                }
            current = next;
        }
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return const_cast<Node*>(current);
}

// Depth first: a match deep under an earlier child is found before a later direct child. The node
// itself isn't tested.
Node* Node::find_descendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* found = c->find_descendant(name)) return found;
    }
    return nullptr;
}

// Starts with the topmost ancestor's own name, whereas find() looks for the first part among the
// children of the node it is called on.
std::string Node::path_string() const {
    if (!parent_) return name_;
    return parent_->path_string() + "/" + name_;
}

// Inside a tree the node is handed to the tree's delete queue. Outside one, a node with a parent
// is destroyed during this call, so no member may be touched after that branch.
void Node::queue_free() {
    if (queued_free_) return;
    queued_free_ = true;
    if (tree_) {
        tree_->queue_delete(this);
    } else if (parent_) {
        parent_->remove_child(this);  // dropping the returned owner frees it
    }
    // A root-less, parent-less node is owned by whoever holds its unique_ptr.
}

// The flag changes before the hook and the signal, so both see the new state. Setting the current
// value again notifies nobody.
void Node::set_visible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    on_visibility_changed();
    visibility_changed.emit();
}

// One hidden ancestor hides the whole branch, and a node outside a tree counts as not visible
// whatever its flag says.
bool Node::is_visible_in_tree() const {
    if (!tree_) return false;
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

const ClassInfo& Node::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<Node>("Node", nullptr)
            .property(
                "visible", [](const Node& self) { return self.visible_; },
                [](Node& self, const Variant& value) { self.set_visible(to_bool(value, self.visible_)); })
            .property(
                "name", [](const Node& self) { return self.name_; },
                [](Node& self, const Variant& value) { self.name_ = to_string(value); })
            .method("show", [](Node& self) { self.show(); })
            .method("hide", [](Node& self) { self.hide(); })
            .method("queue_free", [](Node& self) { self.queue_free(); })
            .build();
    return info;
}

// False means nothing was changed: the name is unknown or the property has no setter.
bool Node::set_property(std::string_view name, const Variant& value) {
    const PropertyEntry* p = class_info().find_property(name);
    if (!p || !p->set) return false;
    p->set(*this, value);
    return true;
}

Variant Node::get_property(std::string_view name) const {
    const PropertyEntry* p = class_info().find_property(name);
    return p && p->get ? p->get(*this) : Variant{};
}

bool Node::call_method(std::string_view method, const std::vector<Variant>& args) {
    const MethodEntry* m = class_info().find_method(method);
    // Too few arguments refuse the call; extra ones are passed on.
    if (!m || args.size() < m->min_args) return false;
    m->call(*this, args);
    return true;
}

bool Node::has_method(std::string_view method) const {
    return class_info().find_method(method) != nullptr;
}

Variant Node::get_meta(std::string_view key, Variant fallback) const {
    auto it = meta.find(key);
    return it == meta.end() ? fallback : it->second;
}

// Outside a tree the tween is kept in pending_tweens_, so the caller can go on adding steps to it
// before the node enters.
TweenRef Node::create_tween() {
    if (tree_) return tree_->create_tween(*this);
    auto tween = std::make_shared<Tween>(lifetime_);
    pending_tweens_.push_back(tween);
    return tween;
}

TweenRef Node::after(double seconds, std::function<void()> fn) {
    TweenRef t = create_tween();
    t->tween_interval(seconds);
    t->tween_callback(std::move(fn));
    return t;
}

// Waits at least one frame, even when asked for 0. The leading 1 in a stored entry marks a frame
// wait and 0 a deferred call; flush_pending_work() chooses by it.
void Node::next_frame(std::function<void()> fn, int frames) {
    if (tree_)
        tree_->add_frame_wait(*this, std::max(1, frames), std::move(fn));
    else
        pending_.push_back({1, std::max(1, frames), std::move(fn)});
}

void Node::call_deferred(std::function<void()> fn) {
    if (tree_)
        tree_->add_deferred(*this, std::move(fn));
    else
        pending_.push_back({0, 0, std::move(fn)});
}

// Needs tree_ to be set, which propagate_enter() does just before the call.
void Node::flush_pending_work() {
    for (auto& tween : pending_tweens_) tree_->tweens_.push_back(std::move(tween));
    pending_tweens_.clear();
    // The list is taken out before the loop, so an entry added to pending_ meanwhile can't disturb
    // the iteration. The clear() is there because a moved-from vector has no guaranteed content.
    auto work = std::move(pending_);
    pending_.clear();
    for (auto& w : work) {
        if (w.kind == 0)
            tree_->add_deferred(*this, std::move(w.fn));
        else
            tree_->add_frame_wait(*this, w.frames, std::move(w.fn));
    }
}

void Node::propagate_enter(SceneTree* tree) {
    tree_ = tree;
    // Runs before enter_tree(), so work requested earlier is queued ahead of what that hook
    // requests.
    flush_pending_work();
    enter_tree();
    tree_entered.emit();
    // Index loop: enter hooks may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_enter(tree);
}

void Node::propagate_ready() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_ready();
    // propagate_exit() leaves ready_done_ set, so a node that is removed and added again enters
    // twice but gets ready() once.
    if (!ready_done_ && tree_) {
        ready_done_ = true;
        ready();
        ready_signal.emit();
    }
}

void Node::propagate_exit() {
    for (size_t i = children_.size(); i-- > 0;) children_[i]->propagate_exit();
    // The signal and the hook both run before tree_ is cleared, so handlers can still use the
    // tree; LineEdit gives up its focus at this point.
    tree_exiting.emit();
    exit_tree();
    // Lets the tree drop its reference to this node while the pointer to the tree is still there.
    if (tree_) tree_->forget_control(this);
    tree_ = nullptr;
}

}  // namespace eng

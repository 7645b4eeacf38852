#pragma once
// Layouts: JSON files under the data root, loaded by path without extension
// ("Scenes/ui/grid" -> assets/Scenes/ui/grid.json). A node object:
//   "type"       engine class name (default "Control")
//   "class"      a game class registered by name, built instead of the type (it should derive from it)
//   "name"       element name (default: the file's base name for a root, else the type)
//   "props"      properties set by name, in file order, after the children are added
//   "meta"       copied into Node::meta for game classes to read in ready()
//   "children"   node objects
//   "animations" for an AnimationPlayer: name -> animation (see Animation::from_json)
//   "instance"   another layout embedded here; this object's name, props, meta and children apply
//                over its root
// Keys starting with "_" are comments. A missing or malformed layout logs one error line naming
// the path and yields nullptr; smaller faults (unknown type, class or property) log a line and
// the rest of the layout still builds.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/node.h"

namespace eng {

using NodeCreator = std::function<std::unique_ptr<Node>()>;

class LayoutFactory {
public:
    // A type or game class by name; registering a name again replaces it.
    void register_type(std::string name, NodeCreator create);
    template <class T>
    void register_type(std::string name) {
        register_entry(
            std::move(name), [] { return std::make_unique<T>(); },
            [](const Node& n) {
                if constexpr (std::is_base_of_v<T, Node>) {
                    (void)n;
                    return true;  // every node is one
                } else {
                    return dynamic_cast<const T*>(&n) != nullptr;
                }
            });
    }
    // A node class under the name its table gives.
    template <class T>
    void register_type() {
        register_type<T>(T::static_class_info().name());
    }
    bool has_type(std::string_view name) const;
    // Every registered name, in name order.
    std::vector<std::string> type_names() const;
    std::unique_ptr<Node> create(std::string_view name) const;
    // Whether the node is of the registered type; true when the type was registered without a check.
    bool is_instance_of(const Node& node, std::string_view type) const;

    // Builds a layout with this factory's types.
    std::unique_ptr<Node> instantiate(std::string_view path) const;

private:
    struct Entry {
        NodeCreator create;
        std::function<bool(const Node&)> is_instance;
    };
    void register_entry(std::string name, NodeCreator create, std::function<bool(const Node&)> is_instance);
    std::map<std::string, Entry, std::less<>> types_;
};

// The engine's own node types, by their class names (plus "TextureButton" for Button).
void register_engine_types(LayoutFactory& factory);

// The app's factory: engine types are registered on first use; the game adds its classes in
// one explicit list (its register_classes()).
LayoutFactory& layout_factory();
std::unique_ptr<Node> instantiate_layout(std::string_view path);
// The layout's root as a T; nullptr when the layout is missing (the loader has logged it) or its
// root is no T, which wrong_type (when given) is told about before the root is discarded.
template <class T>
std::unique_ptr<T> instantiate_layout_as(std::string_view path,
                                         const std::function<void(const Node& root)>& wrong_type = {}) {
    std::unique_ptr<Node> node = instantiate_layout(path);
    if (!node) return nullptr;
    if (!dynamic_cast<T*>(node.get())) {
        if (wrong_type) wrong_type(*node);
        return nullptr;
    }
    return std::unique_ptr<T>(static_cast<T*>(node.release()));
}
// Parsed files are cached per path; tests that rewrite files forget them.
void clear_layout_cache();

// The pictures a layout would show on its first frame, for decoding them ahead: properties that
// name a PNG and the pictures of the skeleton rigs it names, through its instances, each once, in
// file order. Left out is what cannot be on that frame: a subtree the layout hides ("visible":
// false) and a button's pressed, hover and focused looks. Silent: a missing or malformed file
// gives nothing here and is logged when the layout is built, as ever; one that parses stays
// cached for that build.
std::vector<std::string> layout_picture_paths(std::string_view path);

// --- lookups ---

// The node itself when it has the name, else the first match depth first below it.
Node* find_by_name(const Node& root, std::string_view name);
template <class T>
T* find_by_name_as(const Node& root, std::string_view name) {
    return dynamic_cast<T*>(find_by_name(root, name));
}
// "Btn%d", 3 -> "Btn3"; "Mima_%02d", 4 -> "Mima_04"; a pattern without %d gets the number appended.
std::string numbered_name(std::string_view pattern, int number);
// The nodes named pattern(first) .. pattern(last) found under root, in number order (missing ones
// are left out).
std::vector<Node*> find_numbered(const Node& root, std::string_view pattern, int first, int last);
template <class T>
std::vector<T*> find_numbered_as(const Node& root, std::string_view pattern, int first, int last) {
    std::vector<T*> out;
    for (Node* n : find_numbered(root, pattern, first, last))
        if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
    return out;
}

}  // namespace eng

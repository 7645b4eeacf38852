#pragma once
// A node class's layout properties and callable methods, declared once in one table per class:
// name -> getter and setter (or a method), with the property's kind. Layouts, tweens, animation
// tracks, scripted checks, dump and the factory all read this table.
//
// A class declares its table with ENG_CLASS_INFO() in its body and defines it in its source:
//   const eng::ClassInfo& Grid::static_class_info() {
//       static const eng::ClassInfo info = eng::ClassBuilder<Grid>("Grid",
//       &eng::Control::static_class_info())
//           .method("play_flash_animation", [](Grid& self) { self.play_flash_animation(); })
//           .build();
//       return info;
//   }
// The lambdas are written inside a member function, so they reach the class's private fields.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/variant.h"

namespace eng {

class Node;

// What a property holds; TEXTURE is a picture path held as a string.
enum class PropertyKind { BOOL, INT, FLOAT, STRING, VEC2, COLOR, TEXTURE };

const char* property_kind_name(PropertyKind kind);

using MethodArgs = std::vector<Variant>;

struct PropertyEntry {
    std::string name;
    PropertyKind kind = PropertyKind::INT;
    std::function<Variant(const Node&)> get;         // empty for a property layouts only write
    std::function<void(Node&, const Variant&)> set;  // empty for a read-only one
};

struct MethodEntry {
    std::string name;
    size_t min_args = 0;  // a call with fewer arguments is refused, as an unknown method is
    std::function<void(Node&, const MethodArgs&)> call;
};

class ClassInfo {
public:
    ClassInfo(std::string name, const ClassInfo* base, std::vector<PropertyEntry> properties,
              std::vector<MethodEntry> methods);

    const char* name() const { return name_.c_str(); }
    const ClassInfo* base() const { return base_; }
    // This class's own entries, in the order written; a name may shadow one of a base class.
    const std::vector<MethodEntry>& own_methods() const { return methods_; }

    // Looked up in this class first, then up the base classes.
    const PropertyEntry* find_property(std::string_view name) const;
    const MethodEntry* find_method(std::string_view name) const;
    // Every property a node of this class answers to, the most derived entry for each name.
    std::vector<const PropertyEntry*> all_properties() const;

private:
    std::string name_;
    const ClassInfo* base_;
    std::vector<PropertyEntry> properties_;
    std::vector<MethodEntry> methods_;
};

namespace detail {

template <class V>
constexpr PropertyKind kind_of() {
    using T = std::decay_t<V>;
    if constexpr (std::is_same_v<T, bool>)
        return PropertyKind::BOOL;
    else if constexpr (std::is_same_v<T, int>)
        return PropertyKind::INT;
    else if constexpr (std::is_same_v<T, float>)
        return PropertyKind::FLOAT;
    else if constexpr (std::is_same_v<T, std::string>)
        return PropertyKind::STRING;
    else if constexpr (std::is_same_v<T, Vec2>)
        return PropertyKind::VEC2;
    else {
        static_assert(std::is_same_v<T, Color>, "a property holds bool, int, float, string, Vec2 or Color");
        return PropertyKind::COLOR;
    }
}

}  // namespace detail

// Builds the table of class T. Getters take `const T&` and return the property's own type (which
// gives its kind); setters take `T&` and the Variant as the layout gives it.
template <class T>
class ClassBuilder {
public:
    ClassBuilder(std::string name, const ClassInfo* base) : name_(std::move(name)), base_(base) {}

    template <class Get, class Set>
    ClassBuilder& property(std::string name, Get get, Set set) {
        using Value = std::invoke_result_t<Get, const T&>;
        return add(std::move(name), detail::kind_of<Value>(), std::move(get), std::move(set));
    }
    // A property whose getter hands out a Variant (nil while unset), so its kind is given.
    template <class Get, class Set>
    ClassBuilder& property(std::string name, PropertyKind kind, Get get, Set set) {
        return add(std::move(name), kind, std::move(get), std::move(set));
    }
    // A picture path: a string that names a texture.
    template <class Get, class Set>
    ClassBuilder& texture_property(std::string name, Get get, Set set) {
        return add(std::move(name), PropertyKind::TEXTURE, std::move(get), std::move(set));
    }
    template <class Get>
    ClassBuilder& read_only(std::string name, Get get) {
        using Value = std::invoke_result_t<Get, const T&>;
        properties_.push_back({std::move(name), detail::kind_of<Value>(), getter(std::move(get)), {}});
        return *this;
    }
    // A property layouts set but nothing reads back (an anchor preset, a one-way switch).
    template <class Set>
    ClassBuilder& write_only(std::string name, PropertyKind kind, Set set) {
        properties_.push_back({std::move(name), kind, {}, setter(std::move(set))});
        return *this;
    }
    // fn(T&) or fn(T&, const MethodArgs&), called with at least min_args arguments.
    template <class Fn>
    ClassBuilder& method(std::string name, Fn fn, size_t min_args = 0) {
        MethodEntry entry{std::move(name), min_args, {}};
        if constexpr (std::is_invocable_v<Fn, T&, const MethodArgs&>)
            entry.call = [fn](Node& node, const MethodArgs& args) { fn(static_cast<T&>(node), args); };
        else
            entry.call = [fn](Node& node, const MethodArgs&) { fn(static_cast<T&>(node)); };
        methods_.push_back(std::move(entry));
        return *this;
    }
    ClassInfo build() {
        return ClassInfo(std::move(name_), base_, std::move(properties_), std::move(methods_));
    }

private:
    template <class Get>
    static std::function<Variant(const Node&)> getter(Get get) {
        return [get](const Node& node) -> Variant { return get(static_cast<const T&>(node)); };
    }
    template <class Set>
    static std::function<void(Node&, const Variant&)> setter(Set set) {
        return [set](Node& node, const Variant& value) { set(static_cast<T&>(node), value); };
    }
    template <class Get, class Set>
    ClassBuilder& add(std::string name, PropertyKind kind, Get get, Set set) {
        properties_.push_back({std::move(name), kind, getter(std::move(get)), setter(std::move(set))});
        return *this;
    }

    std::string name_;
    const ClassInfo* base_;
    std::vector<PropertyEntry> properties_;
    std::vector<MethodEntry> methods_;
};

}  // namespace eng

// In a node class's body: its table, and the virtual that hands it out.
#define ENG_CLASS_INFO()                                  \
    static const ::eng::ClassInfo& static_class_info();   \
    const ::eng::ClassInfo& class_info() const override { \
        return static_class_info();                       \
    }

// The same for a class that adds no property or method of its own: its table is its name.
#define ENG_CLASS_INFO_NAMED_ONLY(CLASS, BASE)                                      \
    static const ::eng::ClassInfo& static_class_info() {                            \
        static const ::eng::ClassInfo info =                                        \
            ::eng::ClassBuilder<CLASS>(#CLASS, &BASE::static_class_info()).build(); \
        return info;                                                                \
    }                                                                               \
    const ::eng::ClassInfo& class_info() const override {                           \
        return static_class_info();                                                 \
    }

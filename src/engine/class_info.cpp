/*
 * Finds properties and methods by name along a chain of class descriptions. Each one holds its own
 * entries and a pointer to its base; searches run from the derived class to the root, so the
 * nearest match wins. The pointers handed out refer into the entry vectors and last only as long
 * as the owning ClassInfo.
 */
#include "engine/class_info.h"

#include <algorithm>

namespace eng {

const char* property_kind_name(PropertyKind kind) {
    switch (kind) {
        case PropertyKind::BOOL:
            return "bool";
        case PropertyKind::INT:
            return "int";
        case PropertyKind::FLOAT:
            return "float";
        case PropertyKind::STRING:
            return "string";
        case PropertyKind::VEC2:
            return "Vec2";
        case PropertyKind::COLOR:
            return "Color";
        case PropertyKind::TEXTURE:
            return "texture";
    }
    // Reached only by a value outside the enumerators above.
    return "?";
}

// The base is kept as a bare pointer, so it must outlive this object; null marks the root.
ClassInfo::ClassInfo(std::string name, const ClassInfo* base, std::vector<PropertyEntry> properties,
                     std::vector<MethodEntry> methods)
    : name_(std::move(name)), base_(base), properties_(std::move(properties)), methods_(std::move(methods)) {}

// Names match whole: "position:x" is an entry of its own, not a path that gets split. Null when no
// class in the chain has it.
const PropertyEntry* ClassInfo::find_property(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        for (const PropertyEntry& p : c->properties_)
            if (p.name == name) return &p;
    return nullptr;
}

const MethodEntry* ClassInfo::find_method(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        for (const MethodEntry& m : c->methods_)
            if (m.name == name) return &m;
    return nullptr;
}

// Lists derived entries first and skips names already seen, so an overridden property appears
// once, as the same entry find_property returns.
std::vector<const PropertyEntry*> ClassInfo::all_properties() const {
    std::vector<const PropertyEntry*> out;
    for (const ClassInfo* c = this; c; c = c->base_)
        for (const PropertyEntry& p : c->properties_)
            if (std::none_of(out.begin(), out.end(),
                             [&p](const PropertyEntry* seen) { return seen->name == p.name; }))
                out.push_back(&p);
    return out;
}

}  // namespace eng

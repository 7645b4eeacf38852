// Every registered class answers from its own table: the factory's name is the table's name, and
// each property it lists reads back what was written, in the kind the table declares.
#include <gtest/gtest.h>

#include "app/register_classes.h"
#include "engine/class_info.h"
#include "engine/layout.h"
#include "engine/log.h"

namespace {

bool holds_kind(const eng::Variant& v, eng::PropertyKind kind) {
    switch (kind) {
        case eng::PropertyKind::BOOL:
            return std::holds_alternative<bool>(v);
        case eng::PropertyKind::INT:
            return std::holds_alternative<int>(v);
        case eng::PropertyKind::FLOAT:
            return std::holds_alternative<float>(v);
        case eng::PropertyKind::STRING:
        case eng::PropertyKind::TEXTURE:
            return std::holds_alternative<std::string>(v);
        case eng::PropertyKind::VEC2:
            return std::holds_alternative<eng::Vec2>(v);
        case eng::PropertyKind::COLOR:
            return std::holds_alternative<eng::Color>(v);
    }
    return false;
}

// A value of the kind that differs from every default the classes use.
eng::Variant sample_of(eng::PropertyKind kind) {
    switch (kind) {
        case eng::PropertyKind::BOOL:
            return true;
        case eng::PropertyKind::INT:
            return 2;
        case eng::PropertyKind::FLOAT:
            return 0.75f;
        case eng::PropertyKind::STRING:
            return std::string("样本");
        case eng::PropertyKind::TEXTURE:
            return std::string("Textures/Images/none_such.png");
        case eng::PropertyKind::VEC2:
            return eng::Vec2{3.0f, 4.0f};
        case eng::PropertyKind::COLOR:
            return eng::Color{0.25f, 0.5f, 0.75f, 1.0f};
    }
    return {};
}

// Properties whose setter reads the value into a range or a set of states, so a sample need not
// come back unchanged; the current value must still round-trip.
bool setter_transforms(const std::string& type, const std::string& name) {
    static const std::pair<const char*, const char*> TRANSFORMING[] = {
        {"*", "rotation_degrees"},  // stored in radians
        {"*", "mouse_filter"},      // three filters
        {"*", "stretch_mode"},      // seven modes
        {"*", "alignment"},         // three alignments
        {"*", "horizontal_alignment"},
        {"*", "vertical_alignment"},
        {"*", "expand_mode"},                      // 0 or 1
        {"*", "columns"},                          // at least 1
        {"*", "autowrap_mode"},                    // on or off
        {"ScrollContainer", "scroll_horizontal"},  // within the content
        {"Sprite2D", "frame_coords"},              // within the sheet
    };
    for (const auto& [t, n] : TRANSFORMING)
        if ((std::string(t) == "*" || type == t) && name == n) return true;
    return false;
}

}  // namespace

TEST(ClassTable, EveryRegisteredClassIsNamedByItsOwnTable) {
    register_classes();
    const eng::LayoutFactory& factory = eng::layout_factory();
    for (const std::string& name : factory.type_names()) {
        std::unique_ptr<eng::Node> node = factory.create(name);
        ASSERT_NE(node, nullptr) << name;
        const char* table_name = node->class_info().name();
        EXPECT_STREQ(node->type_name(), table_name) << name;
        // An alias ("TextureButton") names a class registered under its own name too.
        if (name != table_name) {
            EXPECT_TRUE(factory.has_type(table_name)) << name << " -> " << table_name;
        }
        for (const eng::ClassInfo* c = &node->class_info(); c; c = c->base())
            for (const eng::MethodEntry& method : c->own_methods())
                EXPECT_TRUE(node->has_method(method.name));
    }
}

TEST(ClassTable, EveryListedPropertyRoundTripsThroughItsSetterAndGetter) {
    register_classes();
    eng::LogCapture log;  // bad samples may warn; nothing may crash
    const eng::LayoutFactory& factory = eng::layout_factory();
    int checked = 0;
    for (const std::string& type : factory.type_names()) {
        std::unique_ptr<eng::Node> node = factory.create(type);
        ASSERT_NE(node, nullptr) << type;
        for (const eng::PropertyEntry* p : node->class_info().all_properties()) {
            SCOPED_TRACE(type + "." + p->name);
            if (!p->get) {
                EXPECT_TRUE(p->set) << "a property is readable, writable or both";
                EXPECT_TRUE(node->set_property(p->name, sample_of(p->kind)));
                continue;
            }
            const eng::Variant current = node->get_property(p->name);
            EXPECT_TRUE(holds_kind(current, p->kind) || eng::is_nil(current))
                << "declared " << eng::property_kind_name(p->kind);
            if (!p->set) {
                EXPECT_FALSE(node->set_property(p->name, current)) << "read-only";
                continue;
            }
            ++checked;
            EXPECT_TRUE(node->set_property(p->name, current));
            EXPECT_EQ(node->get_property(p->name), current) << "the current value round-trips";
            const eng::Variant sample = sample_of(p->kind);
            EXPECT_TRUE(node->set_property(p->name, sample));
            const eng::Variant read = node->get_property(p->name);
            EXPECT_TRUE(holds_kind(read, p->kind)) << "declared " << eng::property_kind_name(p->kind);
            if (!setter_transforms(type, p->name)) {
                EXPECT_EQ(read, sample) << "a written value reads back";
            }
        }
    }
    EXPECT_GT(checked, 100);
}

#include <gtest/gtest.h>

#include "engine/containers.h"
#include "engine/scene_tree.h"

namespace eng {
namespace {

// Elements added between frames are placed by the frame's layout pass; update_layout places
// them at once, for code that must measure them before that.
TEST(SceneTree, UpdateLayoutPlacesNewElementsBeforeTheFramesOwnPass) {
    SceneTree tree;
    auto* box = tree.root()->make_child<HBoxContainer>("Row");
    box->set_separation(10);
    tree.step();
    auto* a = box->make_child<Control>("A");
    a->set_custom_minimum_size({50, 20});
    auto* b = box->make_child<Control>("B");
    b->set_custom_minimum_size({30, 20});
    EXPECT_EQ(b->position().x, 0.0f);
    tree.update_layout();
    EXPECT_EQ(a->size().x, 50.0f);
    EXPECT_EQ(b->position().x, 60.0f);
    EXPECT_EQ(box->size().x, 90.0f);
}

}  // namespace
}  // namespace eng

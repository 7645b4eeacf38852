#include <gtest/gtest.h>

#include "engine/scene_tree.h"

// Screens shift their corner elements by the safe area's offset; without one nothing moves.
TEST(SafeArea, StartsAtTheCornerAndKeepsWhatThePlatformReports) {
    eng::SceneTree tree;
    EXPECT_EQ(tree.safe_area_offset().x, 0.0f);
    EXPECT_EQ(tree.safe_area_offset().y, 0.0f);
    tree.set_safe_area_offset({88.0f, 24.0f});
    EXPECT_EQ(tree.safe_area_offset().x, 88.0f);
    EXPECT_EQ(tree.safe_area_offset().y, 24.0f);
}

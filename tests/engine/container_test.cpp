/*
 * Builds small scene trees of containers and checks where layout puts the children. A test first
 * sets sizes, separations, margins and flags, then runs tree.step() once, and only then reads
 * positions, sizes and minimum sizes. Most children come from add_item, so their minimum size and
 * size flags are the inputs that the expected numbers follow from. The box cases run from one
 * table on both axes, while the other tests work out a single layout by hand.
 */
#include <gtest/gtest.h>

#include "engine/containers.h"
#include "engine/scene_tree.h"

namespace eng {
namespace {

// With the default flags a child fills its slot but claims no share of spare space; a test passes
// SIZE_EXPAND_FILL to make it compete for the rest. The child is made by and attached to the
// parent, so callers only borrow the pointer while the tree lives.
Control* add_item(Node* parent, Vec2 min, int h_flags = SIZE_FILL, int v_flags = SIZE_FILL) {
    auto* c = parent->make_child<Control>();
    c->set_custom_minimum_size(min);
    c->set_size_flags(h_flags, v_flags);
    return c;
}

struct BoxCase {
    const char* name;
    BoxAlignment alignment;
    std::vector<int> main_flags;  // per child, along the box
    // Start and length of each child along the box, in child order. The loops read three entries
    // from each list, so every case must supply three.
    std::vector<float> expect_pos, expect_len;
};

// Three children of minimum length 50, 100, 30 in a 400-long box, separation 10.
TEST(BoxContainer, PlacesChildrenBySeparationAlignmentAndExpand) {
    // The minimums sum to 180 and two separations add 20, so 200 of the 400 is spare. Begin leaves
    // it after the children, center puts 100 before them and end puts all 200 before them. Once a
    // child expands no spare is left, so CENTER in "one expands" still starts at 0.
    const BoxCase cases[] = {
        {"begin", BoxAlignment::BEGIN, {SIZE_FILL, SIZE_FILL, SIZE_FILL}, {0, 60, 170}, {50, 100, 30}},
        {"center", BoxAlignment::CENTER, {SIZE_FILL, SIZE_FILL, SIZE_FILL}, {100, 160, 270}, {50, 100, 30}},
        {"end", BoxAlignment::END, {SIZE_FILL, SIZE_FILL, SIZE_FILL}, {200, 260, 370}, {50, 100, 30}},
        {"one expands",
         BoxAlignment::CENTER,
         {SIZE_FILL, SIZE_EXPAND_FILL, SIZE_FILL},
         {0, 60, 370},
         {50, 300, 30}},
        // 400 - 20 - 100 = 280 shared by two expanders: 140 each.
        {"two expand",
         BoxAlignment::BEGIN,
         {SIZE_EXPAND_FILL, SIZE_FILL, SIZE_EXPAND_FILL},
         {0, 150, 260},
         {140, 100, 140}},
        // Expanding without fill: a 100-slot (400 - 30 - 50 - 20 = 300 for the middle) with the child
        // centred.
        {"expand, shrink centre",
         BoxAlignment::BEGIN,
         {SIZE_FILL, SIZE_EXPAND | SIZE_SHRINK_CENTER, SIZE_FILL},
         {0, 160, 370},
         {50, 100, 30}},
    };
    for (bool vertical : {false, true}) {
        for (const BoxCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (vertical ? " (vertical)" : " (horizontal)"));
            SceneTree tree;
            // Both branches are cast to Node* because a conditional expression needs one common
            // type; the next line casts down to the shared BoxContainer base.
            Node* box_node = vertical ? static_cast<Node*>(tree.root()->make_child<VBoxContainer>())
                                      : static_cast<Node*>(tree.root()->make_child<HBoxContainer>());
            auto* box = static_cast<BoxContainer*>(box_node);
            box->set_separation(10);
            box->set_alignment(c.alignment);
            box->set_size(vertical ? Vec2(80, 400) : Vec2(400, 80));
            std::vector<Control*> items;
            const float mins[] = {50, 100, 30};
            for (size_t i = 0; i < 3; ++i) {
                // The minimum across the box is 20, well under its 80, so the later check for 80
                // shows that the child was stretched.
                const Vec2 min = vertical ? Vec2(20, mins[i]) : Vec2(mins[i], 20);
                items.push_back(vertical ? add_item(box, min, SIZE_FILL, c.main_flags[i])
                                         : add_item(box, min, c.main_flags[i], SIZE_FILL));
            }
            tree.step();
            for (size_t i = 0; i < 3; ++i) {
                const float pos = vertical ? items[i]->position().y : items[i]->position().x;
                const float len = vertical ? items[i]->size().y : items[i]->size().x;
                EXPECT_FLOAT_EQ(pos, c.expect_pos[i]) << "child " << i;
                EXPECT_FLOAT_EQ(len, c.expect_len[i]) << "child " << i;
                EXPECT_FLOAT_EQ(vertical ? items[i]->size().x : items[i]->size().y, 80.0f) << "fills across";
            }
            // The minimum ignores alignment, expansion and the current size: 50 + 100 + 30 + 2 *
            // 10 = 200 along the box, and the largest child minimum, 20, across it.
            EXPECT_EQ(box->minimum_size(), vertical ? Vec2(20, 200) : Vec2(200, 20));
        }
    }
}

TEST(BoxContainer, AnExpanderWithALargeMinimumKeepsItAndTheOthersShareTheRest) {
    SceneTree tree;
    auto* box = tree.root()->make_child<HBoxContainer>();
    box->set_separation(0);
    box->set_size({300, 50});
    // An even split of 300 would give 150 each, less than this child's minimum of 250. It keeps
    // 250, and the other expander gets the remaining 50.
    Control* big = add_item(box, {250, 10}, SIZE_EXPAND_FILL);
    Control* small = add_item(box, {0, 10}, SIZE_EXPAND_FILL);
    tree.step();
    EXPECT_FLOAT_EQ(big->size().x, 250);
    EXPECT_FLOAT_EQ(small->position().x, 250);
    EXPECT_FLOAT_EQ(small->size().x, 50);
}

TEST(BoxContainer, HiddenChildrenTakeNoRoomAndTheBoxGrowsToItsMinimum) {
    SceneTree tree;
    auto* box = tree.root()->make_child<HBoxContainer>();
    // No size is set on this box, so its final size comes from its minimum. Width is 40 + 5 + 60 =
    // 105: the hidden child adds neither its 1000 nor a second separation. Height is the taller
    // visible child, 30.
    box->set_separation(5);
    Control* a = add_item(box, {40, 30});
    Control* hidden = add_item(box, {1000, 1000});
    hidden->hide();
    Control* b = add_item(box, {60, 10}, SIZE_FILL, SIZE_SHRINK_END);
    tree.step();
    EXPECT_EQ(box->size(), Vec2(105, 30));
    // Shrinking to the end keeps the height of 10 and puts the child at the bottom of the 30-high
    // row, at y = 30 - 10 = 20.
    EXPECT_EQ(b->position(), Vec2(45, 20));
    EXPECT_EQ(b->size(), Vec2(60, 10));
    EXPECT_EQ(a->size(), Vec2(40, 30));
}

TEST(GridContainer, ColumnsRowsAndSeparations) {
    SceneTree tree;
    auto* grid = tree.root()->make_child<GridContainer>();
    // Setting by name must succeed before the numbers below mean anything, hence ASSERT. The
    // separations use both the plain name and the theme_override_constants/ form.
    ASSERT_TRUE(grid->set_property("columns", 3));
    ASSERT_TRUE(grid->set_property("h_separation", 5));
    ASSERT_TRUE(grid->set_property("theme_override_constants/v_separation", 6));
    std::vector<Control*> items;
    for (int i = 0; i < 7; ++i) items.push_back(add_item(grid, {40, 20}));
    // One larger child widens its whole column and heightens its whole row, so the neighbours'
    // cells change too.
    items[4]->set_custom_minimum_size({70, 30});  // row 1, column 1
    tree.step();
    // Columns 40, 70, 40; rows 20, 30, 20.
    EXPECT_EQ(grid->minimum_size(), Vec2(40 + 70 + 40 + 10, 20 + 30 + 20 + 12));
    // Children fill row by row, leaving the seventh alone in the third row. Columns start at 0, 40
    // + 5 = 45 and 45 + 70 + 5 = 120; rows at 0, 20 + 6 = 26 and 26 + 30 + 6 = 62.
    const Vec2 expect[] = {{0, 0}, {45, 0}, {120, 0}, {0, 26}, {45, 26}, {120, 26}, {0, 62}};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(items[static_cast<size_t>(i)]->position(), expect[i]) << i;
    EXPECT_EQ(items[1]->size(), Vec2(70, 20)) << "fills its cell";
    EXPECT_EQ(grid->get_property("columns"), Variant(3));
}

TEST(GridContainer, ExpandingColumnsShareTheSpareWidth) {
    SceneTree tree;
    auto* grid = tree.root()->make_child<GridContainer>();
    grid->set_columns(2);
    grid->set_separation(0, 0);
    grid->set_size({300, 40});
    Control* fixed = add_item(grid, {100, 20});
    // One expanding child makes its column expand. The minimums take 100 + 50 of the 300, and the
    // spare 150 all goes to this column, giving 200.
    Control* wide = add_item(grid, {50, 20}, SIZE_EXPAND_FILL);
    tree.step();
    EXPECT_FLOAT_EQ(fixed->size().x, 100);
    EXPECT_FLOAT_EQ(wide->position().x, 100);
    EXPECT_FLOAT_EQ(wide->size().x, 200);
}

TEST(MarginAndCenterContainers, PlaceTheirChildren) {
    SceneTree tree;
    auto* margin = tree.root()->make_child<MarginContainer>();
    ASSERT_TRUE(margin->set_property("margin_left", 10));
    ASSERT_TRUE(margin->set_property("theme_override_constants/margin_top", 20));
    ASSERT_TRUE(margin->set_property("margin_right", 30));
    ASSERT_TRUE(margin->set_property("margin_bottom", 40));
    margin->set_size({200, 200});
    Control* inner = add_item(margin, {50, 50});
    auto* center = tree.root()->make_child<CenterContainer>();
    center->set_size({200, 100});
    Control* centred = add_item(center, {50, 20});
    tree.step();
    EXPECT_EQ(inner->position(), Vec2(10, 20));
    // The child fills what the margins leave: 200 - 10 - 30 = 160 wide and 200 - 20 - 40 = 140
    // high. The minimum checked next adds the same margins to the child's 50 x 50.
    EXPECT_EQ(inner->size(), Vec2(160, 140));
    EXPECT_EQ(margin->minimum_size(), Vec2(90, 110));
    // Half the leftover goes on each side: (200 - 50) / 2 = 75 and (100 - 20) / 2 = 40. The child
    // stays at its minimum size despite its fill flags.
    EXPECT_EQ(centred->position(), Vec2(75, 40));
    EXPECT_EQ(centred->size(), Vec2(50, 20));
}

TEST(Containers, NestedMinimumSizesAddUp) {
    SceneTree tree;
    auto* margin = tree.root()->make_child<MarginContainer>();
    margin->set_margins(5, 5, 5, 5);
    auto* row = margin->make_child<HBoxContainer>();
    row->set_separation(10);
    for (int i = 0; i < 4; ++i) add_item(row, {100, 150});
    tree.step();
    // Minimums add up from the inside out: 4 * 100 + 3 * 10 = 430 for the row, then 5 on each side
    // makes the margin container 440 x 160, which it grows to as no size was set.
    EXPECT_EQ(row->minimum_size(), Vec2(430, 150));
    EXPECT_EQ(margin->size(), Vec2(440, 160));
    EXPECT_EQ(row->position(), Vec2(5, 5));
    EXPECT_EQ(margin->mouse_filter(), MouseFilter::PASS);
}

}  // namespace
}  // namespace eng

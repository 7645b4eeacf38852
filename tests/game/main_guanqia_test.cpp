// The level button: three-digit index, the state texts as paired, and the press event.
#include <gtest/gtest.h>

#include "app/register_classes.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/scene_tree.h"
#include "engine/ui_test_util.h"
#include "front/guanqia.h"

namespace {

// Goes through the layout instead of a constructor, so the tests see the labels that the layout
// supplies. Callers assert on the result before they use it.
std::unique_ptr<Guanqia> make_button() {
    register_classes();
    return eng::instantiate_layout_as<Guanqia>("Scenes/ui/guanqia");
}

std::string label(const Guanqia& g, const char* name) {
    auto* l = eng::find_by_name_as<eng::Label>(g, name);
    return l ? l->text() : "<none>";
}

}  // namespace

TEST(GuanqiaTest, IndexTextHasThreeDigitsBelowAThousand) {
    // The expected texts fit a prefix chosen by the size of the number: below 10 gets "00", below
    // 100 gets "0", and anything larger is left whole. So 42 gives "042" and 1234 stays "1234". -3
    // is also below 10, so "00" goes in front of "-3".
    for (auto [index, text] : {std::pair{0, "000"},
                               {7, "007"},
                               {9, "009"},
                               {10, "010"},
                               {42, "042"},
                               {99, "099"},
                               {100, "100"},
                               {123, "123"},
                               {1234, "1234"},
                               {-3, "00-3"}})
        EXPECT_EQ(Guanqia::index_text(index), text) << index;
}

TEST(GuanqiaTest, StatesShowTheirTextsAsPaired) {
    EXPECT_STREQ(Guanqia::state_text(GuanqiaState::UNLOCKED), "未解锁");
    EXPECT_STREQ(Guanqia::state_text(GuanqiaState::LOCKED), "已解锁");
    EXPECT_STREQ(Guanqia::state_text(GuanqiaState::COMPLETED), "已通关");
    // The numbers are part of the contract, because the state can also arrive as a plain integer
    // when the method is called by name.
    EXPECT_EQ(static_cast<int>(GuanqiaState::UNLOCKED), 0);
    EXPECT_EQ(static_cast<int>(GuanqiaState::LOCKED), 1);
    EXPECT_EQ(static_cast<int>(GuanqiaState::COMPLETED), 2);
}

TEST(GuanqiaTest, InitWritesBothUpdateOnlyTheState) {
    eng::test::DataRootScope data;
    auto g = make_button();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->guanqia_index, 0);
    EXPECT_EQ(g->guanqia_state, GuanqiaState::UNLOCKED);
    g->init_guanqia(7, GuanqiaState::LOCKED);
    EXPECT_EQ(label(*g, "IDLabel"), "007");
    EXPECT_EQ(label(*g, "StateLabel"), "已解锁");
    // Only the state is written: a label changed by hand stays.
    eng::find_by_name_as<eng::Label>(*g, "IDLabel")->set_text("hand");
    g->update_guanqia_state(GuanqiaState::COMPLETED);
    EXPECT_EQ(g->guanqia_state, GuanqiaState::COMPLETED);
    EXPECT_EQ(label(*g, "StateLabel"), "已通关");
    EXPECT_EQ(label(*g, "IDLabel"), "hand");
    EXPECT_EQ(g->guanqia_index, 7);
    // By name, as a layout or a script calls it; an unknown state shows as not unlocked.
    g->call_method("update_guanqia_state", {5});
    EXPECT_EQ(g->guanqia_state, GuanqiaState::UNLOCKED);
}

TEST(GuanqiaTest, EveryPressRaisesItsIndexWhateverTheState) {
    eng::test::DataRootScope data;
    eng::SceneTree tree;
    auto made = make_button();
    ASSERT_NE(made, nullptr);
    // The tree takes ownership through the move, so only this raw pointer is left for the rest of
    // the test.
    Guanqia* g = static_cast<Guanqia*>(tree.root()->add_child(std::move(made)));
    g->set_position({100, 100});
    tree.step();
    std::vector<int> pressed;
    // Declared after the vector, so it is destroyed first, and the connection tied to it ends
    // before the captured vector goes.
    eng::Lifetime life;
    g->guanqia_clicked.connect(life, [&](int index) { pressed.push_back(index); });
    for (GuanqiaState state : {GuanqiaState::UNLOCKED, GuanqiaState::LOCKED, GuanqiaState::COMPLETED}) {
        g->init_guanqia(42, state);
        eng::test::click(tree, g->global_center());
        tree.step();
    }
    // Three equal entries show both that no state swallows a press and that one press raises one
    // event.
    EXPECT_EQ(pressed, (std::vector<int>{42, 42, 42}));
}

// Keys on a panel over the board: which button takes the focus (the layout's marked one, else the
// first; never a hidden or disabled one), the first key only showing it, Tab round the buttons,
// a press, the fallback when the focused button goes away, and a one-button panel.
#include "play/panel_keys.h"

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/scene_tree.h"
#include "widgets/focus_frame.h"

namespace {

struct PanelFixture {
    // A row of four buttons, 200 wide, left to right.
    PanelFixture() {
        panel = tree.root()->make_child<eng::Control>("Panel");
        for (int k = 0; k < 4; ++k) {
            auto* b = panel->make_child<eng::Button>("B" + std::to_string(k));
            b->set_position({k * 250.0f, 0.0f});
            b->set_size({200.0f, 100.0f});
            b->pressed.connect(tree.root()->lifetime(), [this, k] { pressed.push_back(k); });
            buttons.push_back(b);
        }
        frame = tree.root()->make_child<FocusFrame>();
        frame->hide();
    }
    bool frame_shown() const { return frame->is_visible_in_tree(); }

    eng::SceneTree tree;
    eng::Control* panel = nullptr;
    std::vector<eng::Button*> buttons;
    FocusFrame* frame = nullptr;
    std::vector<int> pressed;
};

TEST(PanelKeys, FocusStartsOnTheMarkedButtonElseTheFirstThatCanBePressed) {
    struct Case {
        const char* what;
        int hidden;    // -1: none
        int disabled;  // -1: none
        int marked;    // -1: none
        int expected;
    };
    for (const Case& c :
         {Case{"first", -1, -1, -1, 0}, Case{"marked", -1, -1, 2, 2}, Case{"first hidden", 0, -1, -1, 1},
          Case{"first disabled", -1, 0, -1, 1}, Case{"marked but disabled", -1, 2, 2, 0}}) {
        PanelFixture f;
        if (c.hidden >= 0) f.buttons[static_cast<size_t>(c.hidden)]->hide();
        if (c.disabled >= 0) f.buttons[static_cast<size_t>(c.disabled)]->set_disabled(true);
        if (c.marked >= 0) f.buttons[static_cast<size_t>(c.marked)]->meta["key_default"] = true;
        PanelKeys keys(f.frame);
        EXPECT_EQ(keys.focused(*f.panel), f.buttons[static_cast<size_t>(c.expected)]) << c.what;
    }
}

TEST(PanelKeys, FirstKeyOnlyShowsThenTabArrowsAndEnterAct) {
    PanelFixture f;
    PanelKeys keys(f.frame);
    EXPECT_TRUE(keys.handle_key(*f.panel, "Return", false));
    EXPECT_TRUE(f.frame_shown());
    EXPECT_TRUE(f.pressed.empty());                       // shown, not pressed
    EXPECT_TRUE(keys.handle_key(*f.panel, "Tab", true));  // backwards from the first: the last
    EXPECT_EQ(keys.focused(*f.panel), f.buttons[3]);
    keys.handle_key(*f.panel, "Tab", false);
    EXPECT_EQ(keys.focused(*f.panel), f.buttons[0]);
    keys.handle_key(*f.panel, "Right", false);
    keys.handle_key(*f.panel, "Right", false);
    EXPECT_EQ(keys.focused(*f.panel), f.buttons[2]);
    keys.handle_key(*f.panel, "Space", false);
    EXPECT_EQ(f.pressed, std::vector<int>{2});
    EXPECT_FALSE(keys.handle_key(*f.panel, "A", false));  // not a panel key

    // The focused button goes away: back to the first, and the frame follows.
    f.buttons[2]->hide();
    keys.place(f.panel);
    EXPECT_EQ(keys.focused(*f.panel), f.buttons[0]);
    EXPECT_TRUE(f.frame_shown());
    // A tap puts it away; the next key only shows it again.
    keys.hide_focus();
    keys.place(f.panel);
    EXPECT_FALSE(f.frame_shown());
    keys.handle_key(*f.panel, "Return", false);
    EXPECT_EQ(f.pressed, std::vector<int>{2});
    // No panel: no frame.
    keys.place(nullptr);
    EXPECT_FALSE(f.frame_shown());
}

TEST(PanelKeys, OneButtonIsPressedAtOnceWithoutAFrame) {
    PanelFixture f;
    for (int k = 1; k < 4; ++k) f.buttons[static_cast<size_t>(k)]->hide();
    PanelKeys keys(f.frame);
    keys.handle_key(*f.panel, "Right", false);  // nothing to move to, nothing pressed
    keys.handle_key(*f.panel, "Space", false);
    keys.handle_key(*f.panel, "Keypad Enter", false);
    EXPECT_EQ(f.pressed, (std::vector<int>{0, 0}));
    EXPECT_FALSE(f.frame_shown());
}

}  // namespace

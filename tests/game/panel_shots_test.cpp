// Screenshots of the panels for looking at, not for asserting pixels. They run only when
// CASENOTES_SHOT_DIR names a folder: CASENOTES_SHOT_DIR=/tmp/shots ./build/test/tests/game_tests
// --gtest_filter='PanelShots*'
#include <cstdlib>

#include "briefing/duibai_node.h"
#include "briefing/previously_on_node.h"
#include "briefing/zhengju_node.h"
#include "engine/button.h"
#include "engine/texture_rect.h"
#include "panel_test_support.h"
#include "play/lose.h"
#include "play/win.h"
#include "services/tips_manager.h"

namespace {

// getenv returns null for an unset variable, and a std::string must not be built from null, so
// that case gets its own value.
std::string shot_dir() {
    const char* dir = std::getenv("CASENOTES_SHOT_DIR");
    return dir ? dir : "";
}

class PanelShots : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp keeps the test body from running at all, so a skipped test builds no
        // app.
        if (shot_dir().empty()) GTEST_SKIP() << "set CASENOTES_SHOT_DIR to take screenshots";
    }
    // The game table behind the panels, so they are seen as the player sees them.
    void backdrop(panel_test::PanelApp& a) {
        // Each test calls this before adding its panel, so the backdrop is created under the scene
        // first.
        auto* bg = a.scene().make_child<eng::TextureRect>("Backdrop");
        bg->set_full_rect();
        bg->set_texture_path("Textures/Images/bg/bg_game.png");
        bg->set_stretch_mode(eng::StretchMode::KEEP_ASPECT_COVERED);
    }
    void shoot(panel_test::PanelApp& a, const std::string& name) {
        // EXPECT rather than ASSERT: a picture that cannot be saved fails the test, but the later
        // ones are still tried.
        EXPECT_TRUE(a.app().screenshot(shot_dir() + "/" + name + ".png"));
    }
    // Plays the panel's show animation for the given time, then takes the picture.
    template <class Panel>
    void show_and_shoot(panel_test::PanelApp& a, Panel& panel, double seconds, const std::string& name) {
        // Panel can be any type with a show_node() method. The wait must come between showing and
        // shooting, or the picture would catch the animation at its start.
        panel.show_node();
        a.wait(seconds);
        shoot(a, name);
    }
};

TEST_F(PanelShots, Win) {
    panel_test::PanelApp a(4);
    backdrop(a);
    a.level().set_current_star_level(10);
    // Set once, before the first show; between the two pictures the test changes only the star
    // level, from 10 to 5, and shows the same panel again.
    a.level().set_is_show_new_star_level(true);
    auto* win = a.add<Win>("Scenes/ui/win");
    a.frames(1);
    show_and_shoot(a, *win, 0.5, "win_promotion");
    a.level().set_current_star_level(5);
    show_and_shoot(a, *win, 0.5, "win_new_star");
}

TEST_F(PanelShots, Lose) {
    panel_test::PanelApp a(2);
    backdrop(a);
    a.level().set_current_star_level(3);
    a.level().set_current_title_level(2);
    auto* lose = a.add<Lose>("Scenes/ui/lose");
    a.frames(1);
    show_and_shoot(a, *lose, 0.5, "lose_stars");
    a.level().set_current_star_level(0);
    show_and_shoot(a, *lose, 0.5, "lose_no_star");
}

TEST_F(PanelShots, PreviouslyOn) {
    panel_test::PanelApp a(3);
    backdrop(a);
    auto* panel = a.add<PreviouslyOnNode>("Scenes/ui/previously_on");
    a.frames(1);
    // The text belongs to level index 3, chosen in the constructor above, and is handed over
    // before the panel is shown.
    panel->set_previously_on_text(a.level().get_current_level_previously_on());
    show_and_shoot(a, *panel, 0.6, "previously_on");
}

TEST_F(PanelShots, Dialogue) {
    panel_test::PanelApp a(1);
    backdrop(a);
    auto* box = a.add<DuibaiNode>("Scenes/ui/duibai");
    a.frames(1);
    show_and_shoot(a, *box, 0.3, "duibai_line0");
    a.click(*box->button());
    a.wait(0.3);
    // Plain shoot here: the panel is already up, and the click alone should make the difference
    // from the first picture.
    shoot(a, "duibai_line1");
}

TEST_F(PanelShots, EvidenceAndToast) {
    panel_test::PanelApp a(6);
    backdrop(a);
    auto* browser = a.add<ZhengjuNode>("Scenes/ui/zhengju");
    browser->set_position({1100, 100});
    a.frames(1);
    browser->init_zhengju_text_list();
    a.frames(2);
    a.services().tips->show_tips("请填充完整推理！！！");
    a.wait(0.4);
    shoot(a, "zhengju_page0");
    // Starts at 1 because page 0 is already taken. With three pages this clicks twice and saves
    // page1 and page2; with one page it does nothing.
    for (int page = 1; page < browser->zhengju_num; ++page) {
        a.click(*browser->r_button);
        a.wait(0.2);
        shoot(a, "zhengju_page" + std::to_string(page));
    }
}

}  // namespace

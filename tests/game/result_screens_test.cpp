// The result screens and the rank pieces: star rows, title promotion, the rank message, the
// lose screen's two retries (off Android the retry without deduction is granted at once), the
// last case's closing toasts, the difficulty badge, and both screens centred in any window shape.
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "front/tips.h"
#include "panel_test_support.h"
#include "play/lose.h"
#include "play/win.h"
#include "services/sound_manager.h"
#include "services/tips_manager.h"
#include "widgets/chenghao.h"
#include "widgets/nandu.h"
#include "widgets/xing.h"

namespace {

using Kinds = std::vector<int>;

// The three arguments of create_xing are the held, lost and earned counts, shown as kinds 1, 2 and
// 3. So (2, 1, 1) gives 1, 1, 2, 3.
TEST(XingTest, RowReadsHeldThenLostThenEarnedAndIsRebuiltEachTime) {
    panel_test::PanelApp a;
    Xing* row = a.add<Xing>("Scenes/ui/xing");
    a.frames(1);
    // The three stars of the layout serve as templates and stay hidden themselves.
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(row->find(eng::numbered_name("Xing_%d", k))->is_visible());
    row->create_xing(2, 1, 1);
    EXPECT_EQ(row->star_kinds(), Kinds({1, 1, 2, 3}));
    // A negative count adds no stars, and nothing of the previous row is left: only the earned
    // star remains.
    row->create_xing(0, -3, 1);
    EXPECT_EQ(row->star_kinds(), Kinds({3}));
    row->create_xing(0, 0, 0);
    EXPECT_TRUE(row->star_kinds().empty());
    EXPECT_EQ(row->child_count(), 3);  // the templates only
}

TEST(ChenghaoTest, TitlePictureFollowsTheLevel) {
    // The path function does not limit the level, so 12 gives a name beyond the last picture. The
    // limit is applied in set_title_image, as the calls with 40 and -5 show.
    EXPECT_EQ(Chenghao::title_image_path(0), "Textures/Images/ZTCH_0.png");
    EXPECT_EQ(Chenghao::title_image_path(12), "Textures/Images/ZTCH_12.png");
    panel_test::PanelApp a;
    auto* badge = a.scene().make_child<Chenghao>();
    badge->set_title_image(3);
    EXPECT_EQ(badge->texture_path(), "Textures/Images/ZTCH_3.png");
    EXPECT_NE(badge->texture(), nullptr);
    // Beyond the last picture (the level has no upper bound): the last one, with a warning.
    eng::LogCapture log;
    badge->set_title_image(40);
    EXPECT_EQ(badge->texture_path(), "Textures/Images/ZTCH_9.png");
    EXPECT_NE(badge->texture(), nullptr);
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "称号等级 40 没有图片"));
    badge->set_title_image(-5);
    EXPECT_EQ(badge->texture_path(), "Textures/Images/ZTCH_0.png");
}

// Goes through the four levels and then two invalid ones. The loop ends on level 3, so its text
// and colour are what the invalid calls must leave in place.
TEST(NanduTest, EachDifficultyHasItsTextAndColourAndOthersChangeNothing) {
    panel_test::PanelApp a;
    Nandu* badge = a.add<Nandu>("Scenes/ui/nandu");
    eng::Label* label = badge->label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "简单");  // level 0 once set up
    struct Case {
        int level;
        const char* text;
        eng::Color color;
    };
    for (const Case& c : {Case{0, "简单", {0.349f, 1.0f, 0.549f}}, Case{1, "中等", {0.35f, 0.65f, 1.0f}},
                          Case{2, "困难", {1.0f, 0.6f, 0.2f}}, Case{3, "极困难", {1.0f, 0.3f, 0.3f}}}) {
        badge->set_nandu(c.level);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->font_color(), c.color);
    }
    eng::LogCapture log;
    // One step beyond each end of the valid range 0 to 3; each value gets its own warning.
    badge->set_nandu(4);
    badge->set_nandu(-1);
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "无效难度等级: 4"));
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "无效难度等级: -1"));
    EXPECT_EQ(label->text(), "极困难");
    EXPECT_EQ(label->font_color(), eng::Color(1.0f, 0.3f, 0.3f));
}

// A win screen on case 4 with a counter for each way out. The tests press the real buttons and
// read the counters.
class WinTest : public ::testing::Test {
protected:
    // Case 4 also fixes the picture path, which contains the case number.
    WinTest() : a(4) {
        win = a.add<Win>("Scenes/ui/win");
        a.frames(1);
        win->next_level_signal.connect(a.scene().lifetime(), [this] { ++next; });
        win->home_signal.connect(a.scene().lifetime(), [this] { ++home; });
    }
    // Constructed before the constructor body runs, where the screen is added to its scene; the
    // screen pointer below refers to a node in that scene.
    panel_test::PanelApp a;
    Win* win = nullptr;
    int next = 0;
    int home = 0;
};

TEST_F(WinTest, StartsHiddenAndShowsTheCasesSolution) {
    EXPECT_FALSE(win->is_visible());
    // Below ten stars, so this showing exchanges nothing for a title.
    a.level().set_current_star_level(1);
    win->show_node();
    EXPECT_TRUE(win->is_visible());
    EXPECT_EQ(win->yiyan_text->text(), a.level().get_current_level_yiyan_tips());
    EXPECT_EQ(win->win_image->texture_path(), "Textures/level/4/win_juese.png");
    ASSERT_NE(win->container_node, nullptr);
    // The expected count is read from the case data instead of being written out, so the test
    // holds when that list changes.
    EXPECT_EQ(win->container_node->child_count(),
              static_cast<int>(a.level().get_current_level_zhengxiong_list().size()));
    win->show_node();  // rebuilt, not appended
    EXPECT_EQ(win->container_node->child_count(),
              static_cast<int>(a.level().get_current_level_zhengxiong_list().size()));
    // One play of each sound for each of the two showings, even though the screen was not hidden
    // in between.
    EXPECT_EQ(a.services().sound->get_sfx_play_count("UITielian"), 2);
    EXPECT_EQ(a.services().sound->get_sfx_play_count("UIWin"), 2);
}

// The verdict has already raised the star level on a first solve; the screen exchanges ten stars.
TEST_F(WinTest, RankDisplayAndTitlePromotion) {
    // The first two fields and a title level of 2 go in; the others are what the screen shows and
    // what it leaves in the level data.
    struct Case {
        int stars;
        bool new_star;
        Kinds row;
        const char* message;
        bool mark;
        int stars_after;
        int title_after;
    };
    // Ten stars become one title: 10 leaves 0 and title 3, and 25 leaves 15 with a single
    // promotion, not two. Four stars with a new one show three held and one earned, as the 4
    // already includes it; without a new one all four are held.
    const Case cases[] = {
        {10, true, {}, "侦探等级提升", true, 0, 3},
        {4, true, {1, 1, 1, 3}, "侦探等级提升", true, 4, 2},
        {4, false, {1, 1, 1, 1}, "侦探等级暂无变化", false, 4, 2},
        {25, false, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "侦探等级暂无变化", false, 15, 3},
    };
    for (const Case& c : cases) {
        // All three values are set again for each row, because showing the screen changes the
        // stars and the title.
        a.level().set_current_star_level(c.stars);
        a.level().set_current_title_level(2);
        a.level().set_is_show_new_star_level(c.new_star);
        eng::LogCapture log;
        win->show_node();
        SCOPED_TRACE(c.stars);
        EXPECT_EQ(win->xing_node->star_kinds(), c.row);
        EXPECT_EQ(win->xing_text->text(), c.message);
        EXPECT_EQ(win->xing_upgrade_flag->is_visible(), c.mark);
        EXPECT_EQ(a.level().get_current_star_level(), c.stars_after);
        EXPECT_EQ(a.level().get_current_title_level(), c.title_after);
        // Every row starts at title 2, so ending at 3 means a promotion. The badge and both log
        // lines depend on that alone, not on the new star.
        const bool promoted = c.title_after == 3;
        EXPECT_EQ(win->chenghao->is_visible(), promoted);
        EXPECT_EQ(log.contains("当前称号等级: 3"), promoted);
        if (promoted) {
            EXPECT_EQ(win->chenghao->texture_path(), "Textures/Images/ZTCH_3.png");
            EXPECT_TRUE(log.contains("当前星级: " + std::to_string(c.stars_after)));
        }
        // Lets the show animation end before the next row shows the same screen again.
        a.wait(0.4);
    }
}

TEST_F(WinTest, NextCaseAndHomeRaiseTheirEventsOncePerShowing) {
    win->show_node();
    a.wait(0.4);
    a.click(*win->next_level_button);
    // The counter is read after both presses, so a second one that got through would make it 2.
    a.click(*win->next_level_button);  // a second press while the screen goes away
    EXPECT_EQ(next, 1);
    // A new showing accepts a press again; the last check makes sure that going home did not also
    // raise the next-case event.
    win->show_node();
    a.wait(0.4);
    a.click(*win->home_button);
    EXPECT_EQ(home, 1);
    EXPECT_EQ(next, 1);
}

TEST_F(WinTest, NextCaseAfterTheLastCaseShowsBothToastsAndGoesHomeTwoSecondsLater) {
    // With the index at its maximum there is no next case, so the button takes the closing path
    // instead of raising next_level_signal.
    a.level().set_current_level_index(a.level().get_max_level_index());
    win->show_node();
    a.wait(0.4);
    a.click(*win->next_level_button);
    std::vector<std::string> texts;
    // The toasts are children of the tips service. The cast passes over other children, and the
    // vector keeps their order, so the order of the two texts is checked too.
    for (const auto& c : a.services().tips->children())
        if (auto* t = dynamic_cast<Tips*>(c.get())) texts.push_back(t->tips_text());
    EXPECT_EQ(texts, std::vector<std::string>({"已通关", "后续关卡，敬请期待！"}));
    // Both ways out disappear while the toasts show, so the delayed return home cannot be joined
    // by another press.
    EXPECT_FALSE(win->next_level_button->is_visible());
    EXPECT_FALSE(win->home_button->is_visible());
    // The waits bracket the two seconds: nothing after 1.9, home by 2.05.
    a.wait(1.9);
    EXPECT_EQ(home, 0);
    a.wait(0.15);
    EXPECT_EQ(home, 1);
    EXPECT_EQ(next, 0);
}

// The closing toasts rise to the middle of the window; the closing note stays readable beside
// them all their life, in a wide window as in a plain one.
TEST_F(WinTest, ClosingToastsNeverCoverTheClosingNote) {
    a.level().set_current_level_index(a.level().get_max_level_index());
    // The second window is 480 wider than the 1920 design, half of it on each side, which is why
    // its visible area begins at x = -240.
    for (const eng::Rect2& visible : {eng::Rect2(0, 0, 1920, 1080), eng::Rect2(-240, 0, 2400, 1080)}) {
        a.tree().set_visible_rect(visible);
        win->show_node();
        a.wait(0.4);
        a.click(*win->next_level_button);
        // Samples the toasts at 0.05, 0.25, 0.85 and 1.25 seconds after the press, on their way up
        // and later in their life.
        for (double step : {0.05, 0.2, 0.6, 0.4}) {
            a.wait(step);
            for (const char* name : {"ClosingTitle", "ClosingText"}) {
                const auto* text = eng::find_by_name_as<eng::Control>(a.scene(), name);
                ASSERT_NE(text, nullptr) << name;
                for (const auto& c : a.services().tips->children()) {
                    const auto* toast = dynamic_cast<Tips*>(c.get());
                    if (!toast) continue;
                    // Two rectangles are apart as soon as the intersection has no extent on one
                    // axis, so a zero or negative width or height is enough.
                    const eng::Rect2 overlap = toast->global_rect().intersection(text->global_rect());
                    EXPECT_TRUE(overlap.size.x <= 0.0f || overlap.size.y <= 0.0f)
                        << toast->tips_text() << " over " << name << " in " << visible.size.x << "x"
                        << visible.size.y;
                }
            }
        }
        // Brings the time since the press to 2.75 seconds, past the two-second return home, so the
        // next window shape starts without a pending one.
        a.wait(1.5);  // the toasts are gone and the screen has gone home
        win->hide_node();
        a.wait(0.4);
    }
}

// Brackets the end of the hide animation: still visible after 0.1 seconds, gone after 0.25. The
// log line is looked for only after that.
TEST_F(WinTest, HideAnimationKeepsTheScreenUpUntilItEnds) {
    win->show_node();
    a.wait(0.4);
    eng::LogCapture log;
    win->hide_node();
    a.wait(0.1);
    EXPECT_TRUE(win->is_visible());
    a.wait(0.15);
    EXPECT_FALSE(win->is_visible());
    EXPECT_TRUE(log.contains("隐藏动画播放完毕"));
}

// Hosted on a full-window control (as a wide or tall window makes it), each panel sits in the
// middle of the window: the visible areas of 1920x1080, 20:9, 4:3 and 2.4:1 windows. The closing
// note is centred across and sits above the middle, where the closing toasts show.
TEST(ResultScreensTest, PanelsAreCentredInEveryWindowShape) {
    // Both screens are up at once in the same scene, so each window shape is checked for all three
    // panels without showing anything again.
    panel_test::PanelApp a(4);
    Win* win = a.add<Win>("Scenes/ui/win");
    Lose* lose = a.add<Lose>("Scenes/ui/lose");
    a.frames(1);
    a.level().set_current_star_level(1);
    win->show_node();
    lose->show_node();
    a.wait(0.5);
    // Each shape spreads evenly around the 1920 x 1080 design: 1440 high starts at -(1440 - 1080)
    // / 2 = -180, and 2592 wide at -336. The middle is therefore (960, 540) in all four.
    for (const eng::Rect2& visible : {eng::Rect2(0, 0, 1920, 1080), eng::Rect2(-240, 0, 2400, 1080),
                                      eng::Rect2(0, -180, 1920, 1440), eng::Rect2(-336, 0, 2592, 1080)}) {
        a.tree().set_visible_rect(visible);
        // The new visible area gets one frame to reach the layout before positions are read.
        a.frames(1);
        for (const char* name : {"WinNode", "ClosingPanel", "LoseNode"}) {
            const auto* panel = eng::find_by_name_as<eng::Control>(a.scene(), name);
            ASSERT_NE(panel, nullptr) << name;
            const eng::Vec2 centre = panel->global_center();
            EXPECT_NEAR(centre.x, visible.center().x, 0.5f)
                << name << " in " << visible.size.x << "x" << visible.size.y;
            // For the closing note it is the bottom edge that counts: comparing its centre would
            // let the lower half reach into the middle, where the toasts are.
            if (std::string_view(name) == "ClosingPanel")
                EXPECT_LT(panel->global_rect().end().y, visible.center().y)
                    << name << " in " << visible.size.x << "x" << visible.size.y;
            else
                EXPECT_NEAR(centre.y, visible.center().y, 0.5f)
                    << name << " in " << visible.size.x << "x" << visible.size.y;
        }
    }
}

// A lose screen on case 2, with one counter for the retry that keeps the star and one for the
// plain retry.
class LoseTest : public ::testing::Test {
protected:
    // The platform is a parameter so that a derived fixture can run the same setup as Android.
    explicit LoseTest(const std::string& platform = "Linux") : a(2, platform) {
        lose = a.add<Lose>("Scenes/ui/lose");
        a.frames(1);
        lose->ad_retry_signal.connect(a.scene().lifetime(), [this] { ++ad_retries; });
        lose->retry_signal.connect(a.scene().lifetime(), [this] { ++retries; });
    }
    panel_test::PanelApp a;
    Lose* lose = nullptr;
    int ad_retries = 0;
    int retries = 0;
};

TEST_F(LoseTest, ShowsTheStarARetryCostsOrTheLowestRank) {
    struct Case {
        int stars;
        Kinds row;
        const char* message;
        bool with_ad_retry;
        const char* retry_text;
    };
    // With 2 stars the row shows one held and one about to be lost, and the retry that keeps it is
    // offered. With 0 there is nothing to lose, so that offer, the downgrade mark and the word for
    // deduction all go.
    for (const Case& c : {Case{2, {1, 2}, "侦探等级降低", true, "扣除重试"},
                          Case{0, {}, "侦探等级已经降至最低", false, "重试"}}) {
        a.level().set_current_star_level(c.stars);
        a.level().set_current_title_level(1);
        lose->show_node();
        SCOPED_TRACE(c.stars);
        EXPECT_TRUE(lose->is_visible());
        EXPECT_EQ(lose->xing_node->star_kinds(), c.row);
        EXPECT_EQ(lose->xing_text->text(), c.message);
        EXPECT_EQ(lose->ad_retry_button->is_visible(), c.with_ad_retry);
        EXPECT_EQ(lose->xing_downgrade_flag->is_visible(), c.with_ad_retry);
        EXPECT_EQ(lose->retry_button->text(), c.retry_text);
        EXPECT_EQ(lose->chenghao->texture_path(), "Textures/Images/ZTCH_1.png");
        EXPECT_EQ(a.level().get_current_star_level(), c.stars);  // showing takes nothing
    }
    // One play for each of the two showings.
    EXPECT_EQ(a.services().sound->get_sfx_play_count("UILose"), 2);
}

// Off Android no advertisement stands between the press and the reward; only the signal is put
// off, so the test steps through single frames.
TEST_F(LoseTest, RetryWithoutDeductionOffAndroidIsGrantedAtOnceTwoFramesLater) {
    a.level().set_current_star_level(3);
    lose->show_node();
    a.wait(0.4);
    eng::LogCapture log;
    a.click(*lose->ad_retry_button);
    EXPECT_TRUE(log.contains("广告重试按钮点击事件"));
    EXPECT_TRUE(log.contains("广告重试完成"));
    // The log already reports completion, yet the signal has not been raised: it comes on the
    // second frame after the press, not on the first.
    EXPECT_EQ(ad_retries, 0);
    a.frames(1);
    EXPECT_EQ(ad_retries, 0);
    a.frames(1);
    EXPECT_EQ(ad_retries, 1);
    a.click(*lose->retry_button);  // the retry is already chosen
    // Both buttons are tried, since either could start a second restart; the three frames
    // afterwards exceed the two-frame delay of a granted retry.
    a.click(*lose->ad_retry_button);
    a.frames(3);
    EXPECT_EQ(ad_retries, 1);
    EXPECT_EQ(retries, 0);
    EXPECT_EQ(a.level().get_current_star_level(), 3);
}

// Either kind of retry uses up the showing, so a reward arriving after the plain retry is dropped.
// Only show_node() makes the screen accept a choice again.
TEST_F(LoseTest, RetryRaisesItsEventOncePerShowing) {
    lose->show_node();
    a.wait(0.4);
    eng::LogCapture log;
    a.click(*lose->retry_button);
    a.click(*lose->retry_button);
    EXPECT_EQ(retries, 1);
    // Each press is logged even when it is ignored, so two log lines stand against a single event.
    EXPECT_EQ(log.count("重试按钮点击事件"), 2);
    lose->lose_ad_retry_finished();  // a late reward does not restart a second time
    a.frames(3);
    EXPECT_EQ(ad_retries, 0);
    lose->show_node();
    // Pressed without waiting for the show animation: the button works from the moment the screen
    // is shown.
    a.click(*lose->retry_button);
    EXPECT_EQ(retries, 2);
}

// The same screen and counters as LoseTest, with only the platform changed.
class AndroidLoseTest : public LoseTest {
protected:
    AndroidLoseTest() : LoseTest("Android") {}
};

TEST_F(AndroidLoseTest, RetryWithoutDeductionWaitsForTheReward) {
    a.level().set_current_star_level(1);
    lose->show_node();
    a.wait(0.4);
    a.click(*lose->ad_retry_button);
    // One frame more than a granted retry needs, so a count of zero means that the screen is
    // waiting for the reward and not merely late.
    a.frames(3);
    EXPECT_EQ(ad_retries, 0);
    EXPECT_TRUE(lose->is_visible());
    lose->lose_ad_retry_finished();  // the controller, on ad_reward_verify("免扣除重试")
    // Once the reward is reported, the signal follows after the same two frames as off Android.
    a.frames(2);
    EXPECT_EQ(ad_retries, 1);
}

}  // namespace

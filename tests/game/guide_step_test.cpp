#include <gtest/gtest.h>

#include "guide_test_support.h"

using eng::Vec2;
using guide_test::GuideApp;

namespace {

constexpr int FRAMES_PER_TICK = 48;   // 0.8 s at 60 frames a second
constexpr int ANIMATION_FRAMES = 30;  // 0.5 s

int visible_images(const GuideStep& pages) {
    int n = 0;
    for (const eng::Control* image : pages.image_list) n += image->is_visible() ? 1 : 0;
    return n;
}

// Steps the app to an absolute frame count since the pages were shown.
struct Clock {
    GuideApp& app;
    int now = 0;
    void to(int frame) {
        app.frames(frame - now);
        now = frame;
    }
};

}  // namespace

TEST(GuideStepTest, PicturesComeInOnePerIntervalAndPressesCloseOnlyAfterTheLastTick) {
    GuideApp a;
    GuideStep& pages = a.pages();
    ASSERT_EQ(pages.image_list.size(), 4u);
    ASSERT_EQ(pages.image_position_list.size(), 4u);
    EXPECT_FALSE(pages.is_visible());
    a.guide().show_guide_step();
    EXPECT_TRUE(pages.is_visible());
    EXPECT_TRUE(pages.is_timer_running());
    Clock clock{a};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const size_t i = static_cast<size_t>(k - 1);
        clock.to(k * FRAMES_PER_TICK - 1);  // just before tick k
        EXPECT_EQ(visible_images(pages), k - 1);
        a.press_at({960, 540});         // too early: nothing happens
        clock.to(k * FRAMES_PER_TICK);  // picture k starts at k x 0.8 s
        EXPECT_EQ(visible_images(pages), k);
        eng::Control* image = pages.image_list[i];
        const Vec2 rest = pages.image_position_list[i];
        // It starts 100 px below its place, transparent, and slides up while fading in.
        EXPECT_LT(image->modulate().a, 0.1f);
        EXPECT_NEAR(image->position().y, rest.y + 100.0f, 8.0f);
        EXPECT_FLOAT_EQ(image->position().x, rest.x);
        EXPECT_TRUE(pages.is_image_animating(k - 1));
        clock.to(k * FRAMES_PER_TICK + ANIMATION_FRAMES / 2);
        EXPECT_GT(image->modulate().a, 0.5f);  // eased out: more than half way at half time
        EXPECT_LT(image->position().y, rest.y + 50.0f);
        clock.to(k * FRAMES_PER_TICK + ANIMATION_FRAMES + 1);
        EXPECT_EQ(image->position(), rest);
        EXPECT_FLOAT_EQ(image->modulate().a, 1.0f);
        EXPECT_FALSE(pages.is_image_animating(k - 1));
        a.press_at({960, 540});
    }
    // The tick after the last picture, at 5 x 0.8 s, lets a press close the panel.
    clock.to(5 * FRAMES_PER_TICK - 1);
    a.press_at({960, 540});
    EXPECT_EQ(a.hidden_events, 0);
    EXPECT_FALSE(pages.can_click);
    clock.to(5 * FRAMES_PER_TICK);
    EXPECT_TRUE(pages.can_click);
    EXPECT_FALSE(pages.is_timer_running());
    a.press_at({960, 540}, eng::BUTTON_RIGHT);  // only the primary button closes it
    EXPECT_EQ(a.hidden_events, 0);
    a.press_at({100, 1000});
    EXPECT_EQ(a.hidden_events, 1);
    EXPECT_FALSE(pages.is_visible());
    EXPECT_EQ(visible_images(pages), 0);
    EXPECT_FALSE(pages.can_click);
}

TEST(GuideStepTest, PanelTakesEveryPressWhileShown) {
    GuideApp a;
    eng::Button* below = a.add_button(eng::Rect2(0, 0, 1920, 1080), "Below");
    a.guide().show_guide_step();
    a.frames(1);
    EXPECT_EQ(a.tree().control_at({960, 540}), &a.pages());
    a.press_at({960, 540});
    EXPECT_EQ(a.presses, 0);
    a.guide().hide_guide_step();
    EXPECT_EQ(a.tree().control_at({960, 540}), below);
}

TEST(GuideStepTest, ShowingAgainRestartsFromTheFirstPictureAtRest) {
    GuideApp a;
    GuideStep& pages = a.pages();
    a.guide().show_guide_step();
    a.frames(2 * FRAMES_PER_TICK + 5);  // two in, the second still moving
    ASSERT_EQ(visible_images(pages), 2);
    a.guide().show_guide_step();
    EXPECT_EQ(pages.current_image_index, 0);
    EXPECT_EQ(visible_images(pages), 0);
    for (size_t i = 0; i < pages.image_list.size(); ++i) {
        EXPECT_EQ(pages.image_list[i]->position(), pages.image_position_list[i]);
        EXPECT_FALSE(pages.is_image_animating(static_cast<int>(i)));
    }
    a.frames(FRAMES_PER_TICK - 1);
    EXPECT_EQ(visible_images(pages), 0);
    a.frames(1);
    EXPECT_EQ(visible_images(pages), 1);
    EXPECT_TRUE(pages.image_list[0]->is_visible());
    // Hiding stops the timer and every picture's animation.
    a.guide().hide_guide_step();
    EXPECT_FALSE(pages.is_timer_running());
    EXPECT_FALSE(pages.is_image_animating(0));
    a.frames(3 * FRAMES_PER_TICK);
    EXPECT_EQ(visible_images(pages), 0);
}

TEST(GuideStepTest, WithoutPicturesThePanelClosesFromTheFirstTick) {
    GuideApp a;
    auto* bare = a.guide().get_layer()->make_child<GuideStep>();
    a.frames(1);
    EXPECT_TRUE(bare->image_list.empty());
    a.guide().set_guide_step(bare);
    bare->set_size({1920, 1080});
    a.guide().show_guide_step();
    a.frames(FRAMES_PER_TICK - 1);
    a.press_at({960, 540});
    EXPECT_EQ(a.hidden_events, 0);
    a.frames(1);
    a.press_at({960, 540});
    EXPECT_EQ(a.hidden_events, 1);
    EXPECT_FALSE(bare->is_visible());
}

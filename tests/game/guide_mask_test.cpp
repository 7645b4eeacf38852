#include <gtest/gtest.h>

#include "engine/animation_player.h"
#include "engine/effects/guide_mask_effect.h"
#include "engine/label.h"
#include "guide/guide_text_node.h"
#include "guide_test_support.h"

using eng::Rect2;
using eng::Vec2;
using guide_test::GuideApp;

namespace {

// One step in the given mode, pointing at the element.
void show_step(GuideApp& a, eng::Control* target, int mode, int jiantou = 1, const char* text = "点这里") {
    a.guide().load_guide_config_text(std::string(R"([{"key": "t", "mode": )") + std::to_string(mode) +
                                     R"(, "jiantou": )" + std::to_string(jiantou) + R"(, "text": ")" + text +
                                     R"("}])");
    a.guide().register_target("t", target);
    a.guide().show_guide("t");
}

}  // namespace

TEST(GuideMaskTest, LiesOnTheServiceLayerOverTheWholeScreenAndStartsHidden) {
    GuideApp a;
    ASSERT_NE(a.guide().get_layer(), nullptr);
    EXPECT_EQ(a.guide().get_layer()->layer(), 100);
    GuideMask& mask = a.mask();
    EXPECT_EQ(mask.parent(), a.guide().get_layer());
    EXPECT_EQ(a.pages().parent(), a.guide().get_layer());
    EXPECT_GT(a.pages().index_in_parent(), mask.index_in_parent());  // pages drawn above the mask
    EXPECT_EQ(mask.size(), Vec2(1920, 1080));
    EXPECT_FALSE(mask.is_visible());
    EXPECT_FALSE(mask.text_node()->is_visible());
    EXPECT_EQ(mask.mode, GuideMask::Mode::BUTTON_CLICK);
    // The layout narrows the class's 20 px padding to the board's 6 px gaps between cells.
    EXPECT_EQ(mask.padding, Vec2(12, 12));
    EXPECT_FLOAT_EQ(mask.y_offset, 20.0f);
}

TEST(GuideMaskTest, ButtonModeLetsPressesThroughExactlyInsideTheCutOut) {
    GuideApp a;
    // Cut-out: the target plus 10 px on each side, x 790..910, y 490..590.
    a.mask().padding = Vec2(20, 20);
    eng::Button* target = a.add_button(Rect2(800, 500, 100, 80));
    show_step(a, target, 0);
    a.frames(1);
    GuideMask& mask = a.mask();
    ASSERT_TRUE(mask.is_visible());
    EXPECT_NEAR(mask.hole_pos().x, 850.0f / 1920.0f, 1e-6);
    EXPECT_NEAR(mask.hole_pos().y, 540.0f / 1080.0f, 1e-6);
    EXPECT_NEAR(mask.hole_size().x, 60.0f / 1920.0f, 1e-6);
    EXPECT_NEAR(mask.hole_size().y, 50.0f / 1080.0f, 1e-6);

    struct Case {
        Vec2 at;
        bool reaches_target;
    };
    const Case cases[] = {
        {{790.5f, 540}, true}, {{789.5f, 540}, false},  // left edge
        {{909.5f, 540}, true}, {{910.5f, 540}, false},  // right edge
        {{850, 490.5f}, true}, {{850, 489.5f}, false},  // top edge
        {{850, 589.5f}, true}, {{850, 590.5f}, false},  // bottom edge
        {{795, 495}, false},  // inside the cut-out, beside the button: nothing there
        {{100, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(mask.has_point(mask.to_local(c.at)),
                  !eng::GuideMaskEffect::hole_contains(mask.hole_pos(), mask.hole_size(), false,
                                                       c.at / mask.size()));
        const int before = a.presses;
        a.press_at(c.at);
        const bool on_button = Rect2(800, 500, 100, 80).has_point(c.at);
        EXPECT_EQ(a.presses - before, c.reaches_target && on_button ? 1 : 0);
        if (!mask.has_point(mask.to_local(c.at)))
            EXPECT_NE(a.tree().control_at(c.at), &mask);
        else
            EXPECT_EQ(a.tree().control_at(c.at), &mask);
    }
    // A button step is never closed by the mask itself.
    EXPECT_TRUE(mask.is_visible());
    EXPECT_EQ(a.hidden_events, 0);
}

TEST(GuideMaskTest, DrawnCutOutUsesTheHitTestsNumbers) {
    GuideApp a;
    eng::Button* target = a.add_button(Rect2(300, 700, 240, 120));
    show_step(a, target, 0);
    a.frames(1);
    GuideMask& mask = a.mask();
    auto* effect = dynamic_cast<eng::GuideMaskEffect*>(mask.effect().get());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(eng::to_vec2(effect->get_shader_parameter("hole_pos")), mask.hole_pos());
    EXPECT_EQ(eng::to_vec2(effect->get_shader_parameter("hole_size")), mask.hole_size());
    EXPECT_FLOAT_EQ(effect->param_float("is_circle"), 0.0f);
    EXPECT_EQ(eng::to_color(effect->get_shader_parameter("mask_color")), mask.color());
    for (float y = 650; y < 880; y += 7)
        for (float x = 250; x < 600; x += 7)
            ASSERT_EQ(mask.has_point({x, y}), !effect->point_in_hole({x, y}, mask.local_rect()))
                << x << "," << y;
}

TEST(GuideMaskTest, FullScreenModeSwallowsEveryPressAndClosesTheStep) {
    GuideApp a;
    eng::Button* target = a.add_button(Rect2(800, 500, 100, 80));
    show_step(a, target, 1, 0);
    a.frames(1);
    EXPECT_EQ(a.mask().mode, GuideMask::Mode::FULL_SCREEN_CLICK);
    EXPECT_EQ(a.tree().control_at({850, 540}), &a.mask());
    a.press_at({850, 540});  // inside the cut-out
    EXPECT_EQ(a.presses, 0);
    EXPECT_EQ(a.hidden_events, 1);
    EXPECT_FALSE(a.mask().is_visible());
    EXPECT_EQ(a.mask().target(), nullptr);
    // Any pointer button closes a full-screen step.
    show_step(a, target, 1, 0);
    a.press_at({10, 10}, eng::BUTTON_RIGHT);
    EXPECT_EQ(a.hidden_events, 2);
}

TEST(GuideMaskTest, TextBoxGoesBelowTheTargetUnlessItWouldPassTheBottomEdge) {
    GuideApp a;
    show_step(a, a.add_button(Rect2(0, 0, 10, 10), "Probe"), 0);
    const float box_h = a.mask().text_node()->size().y;
    ASSERT_GT(box_h, 100.0f);
    struct Case {
        float target_y;
        bool above;
    };
    // Target 80 high: below needs target_y + 80 + 20 + box_h <= 1080.
    const float last_below = 1080.0f - 100.0f - box_h;
    for (const Case& c :
         {Case{100, false}, Case{last_below, false}, Case{last_below + 1, true}, Case{950, true}}) {
        SCOPED_TRACE(c.target_y);
        eng::Button* target = a.add_button(Rect2(1500, c.target_y, 200, 80));
        show_step(a, target, 0);
        const GuideTextNode& box = *a.mask().text_node();
        EXPECT_TRUE(box.is_visible());
        const float expected = c.above ? c.target_y - 20 - box.size().y : c.target_y + 80 + 20;
        EXPECT_NEAR(box.position().y, expected, 1e-3);
        // Always centred across the screen, whatever the target's place.
        EXPECT_NEAR(box.position().x, 960.0f - box.size().x / 2, 1e-3);
        // The hand comes from the other side, so it never covers the text.
        EXPECT_EQ(a.mask().is_text_below(), !c.above);
        EXPECT_FLOAT_EQ(a.mask().finger_node()->scale().y, c.above ? 1.0f : -1.0f);
        target->queue_free();
        a.frames(1);
    }
}

TEST(GuideMaskTest, TextBoxKeepsOffThePreviousStepsTargetAndTheFingerOffItsOwn) {
    GuideApp a;
    eng::Button* marked = a.add_button(Rect2(1500, 520, 200, 80));
    eng::Button* next = a.add_button(Rect2(1500, 400, 200, 80));
    show_step(a, marked, 0);
    a.mask().hide_guide();
    show_step(a, next, 0);
    const GuideTextNode& box = *a.mask().text_node();
    // Below the target it would lie over the cell just marked, so it goes above.
    EXPECT_FALSE(a.mask().is_text_below());
    EXPECT_NEAR(box.position().y, 400.0f - 20.0f - box.size().y, 1e-3);
    // Below, the hand would lie on the marked cell and above on the text: it comes from the
    // right, its tip on the target's right edge.
    EXPECT_EQ(a.mask().finger_node()->position(), Vec2(1700, 440));
    EXPECT_NEAR(a.mask().finger_node()->rotation(), -1.5707964f, 1e-5);
    // Once the marked element is gone the rule is plain again: below.
    marked->queue_free();
    a.frames(2);
    EXPECT_TRUE(a.mask().is_text_below());
}

TEST(GuideMaskTest, TextBoxStaysOnTheScreenWhenTheTargetLeavesNoRoomAboveOrBelow) {
    GuideApp a;
    eng::Button* tall = a.add_button(Rect2(1100, 100, 700, 900));  // the board is about this tall
    show_step(a, tall, 1);
    const GuideTextNode& box = *a.mask().text_node();
    EXPECT_FALSE(a.mask().is_text_below());
    EXPECT_FLOAT_EQ(box.position().y, 0.0f);
}

TEST(GuideMaskTest, TextBoxFitsItsTextAndShowsIt) {
    GuideApp a;
    eng::Button* target = a.add_button(Rect2(800, 100, 100, 80));
    show_step(a, target, 0, 1, "短");
    const float one_line = a.mask().text_node()->size().y;
    EXPECT_EQ(a.mask().text_node()->label()->text(), "短");
    show_step(a, target, 0, 1,
              "这就是推理板。每一格问的是：左边这张牌和上边这张牌，是不是属于同一个人？点一下格子打勾（是），"
              "点两下打叉（不是），点第三下清空。点击任意处继续。");
    EXPECT_GE(a.mask().text_node()->label()->line_count(), 2);
    EXPECT_GT(a.mask().text_node()->size().y, one_line);
}

TEST(GuideMaskTest, FollowsAMovingTargetOnTheNextFrame) {
    GuideApp a;
    a.mask().padding = Vec2(20, 20);
    eng::Button* target = a.add_button(Rect2(200, 200, 100, 100));
    show_step(a, target, 0, 1);
    a.frames(1);
    // The fingertip touches the target's top edge (the text box is below), so it hides nothing.
    EXPECT_EQ(a.mask().finger_node()->position(), Vec2(250, 200));
    target->set_position({1200, 300});
    target->set_size({200, 100});
    a.frames(1);
    EXPECT_NEAR(a.mask().hole_pos().x, 1300.0f / 1920.0f, 1e-6);
    EXPECT_NEAR(a.mask().hole_size().x, 110.0f / 1920.0f, 1e-6);
    EXPECT_EQ(a.mask().finger_node()->position(), Vec2(1300, 300));
    EXPECT_NEAR(a.mask().text_node()->position().y, 420.0f, 1e-3);
    // A scaled target: the cut-out takes the scaled rectangle.
    target->set_scale({2, 2});
    a.frames(1);
    EXPECT_NEAR(a.mask().hole_size().x, 210.0f / 1920.0f, 1e-6);
}

TEST(GuideMaskTest, FingerShowsOnlyForOneAndPlaysItsClip) {
    GuideApp a;
    eng::Button* target = a.add_button(Rect2(200, 200, 100, 100));
    for (int jiantou : {1, 0, 2, 1}) {
        show_step(a, target, 0, jiantou);
        EXPECT_EQ(a.mask().finger_node()->is_visible(), jiantou == 1) << jiantou;
    }
    ASSERT_NE(a.mask().finger_animation(), nullptr);
    EXPECT_EQ(a.mask().finger_animation()->current_animation(), "active");
}

TEST(GuideMaskTest, StepClosesWhenItsTargetIsGone) {
    GuideApp a;
    eng::Button* target = a.add_button(Rect2(200, 200, 100, 100));
    show_step(a, target, 0);
    target->queue_free();
    a.frames(2);
    EXPECT_FALSE(a.mask().is_visible());
    EXPECT_EQ(a.hidden_events, 1);
    // Nothing to point at no longer holds the screen: presses reach the scene again.
    EXPECT_EQ(a.tree().control_at({50, 50}), nullptr);
}

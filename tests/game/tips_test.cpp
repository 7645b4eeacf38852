// Toasts: each call makes its own toast that rises 100 px while fading in over 0.2 s, holds,
// fades out and is gone after 1.3 s; the start position is computed from the toast's size.
#include "front/tips.h"

#include <gtest/gtest.h>

#include "panel_test_support.h"
#include "services/tips_manager.h"

namespace {

// Collects the live toasts in child order. Children of other types are skipped, and so are toasts
// already queued for deletion, so a toast counts as gone as soon as it is queued, even while it is
// still a child. The pointers are borrowed: tips keeps ownership.
std::vector<Tips*> toasts(TipsManager& tips) {
    std::vector<Tips*> out;
    for (const auto& c : tips.children())
        if (auto* t = dynamic_cast<Tips*>(c.get()); t && !t->is_queued_for_deletion()) out.push_back(t);
    return out;
}

TEST(TipsTest, ToastRisesFadesAndRemovesItselfAfterOnePointThreeSeconds) {
    panel_test::PanelApp a;
    TipsManager& tips = *a.services().tips;
    EXPECT_EQ(tips.layer(), 100);
    tips.show_tips("请填充完整推理！！！");
    ASSERT_EQ(toasts(tips).size(), 1u);
    Tips* toast = toasts(tips)[0];
    EXPECT_EQ(toast->tips_text(), "请填充完整推理！！！");
    const eng::Vec2 size = toast->size();
    // Read before any time passes, because the toast starts to rise with the first step and the
    // later checks measure the 100 px from this point.
    const eng::Vec2 start = toast->position();
    // Centred horizontally, its centre 100 px below the screen's centre, transparent.
    EXPECT_FLOAT_EQ(start.x + size.x * 0.5f, 960.0f);
    EXPECT_FLOAT_EQ(start.y + size.y * 0.5f, 640.0f);
    EXPECT_FLOAT_EQ(toast->modulate().a, 0.0f);

    a.wait(0.2);
    EXPECT_NEAR(toast->position().y, start.y - 100.0f, 0.5f);
    EXPECT_NEAR(toast->modulate().a, 1.0f, 1e-3f);
    a.wait(0.6);  // 0.8 s: holding
    EXPECT_NEAR(toast->modulate().a, 1.0f, 1e-3f);
    EXPECT_NEAR(toast->position().y, start.y - 100.0f, 0.5f);
    a.wait(0.3);  // 1.1 s: half faded
    EXPECT_NEAR(toast->modulate().a, 0.5f, 0.05f);
    // The waits now add up to 0.2 + 0.6 + 0.3 + 0.25 = 1.35 s, just past the end at 1.3 s. The
    // toast pointer may dangle from here on, so only a fresh list is examined.
    a.wait(0.25);
    EXPECT_EQ(toasts(tips).size(), 0u);
}

TEST(TipsTest, TwoCallsGiveTwoToastsAtOnePlaceTheLaterOnTop) {
    panel_test::PanelApp a;
    TipsManager& tips = *a.services().tips;
    tips.show_tips("已通关");
    tips.show_tips("后续关卡，敬请期待！");
    std::vector<Tips*> shown = toasts(tips);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->tips_text(), "后续关卡，敬请期待！");  // drawn after, so above
    EXPECT_GT(shown[1]->index_in_parent(), shown[0]->index_in_parent());
    // Centres are compared rather than positions, because the two texts differ in length and a
    // wider toast has its left edge further left.
    EXPECT_FLOAT_EQ(shown[0]->position().x + shown[0]->size().x * 0.5f,
                    shown[1]->position().x + shown[1]->size().x * 0.5f);
    a.wait(1.35);
    EXPECT_TRUE(toasts(tips).empty());
}

TEST(TipsTest, LongTextMakesAWiderToastThatStaysCentred) {
    panel_test::PanelApp a;
    TipsManager& tips = *a.services().tips;
    tips.show_tips("短");
    tips.show_tips("这是一条相当长的提示文字，用来确认提示框会随着文字变宽");
    std::vector<Tips*> shown = toasts(tips);
    // Must be an ASSERT, since the lines below index shown[1] and would read past the end if a
    // toast were missing.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_GT(shown[1]->size().x, shown[0]->size().x);
    EXPECT_FLOAT_EQ(shown[1]->position().x + shown[1]->size().x * 0.5f, 960.0f);
}

TEST(TipsTest, ToastOutlivesASceneSwitch) {
    panel_test::PanelApp a;
    TipsManager& tips = *a.services().tips;
    tips.show_tips("广告没准备好");
    // The toasts are children of the TipsManager rather than of the current scene, so replacing
    // the scene in mid-display must neither remove them nor stop their clock: still there at 0.5
    // s, gone by 1.35 s.
    a.services().scene->set_current_scene(std::make_unique<eng::Node>("Other"));
    a.wait(0.5);
    EXPECT_EQ(toasts(tips).size(), 1u);
    a.wait(0.85);
    EXPECT_TRUE(toasts(tips).empty());
}

}  // namespace

// The reusable UI animation components: the button's hover/press scales, the panel animation
// reporter, and the element that keeps its place and scale proportional to the visible area.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation_player.h"
#include "engine/button.h"
#include "engine/canvas_item.h"
#include "engine/log.h"
#include "engine/scene_tree.h"
#include "engine/ui_test_util.h"
#include "front/auto_scale_position.h"
#include "widgets/btn_animation_component.h"
#include "widgets/ui_animation_components.h"

namespace {

// Steps the tree by the whole number of fixed steps nearest to the given time. Rounding matters: a
// quotient that lands just under a whole number would lose a frame if it were truncated. Callers
// still ask for slightly more than an animation's length, so that its last frame has surely been
// applied.
void run(eng::SceneTree& tree, double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / eng::FIXED_STEP));
    for (int i = 0; i < frames; ++i) tree.step();
}

void expect_scale(const eng::Control& c, float s) {
    EXPECT_NEAR(c.scale().x, s, 1e-3f);
    EXPECT_NEAR(c.scale().y, s, 1e-3f);
}

// Gives each test its own tree with one button and the animation component as its child. The tree
// owns both nodes, and the raw pointers are only shortcuts into it.
class ButtonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        button = tree.root()->make_child<eng::Button>("Btn");
        // The button covers x 100 to 300 and y 100 to 200, so inside() is exactly its centre and
        // stays within it at each scale used here, while outside() is far clear of it even at 1.1.
        button->set_position({100, 100});
        button->set_size({200, 100});
        component = button->make_child<BtnAnimationComponent>();
        // The component finishes its set-up in a deferred call, so without this step the pivot,
        // the default scale and the animations would not be ready for the tests.
        tree.step();  // the deferred set-up
    }
    eng::Vec2 inside() const { return {200, 150}; }
    eng::Vec2 outside() const { return {800, 800}; }

    eng::SceneTree tree;
    eng::Button* button = nullptr;
    BtnAnimationComponent* component = nullptr;
};

TEST_F(ButtonAnimationTest, SetUpScalesAboutTheCentreAndBuildsThreeAnimations) {
    EXPECT_EQ(button->pivot_offset(), eng::Vec2(100, 50));
    EXPECT_EQ(component->default_scale(), eng::Vec2(1, 1));
    ASSERT_NE(component->animation_player(), nullptr);
    for (const char* name : {"default", "hover", "click"})
        EXPECT_TRUE(component->animation_player()->has_animation(name)) << name;
    EXPECT_NEAR(component->animation_player()->get_animation("click")->length, 0.05, 1e-6);
}

TEST_F(ButtonAnimationTest, HoverGrowsInATenthOfASecondAndLeavingRestores) {
    eng::test::move(tree, inside());
    EXPECT_TRUE(component->is_hovered());
    // Halfway through the 0.1 s growth only the range is checked, which leaves the shape of the
    // easing open.
    run(tree, 0.05);
    EXPECT_GT(button->scale().x, 1.0f);
    EXPECT_LT(button->scale().x, 1.1f);
    run(tree, 0.06);
    expect_scale(*button, 1.1f);
    eng::test::move(tree, outside());
    EXPECT_FALSE(component->is_hovered());
    run(tree, 0.12);
    expect_scale(*button, 1.0f);
}

// Press, then release inside or after the pointer left: the release decides the final scale.
TEST_F(ButtonAnimationTest, ReleaseEndsAtHoverInsideAndAtDefaultOutside) {
    struct Case {
        bool leave_before_release;
        float final_scale;
    };
    // Both cases use the same button, so each round ends by moving outside and waiting, which
    // brings the scale back to 1.0 before the next hover.
    for (const Case& c : {Case{false, 1.1f}, Case{true, 1.0f}}) {
        eng::test::move(tree, inside());
        eng::test::press(tree, inside());
        // The click animation lasts 0.05 s, so 0.06 s is enough to reach the pressed scale of 0.9.
        run(tree, 0.06);
        expect_scale(*button, 0.9f);
        const eng::Vec2 at = c.leave_before_release ? outside() : inside();
        // The pointer has to leave before the release. The component then sees the button as no
        // longer hovered and settles at 1.0 instead of 1.1.
        if (c.leave_before_release) eng::test::move(tree, at);
        eng::test::release(tree, at);
        run(tree, 0.12);
        expect_scale(*button, c.final_scale);
        eng::test::move(tree, outside());
        run(tree, 0.12);
    }
}

TEST_F(ButtonAnimationTest, ADisabledButtonIgnoresHoverAndPressButLeavingStillRestores) {
    eng::test::move(tree, inside());
    run(tree, 0.12);
    expect_scale(*button, 1.1f);
    // Disabled while it is hovered and enlarged: leaving must still shrink it, or the button would
    // stay stuck at 1.1. Only a new hover is refused.
    button->set_disabled(true);
    eng::test::press(tree, inside());
    run(tree, 0.06);
    expect_scale(*button, 1.1f);  // no press animation
    eng::test::release(tree, inside());
    eng::test::move(tree, outside());
    run(tree, 0.12);
    expect_scale(*button, 1.0f);
    eng::test::move(tree, inside());
    EXPECT_FALSE(component->is_hovered());
    run(tree, 0.12);
    expect_scale(*button, 1.0f);
}

TEST(ButtonAnimationZeroScaleTest, AZeroScaleAtSetUpIsTreatedAsOne) {
    eng::SceneTree tree;
    auto* button = tree.root()->make_child<eng::Button>("Btn");
    button->set_size({100, 100});
    // A default scale of zero would keep the button invisible, as hover and click sizes relative
    // to it would be zero too. Set-up therefore replaces it with one and applies that to the
    // button as well.
    button->set_scale({0, 0});
    auto* component = button->make_child<BtnAnimationComponent>();
    tree.step();
    EXPECT_EQ(component->default_scale(), eng::Vec2(1, 1));
    expect_scale(*button, 1.0f);
    eng::test::move(tree, {50, 50});
    run(tree, 0.12);
    expect_scale(*button, 1.1f);
}

TEST(ButtonAnimationLifetimeTest, LeavingTheScreenStopsListening) {
    eng::SceneTree tree;
    auto* button = tree.root()->make_child<eng::Button>("Btn");
    button->set_size({100, 100});
    auto* component = button->make_child<BtnAnimationComponent>();
    tree.step();
    // The returned pointer takes ownership and has to be kept: if it were dropped, the component
    // would be freed and the next line would read a dead object.
    std::unique_ptr<eng::Node> detached = button->remove_child(component);
    EXPECT_TRUE(component->is_destroyed());
    EXPECT_EQ(button->mouse_entered.connection_count(), 1u);  // the button's own hover tracking only
    eng::test::move(tree, {50, 50});
    run(tree, 0.12);
    expect_scale(*button, 1.0f);
}

class PanelAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = tree.root()->make_child<eng::Control>("Panel");
        player = panel->make_child<eng::AnimationPlayer>("AnimationPlayer");
        for (const char* name : {"show", "hide", "pulse"}) {
            eng::Animation anim;
            anim.length = 1.0;
            auto& track = anim.add_value_track(".:modulate:a");
            // Two keys from 0 to 1 over one second make the panel's alpha equal to the playback
            // position, so the tests can read progress directly from the panel.
            eng::Animation::insert_key(track, {0.0, 0.0f, {}, {}});
            eng::Animation::insert_key(track, {1.0, 1.0f, {}, {}});
            player->add_animation(name, anim);
        }
        components = panel->make_child<UIAnimationComponents>();
        components->set_animation(player);
        components->show_animation_finished.connect(tree.root()->lifetime(), [this] { ++shown; });
        components->hide_animation_finished.connect(tree.root()->lifetime(), [this] { ++hidden; });
    }
    eng::SceneTree tree;
    eng::Control* panel = nullptr;
    eng::AnimationPlayer* player = nullptr;
    UIAnimationComponents* components = nullptr;
    int shown = 0;
    int hidden = 0;
};

TEST_F(PanelAnimationTest, ShowRestartsFromItsFirstFrameAndEachEndIsReported) {
    components->play_ui_animation_show();
    run(tree, 0.5);
    EXPECT_NEAR(panel->modulate().a, 0.5f, 0.02f);
    // Restarted at 0.5 s while still playing. Position and alpha must both be back at zero at
    // once, before any further step.
    components->play_ui_animation_show();
    EXPECT_NEAR(player->current_animation_position(), 0.0, 1e-9);
    EXPECT_NEAR(panel->modulate().a, 0.0f, 1e-6f);
    // Without the restart the animation would have ended 0.5 s into this wait, so a count of zero
    // after 0.9 s proves that it began again. The next 0.15 s carries it past its full second, and
    // it reports once, not twice.
    run(tree, 0.9);
    EXPECT_EQ(shown, 0);
    run(tree, 0.15);
    EXPECT_EQ(shown, 1);
    components->play_ui_animation_hide();
    run(tree, 1.05);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(PanelAnimationTest, OtherAnimationsRaiseNothingAndNoPlayerPlaysNothing) {
    // The reporter listens to the player itself, so it also hears the end of animations it did not
    // start; anything other than show and hide must leave both counters alone.
    player->play("pulse");
    run(tree, 1.1);
    EXPECT_EQ(shown + hidden, 0);
    // With no player set, both calls must return quietly, and the former player must not be
    // started either.
    components->set_animation(nullptr);
    components->play_ui_animation_show();
    components->play_ui_animation_hide();
    EXPECT_FALSE(player->is_playing());
}

TEST(AutoScalePositionTest, ScaleFollowsTheVisibleWidthWithinItsLimits) {
    // The project's design size is 1920 x 1080.
    struct Case {
        float visible_width;
        float scale;
    };
    // The factor is the visible width over 1920, held between 0.1 and 3: 3840 gives 2, 96 gives
    // 0.05 and is raised to 0.1, 9600 gives 5 and is cut to 3. It multiplies the element's own
    // scale of 2 instead of replacing it.
    for (const Case& c : {Case{3840, 2.0f}, Case{96, 0.1f}, Case{9600, 3.0f}, Case{1920, 1.0f}}) {
        eng::SceneTree tree;
        auto* target = tree.root()->make_child<eng::Node2D>("Figure");
        target->set_position({480, 270});
        target->set_scale({2, 2});
        auto* auto_scale = target->make_child<AutoScalePosition>();
        EXPECT_TRUE(auto_scale->is_initialized);
        // The place is remembered as a fraction of the design size: 480 / 1920 and 270 / 1080 are
        // both 0.25.
        EXPECT_EQ(auto_scale->get_calculated_relative_position(), eng::Vec2(0.25f, 0.25f));
        tree.set_visible_rect({0, 0, c.visible_width, 1080});
        EXPECT_NEAR(target->scale().x, 2.0f * c.scale, 1e-4f) << c.visible_width;
        EXPECT_NEAR(target->scale().y, 2.0f * c.scale, 1e-4f) << c.visible_width;
        // The limits apply to the scale only. At a width of 9600 the scale stops at its maximum,
        // yet the element still moves to x = 2400.
        EXPECT_NEAR(target->position().x, c.visible_width * 0.25f, 1e-3f);
    }
}

TEST(AutoScalePositionTest, AnElementAtTheDesignCentreStaysCentred) {
    eng::SceneTree tree;
    auto* target = tree.root()->make_child<eng::Node2D>("Figure");
    target->set_position({960, 540});
    auto* auto_scale = target->make_child<AutoScalePosition>();
    // The last two areas do not start at the origin, so the placement has to add the area's own
    // offset: -240 + 2400 / 2 gives 960, and -60 + 1200 / 2 gives 540.
    for (eng::Rect2 visible :
         {eng::Rect2(0, 0, 2400, 1080), eng::Rect2(-240, 0, 2400, 1080), eng::Rect2(0, -60, 1920, 1200)}) {
        tree.set_visible_rect(visible);
        EXPECT_EQ(target->position(), visible.center());
    }
    EXPECT_EQ(auto_scale->get_original_position(), eng::Vec2(960, 540));
    auto_scale->set_auto_position_enabled(false);
    // The centre of this area is (500, 500), so an element that was still being placed would
    // visibly move.
    tree.set_visible_rect({0, 0, 1000, 1000});
    EXPECT_EQ(target->position(), eng::Vec2(960, 540));  // kept from the last placement
    // New limits take effect at once, with no further change of the visible area: 1000 / 1920 is
    // about 0.52, which the new maximum cuts to 0.5.
    auto_scale->set_scale_limits(0.1f, 0.5f);
    EXPECT_NEAR(target->scale().x, 0.5f, 1e-4f);
}

}  // namespace

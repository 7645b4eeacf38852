// Scene switching behind the transition overlay, its failure paths, and the overlay element.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/animation_player.h"
#include "engine/canvas_item.h"
#include "engine/draw_list.h"
#include "engine/effects/transition_pattern_effect.h"
#include "engine/resource_store.h"
#include "engine/texture.h"
#include "front/transition_rect.h"
#include "main_test_support.h"
#include "services/popup_manager.h"

using main_test::MainApp;
using main_test::Setup;

namespace {

constexpr const char* GAME = "Scenes/game";
constexpr const char* MAIN = "Scenes/main";

// A missing layer gives -1, which keeps it apart from 0, the value that means the screen is
// uncovered.
int overlay_count(MainApp& app) {
    eng::CanvasLayer* layer = app.services().scene->transition_layer();
    return layer ? layer->child_count() : -1;
}

// Null when there is no layer or when the child is some other element, so the tests that use a
// bare overlay layout can't go through this helper.
TransitionRect* overlay(MainApp& app, int index = 0) {
    eng::CanvasLayer* layer = app.services().scene->transition_layer();
    return layer ? dynamic_cast<TransitionRect*>(layer->child(index)) : nullptr;
}

// Index of the first log line containing the fragment at or after `from`, or SIZE_MAX.
size_t line_of(MainApp& app, std::string_view fragment, size_t from = 0) {
    const auto& lines = app.log().lines();
    // A start position past the end skips the loop and gives SIZE_MAX, the same as no match.
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].text.find(fragment) != std::string::npos) return i;
    return SIZE_MAX;
}

// Steps until the overlay is gone; false after 5 s.
bool run_until_uncovered(MainApp& app) {
    // A frame is stepped before each look at the count, so at least one frame runs. With two
    // overlays up, the loop goes on until both are gone; a missing layer, counted as -1, never
    // passes as uncovered.
    for (int i = 0; i < 300; ++i) {
        app.frames(1);
        if (overlay_count(app) == 0) return true;
    }
    return false;
}

}  // namespace

// Follows one full exchange in each direction. The way there is checked at three points: within
// the call, half-way through the cover, and after the overlay is gone. The way back only needs its
// result.
TEST(SceneSwitchTest, ThereAndBackBehindTheOverlayInOrder) {
    MainApp app(main_test::on_data(main_test::data_root_with_stub_game()));
    SceneManager& scenes = *app.services().scene;
    eng::Node* old_main = scenes.current_scene();
    ASSERT_NE(old_main, nullptr);
    // The weak handle can be asked later whether the old scene is gone. By then old_main itself
    // dangles and must not be touched.
    std::weak_ptr<void> old_life = old_main->lifetime().weak();
    // A panel the queue knows of, from the scene that is about to go.
    auto* panel = old_main->make_child<eng::Control>("Panel");
    app.services().popup->show_popup(panel);
    ASSERT_TRUE(app.services().popup->has_active_popup());

    // Marks the end of the startup lines, so the order check below sees only what the switch logs.
    const size_t start = app.log().lines().size();
    scenes.switch_to_scene_type(Scene_Type::GAME);
    // The call returns at the first wait: the overlay is up, the old scene still on screen,
    // and the queue has already forgotten its panels.
    EXPECT_EQ(scenes.current_scene_type, Scene_Type::GAME);
    EXPECT_EQ(scenes.current_scene(), old_main);
    ASSERT_EQ(overlay_count(app), 1);
    ASSERT_NE(overlay(app), nullptr);
    EXPECT_FALSE(app.services().popup->has_active_popup());
    EXPECT_TRUE(app.services().popup->popup_queue.empty());

    // Half-way through "show" the overlay covers part of the screen and takes the presses.
    app.wait(0.3);
    TransitionRect* cover = overlay(app);
    ASSERT_NE(cover, nullptr);
    // The bounds are wide on purpose: they only have to show that the factor is on its way from 0
    // to 1, not its exact value at 0.3 s.
    EXPECT_GT(cover->get_factor(), 0.2f);
    EXPECT_LT(cover->get_factor(), 0.8f);
    // This is the centre of the 1920 by 1080 screen. Getting the cover back means that a press
    // there can't reach the old scene, which is still shown below.
    EXPECT_EQ(app.tree().control_at({960, 540}), cover);

    ASSERT_TRUE(run_until_uncovered(app));
    app.frames(1);
    EXPECT_TRUE(old_life.expired());
    ASSERT_NE(scenes.current_scene(), nullptr);
    EXPECT_EQ(scenes.current_scene()->name(), "Game");

    const char* expected[] = {"SceneManager: 开始加载场景: Scenes/game",
                              "SceneManager: 创建过渡资源完成",
                              "动画播放完毕，动画名字：show",
                              "SceneManager: show动画播放完成",
                              "SceneManager: 场景切换完成: Scenes/game",
                              "动画播放完毕，动画名字：hide",
                              "SceneManager: hide动画播放完成",
                              "SceneManager: 隐藏过渡资源完成"};
    // Each search starts at the line found before it, so an expected line that was logged too
    // early isn't found and the check fails. The texts differ from each other, so one log line
    // can't satisfy two entries.
    size_t at = start;
    for (const char* line : expected) {
        at = line_of(app, line, at);
        // Has to stop the test: with SIZE_MAX as the next start, every later search would fail too
        // and hide which line was the first one missing.
        ASSERT_NE(at, SIZE_MAX) << "missing or out of order: " << line;
    }

    scenes.switch_to_scene_type(Scene_Type::MAIN);
    EXPECT_EQ(overlay_count(app), 1);
    ASSERT_TRUE(run_until_uncovered(app));
    // The search starts at the last line of the first exchange, so only the way back can satisfy
    // it.
    EXPECT_NE(line_of(app, std::string("SceneManager: 场景切换完成: ") + MAIN, at), SIZE_MAX);
    EXPECT_NE(dynamic_cast<MainUi*>(scenes.current_scene()), nullptr);
}

// A request for the type already current must be a complete no-op, and so must the one that
// coincides with the scene loaded at startup.
TEST(SceneSwitchTest, TheCurrentTypeAndTheStartRequestChangeNothing) {
    MainApp app(main_test::on_data(main_test::data_root_with_stub_game()));
    SceneManager& scenes = *app.services().scene;
    EXPECT_TRUE(app.logged("SceneManager: 开始加载主场景"));
    // The colon and space matter. The startup line names the main scene in different words and
    // doesn't contain this fragment, so a hit would mean that a real exchange had begun.
    EXPECT_FALSE(app.logged("SceneManager: 开始加载场景: "));
    const size_t lines = app.log().lines().size();
    eng::Node* shown = scenes.current_scene();
    scenes.switch_to_scene_type(Scene_Type::MAIN);
    app.frames(2);
    // An unchanged line count is the stronger check: even a switch that began and gave up would
    // have logged something.
    EXPECT_EQ(app.log().lines().size(), lines);
    EXPECT_EQ(scenes.current_scene(), shown);
    EXPECT_EQ(overlay_count(app), 0);
}

TEST(SceneSwitchTest, ScenePathsAndAnUnknownType) {
    EXPECT_EQ(SceneManager::get_scene_path(Scene_Type::MAIN), MAIN);
    EXPECT_EQ(SceneManager::get_scene_path(Scene_Type::GAME), GAME);
    // The lookup also takes plain numbers, and answers an unknown one, above or below the range,
    // with an empty path.
    EXPECT_EQ(SceneManager::get_scene_path(7), "");
    EXPECT_EQ(SceneManager::get_scene_path(-1), "");
    MainApp app(main_test::on_data(main_test::data_root_with_stub_game()));
    SceneManager& scenes = *app.services().scene;
    scenes.switch_to_scene_type(static_cast<Scene_Type>(7));
    EXPECT_TRUE(app.log().contains(eng::LogLevel::ERROR, "SceneManager: 错误 - 无效的场景类型"));
    // The requested value is held even though no scene belongs to it. The main scene stays on
    // screen and no overlay is put up.
    EXPECT_EQ(static_cast<int>(scenes.current_scene_type), 7);
    EXPECT_EQ(overlay_count(app), 0);
    EXPECT_NE(dynamic_cast<MainUi*>(scenes.current_scene()), nullptr);
}

TEST(SceneSwitchTest, ASecondRequestDuringASwitchRunsItsOwnExchange) {
    MainApp app(main_test::on_data(main_test::data_root_with_stub_game()));
    SceneManager& scenes = *app.services().scene;
    scenes.switch_to_scene_type(Scene_Type::GAME);
    // At 0.2 s the first cover is still closing, so the second request arrives while the first
    // exchange is waiting for its animation.
    app.wait(0.2);
    scenes.switch_to_scene_type(Scene_Type::MAIN);
    // The requests don't share an overlay: each one adds its own and takes it away again, which is
    // why both log lines below are expected twice.
    EXPECT_EQ(overlay_count(app), 2);
    ASSERT_TRUE(run_until_uncovered(app));
    EXPECT_EQ(app.logged_count("SceneManager: 场景切换完成: "), 2);
    EXPECT_EQ(app.logged_count("SceneManager: 隐藏过渡资源完成"), 2);
    app.frames(1);
    EXPECT_EQ(scenes.current_scene_type, Scene_Type::MAIN);
    EXPECT_NE(dynamic_cast<MainUi*>(scenes.current_scene()), nullptr);
    // Counts main and stub game scenes among the root's children. The second exchange has to
    // remove the game scene that the first one put there; otherwise the sum would be 2.
    int scenes_in_tree = 0;
    for (const auto& c : app.tree().root()->children())
        scenes_in_tree += dynamic_cast<MainUi*>(c.get()) != nullptr || c->name() == "Game";
    EXPECT_EQ(scenes_in_tree, 1);
}

TEST(SceneSwitchTest, AMissingSceneKeepsTheOldOneUncoversItAndMayBeAskedAgain) {
    // With its layout file left out, the game scene can't be loaded, while the overlay and the
    // main scene still can.
    MainApp app(main_test::on_data(main_test::data_root_without({"Scenes/game.json"})));
    SceneManager& scenes = *app.services().scene;
    eng::Node* shown = scenes.current_scene();
    scenes.switch_to_scene_type(Scene_Type::GAME);
    ASSERT_TRUE(run_until_uncovered(app));
    EXPECT_TRUE(app.log().contains(eng::LogLevel::ERROR, "SceneManager: 错误 - 无法加载场景: Scenes/game"));
    EXPECT_FALSE(app.logged("SceneManager: 场景切换完成: "));
    EXPECT_EQ(scenes.current_scene(), shown);
    // The type became GAME when the request was made and has to be put back on failure. If it
    // stayed GAME, the repeated request below would count as one for the current type and do
    // nothing.
    EXPECT_EQ(scenes.current_scene_type, Scene_Type::MAIN);
    // The main screen is usable again, and the request can be repeated.
    eng::Control* select = app.find("SelectButton");
    ASSERT_NE(select, nullptr);
    // Finding the button itself at its centre shows that no overlay is left above it to take the
    // press.
    EXPECT_EQ(app.tree().control_at(select->global_center()), select);
    scenes.switch_to_scene_type(Scene_Type::GAME);
    ASSERT_TRUE(run_until_uncovered(app));
    // One error for each request, so the second one really ran and wasn't dropped.
    EXPECT_EQ(app.logged_count("SceneManager: 错误 - 无法加载场景: Scenes/game"), 2);
}

TEST(SceneSwitchTest, WithoutTheOverlayLayoutTheScenesAreExchangedAtOnce) {
    // Leaves out the overlay layout as well as the real game scene, which the stub replaces.
    MainApp app(main_test::on_data(main_test::data_root_with_stub_game(
        {"Component/transition_patterns_component/transition_patterns_component.json"})));
    SceneManager& scenes = *app.services().scene;
    scenes.switch_to_scene_type(Scene_Type::GAME);
    EXPECT_TRUE(app.log().contains(
        eng::LogLevel::ERROR,
        std::string("SceneManager: 错误 - 无法加载过渡资源: ") + SceneManager::TRANSITION_LAYOUT));
    // Within the call: the new scene is in place.
    EXPECT_TRUE(app.logged("SceneManager: 场景切换完成: Scenes/game"));
    // No frame has been stepped since the request, so the exchange can't have waited for an
    // animation.
    EXPECT_EQ(dynamic_cast<MainUi*>(scenes.current_scene()), nullptr);
    EXPECT_EQ(overlay_count(app), 0);
    EXPECT_FALSE(app.logged("show动画播放完成"));
}

TEST(SceneSwitchTest, AnOverlayLayoutThatIsNotATransitionElementIsPlayedThroughItsPlayer) {
    // A bare overlay with only an animation player still covers and uncovers.
    const std::string root = main_test::data_root_with_stub_game(
        {"Component/transition_patterns_component/transition_patterns_component.json"});
    // The layout was left out of the data root on purpose. The root may be made of links to the
    // shipped files, and writing through such a link would change the shipped layout itself. Left
    // out, the file is new and its folder belongs to this root alone.
    const auto dir = std::filesystem::path(root) / "Component/transition_patterns_component";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the app reads it. The layout fades its own alpha from 0 to 1 in 0.2 s under the name
    // "show" and has no "hide".
    std::ofstream(dir / "transition_patterns_component.json") << R"({"type": "ColorRect", "name": "Bare",
      "props": {"anchors_preset": "full_rect"},
      "children": [{"type": "AnimationPlayer", "name": "AnimationPlayer", "animations": {
        "show": {"length": 0.2, "tracks": [{"path": ".:modulate:a", "keys": [[0.0, 0.0], [0.2, 1.0]]}]}}}]})";
    MainApp app(main_test::on_data(root));
    app.services().scene->switch_to_scene_type(Scene_Type::GAME);
    // Without a TransitionRect there is no animation_finished event to wait for, so getting here
    // shows that the end of the animation was learnt from the player.
    ASSERT_TRUE(run_until_uncovered(app));
    EXPECT_TRUE(app.logged("SceneManager: show动画播放完成"));
    // Without a "hide" the overlay is taken away at once after the exchange.
    EXPECT_TRUE(app.log().contains(eng::LogLevel::WARN, "SceneManager: 过渡资源没有动画 hide"));
    EXPECT_TRUE(app.logged("SceneManager: 隐藏过渡资源完成"));
}

// The element stands alone, outside any tree, and no frame is stepped, so a setting that was only
// passed on during an update would fail here.
TEST(TransitionRectTest, SettingsReachTheShaderParametersAtOnce) {
    eng::test::DataRootScope data;
    TransitionRect rect;
    eng::TransitionPatternEffect* fx = rect.pattern_effect();
    ASSERT_NE(fx, nullptr);
    // Defaults.
    EXPECT_EQ(eng::to_color(fx->get_shader_parameter("base_color")), eng::Color::black());
    EXPECT_FLOAT_EQ(fx->param_float("factor"), 0.5f);
    EXPECT_FLOAT_EQ(fx->param_float("width"), 0.3f);
    EXPECT_TRUE(eng::is_nil(fx->get_shader_parameter("gradient_texture")));
    EXPECT_FALSE(eng::to_bool(fx->get_shader_parameter("gradient_fixed")));
    EXPECT_TRUE(eng::is_nil(fx->get_shader_parameter("shape_texture")));
    EXPECT_FLOAT_EQ(fx->param_float("shape_tiling"), 32.0f);
    EXPECT_FLOAT_EQ(fx->param_float("shape_rotation"), 0.0f);
    EXPECT_EQ(eng::to_vec2(fx->get_shader_parameter("shape_scroll")), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(fx->param_float("shape_feathering"), 0.0f);
    // The parameter is looked up by this exact spelling, as is the property of the same name
    // below. Changing it in one place breaks the link between them.
    EXPECT_FLOAT_EQ(fx->param_float("shape_treshold"), 1.0f);

    // Each value differs from its default checked above, so a setting that is silently ignored
    // can't pass.
    const std::pair<const char*, eng::Variant> settings[] = {
        {"base_color", eng::Color(0.1f, 0.2f, 0.3f, 1.0f)},
        {"factor", 0.25f},
        {"width", 0.5f},
        {"gradient_texture", std::string("Textures/transition/gradient.png")},
        {"gradient_fixed", true},
        {"shape_texture", std::string("Textures/transition/shape.png")},
        {"shape_tiling", 12.0f},
        {"shape_rotation", 30.0f},
        {"shape_scroll", eng::Vec2(0.5f, -1.0f)},
        {"shape_feathering", 0.2f},
        {"shape_treshold", 0.8f},
    };
    // One name serves both as the property of the element and as the shader parameter, so both are
    // read back after each write and compared with the same value.
    for (const auto& [name, value] : settings) {
        ASSERT_TRUE(rect.set_property(name, value)) << name;
        EXPECT_EQ(fx->get_shader_parameter(name), value) << name;
        EXPECT_EQ(rect.get_property(name), value) << name;
    }
    // Out of range and wrong values: factor stays within 0..1, a text is refused with a warning.
    rect.set_factor(1.7f);
    // 1.7 is cut to the upper bound of 1.0 instead of being refused.
    EXPECT_FLOAT_EQ(fx->param_float("factor"), 1.0f);
    eng::LogCapture log;
    rect.set_property("factor", std::string("half"));
    // Still the 1.0 from the step before: a refused value leaves the last good one in place.
    EXPECT_FLOAT_EQ(rect.get_factor(), 1.0f);
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "factor"));
    // An empty value is accepted for a texture and clears it, which brings back the default state.
    rect.set_property("gradient_texture", eng::Variant());
    EXPECT_TRUE(eng::is_nil(fx->get_shader_parameter("gradient_texture")));
}

TEST(TransitionRectTest, NodeResolutionFollowsTheSizeOnScreenAndOnResize) {
    MainApp app(main_test::on_data(main_test::data_root_with_stub_game()));
    app.services().scene->switch_to_scene_type(Scene_Type::GAME);
    TransitionRect* cover = overlay(app);
    ASSERT_NE(cover, nullptr);
    app.frames(1);
    // The cover fills the screen after its first frame, so the resolution given to the shader is
    // that of the whole screen.
    EXPECT_EQ(eng::to_vec2(cover->pattern_effect()->get_shader_parameter("node_resolution")),
              eng::Vec2(1920, 1080));
    // No frame follows before the check, so the parameter has to be updated by the resize itself.
    cover->set_size({800, 600});
    EXPECT_EQ(eng::to_vec2(cover->pattern_effect()->get_shader_parameter("node_resolution")),
              eng::Vec2(800, 600));
}

TEST(TransitionRectTest, EachAnimationEndRaisesTheEventOnceAfterItsLogLine) {
    MainApp app(main_test::on_data(main_test::data_root_with_stub_game()));
    // Built and added by hand instead of through a scene switch, so nothing else starts its
    // animations or removes it, and the count of ends belongs to the calls below.
    std::unique_ptr<eng::Node> made = eng::instantiate_layout(SceneManager::TRANSITION_LAYOUT);
    // Taken before the move into the layer, because the owning pointer is empty afterwards.
    auto* rect = dynamic_cast<TransitionRect*>(made.get());
    ASSERT_NE(rect, nullptr);
    app.services().scene->transition_layer()->add_child(std::move(made));
    int ends = 0;
    size_t log_lines_at_end = 0;
    eng::Lifetime life;
    rect->animation_finished.connect(life, [&] {
        ++ends;
        // Keeps the length of the log at the moment of the event. The line just before that
        // position is then the last one written before the handlers ran.
        log_lines_at_end = app.log().lines().size();
    });
    // The layout starts fully clear, unlike an element built on its own, whose default factor is
    // 0.5.
    EXPECT_FLOAT_EQ(rect->get_factor(), 0.0f);
    rect->play_show_animation();
    app.wait(0.3);
    EXPECT_EQ(ends, 0);
    const float mid = rect->get_factor();
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    // 0.8 s have passed by the end of this wait, which is enough for "show" to finish. One end,
    // not more, must have been raised.
    app.wait(0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(rect->get_factor(), 1.0f);  // fully covered
    // Checked before "hide" is played, since its end overwrites the stored length.
    EXPECT_EQ(app.log().lines()[log_lines_at_end - 1].text, "动画播放完毕，动画名字：show");
    rect->play_hide_animation();
    app.wait(0.8);
    EXPECT_EQ(ends, 2);
    EXPECT_FLOAT_EQ(rect->get_factor(), 0.0f);  // fully uncovered
    EXPECT_EQ(app.logged_count("动画播放完毕，动画名字：hide"), 1);

    // A missing animation is reported at once, so nobody waits for it.
    rect->animation_player()->remove_animation("hide");
    rect->play_hide_animation();
    // No frame has run since the call, so the event is raised from inside it. Without that,
    // whoever waits for the end of the cover would never go on.
    EXPECT_EQ(ends, 3);
    EXPECT_TRUE(app.log().contains(eng::LogLevel::WARN, "TransitionRect: 缺少动画 hide"));
}

TEST(TransitionRectTest, HalfWayTheWipeDrawsAPatternNotAFlatFill) {
    MainApp app(main_test::on_data(main_test::data_root_with_stub_game()));
    std::unique_ptr<eng::Node> made = eng::instantiate_layout(SceneManager::TRANSITION_LAYOUT);
    auto* rect = dynamic_cast<TransitionRect*>(made.get());
    ASSERT_NE(rect, nullptr);
    app.services().scene->transition_layer()->add_child(std::move(made));
    app.frames(1);
    eng::DrawList clear_list, half_list, full_list;
    // All three lists are built from the same tree without a frame in between. The scene below
    // adds the same vertices to each, so the differences come from the factor alone.
    app.tree().build_draw_list(clear_list);
    rect->set_factor(0.5f);
    app.tree().build_draw_list(half_list);
    rect->set_factor(1.0f);
    app.tree().build_draw_list(full_list);
    // Clear adds nothing over the scene; half-way adds many shapes; covered adds one rectangle.
    const size_t base = clear_list.vertices().size();
    EXPECT_GT(half_list.vertices().size(), base + 400);
    // Six vertices are two triangles, the most that a single plain rectangle needs.
    EXPECT_LE(full_list.vertices().size(), base + 6);
}

// A window decodes the next scene's pictures on workers while the cover plays; the frames it
// shows and the lines it logs are those of decoding each picture when it is first drawn.
TEST(SceneSwitchTest, PicturesDecodedAheadShowTheSameFramesAndLogTheSameLines) {
    // Index 0 holds the run that decodes each picture when it is drawn, index 1 the run that
    // decodes ahead. The second must match the first.
    std::string shots[2];
    std::vector<std::string> lines[2];
    for (int ahead = 0; ahead < 2; ++ahead) {
        SCOPED_TRACE(ahead ? "decoded ahead" : "decoded when drawn");
        // Uses the shipped data instead of the stub, since the stub game scene is a bare control
        // with no pictures to decode.
        MainApp app;
        eng::ResourceStore* store = eng::ResourceStore::in_use();
        ASSERT_NE(store, nullptr);
        // Has to be set before the switch, because the decoding is started within that call.
        store->set_decode_ahead(ahead == 1);
        SceneManager& scenes = *app.services().scene;
        const size_t start = app.log().lines().size();
        scenes.switch_to_scene_type(Scene_Type::GAME);
        // Read straight after the request, while the cover has only begun. Decodes must be pending
        // in the second run and none in the first.
        EXPECT_EQ(eng::texture_cache_stats().decoding_ahead > 0, ahead == 1);
        // Stops at the frame in which the game scene takes over, so both runs take their first
        // picture at the same point. The limit of 120 frames keeps a failed switch from looping
        // forever.
        for (int i = 0; i < 120 && !(scenes.current_scene() && scenes.current_scene()->name() == "Game"); ++i)
            app.frames(1);
        // The game's first frame, still under the cover, and one half uncovered.
        const std::string file = (std::filesystem::temp_directory_path() /
                                  ("casenotes_ahead_shot_" + std::to_string(ahead) + ".png"))
                                     .string();
        // Both pictures use the same file, and their bytes are appended to one string for this
        // run. The wait after the first leads to the half uncovered one.
        for (int shot = 0; shot < 2; ++shot) {
            ASSERT_TRUE(app.app().screenshot(file));
            std::ifstream in(file, std::ios::binary);
            shots[ahead] += std::string(std::istreambuf_iterator<char>(in), {});
            app.wait(0.3);
        }
        std::filesystem::remove(file);
        ASSERT_TRUE(run_until_uncovered(app));
        app.frames(2);
        EXPECT_EQ(eng::texture_cache_stats().decoding_ahead, 0u) << "what was not drawn is forgotten";
        for (size_t i = start; i < app.log().lines().size(); ++i)
            lines[ahead].push_back(app.log().lines()[i].text);
    }
    // Two empty strings would compare equal, so this makes sure that there was something to
    // compare.
    EXPECT_FALSE(shots[0].empty());
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not the raw bytes
    // of the pictures.
    EXPECT_TRUE(shots[0] == shots[1]) << "the frames differ";
    EXPECT_EQ(lines[0], lines[1]);
}

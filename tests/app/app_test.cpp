// The app shell: command line, start-up order, scripted runs and screenshots.
#include "app/app.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/command_line.h"
#include "app/script_runner.h"
#include "engine/control.h"
#include "engine/log.h"
#include "engine/png_codec.h"
#include "services/scene_manager.h"
#include "support/headless_app.h"

namespace {

using test_support::headless_options;

// Gives the first line that contains the fragment. SIZE_MAX means no such line, and is larger than
// any real index.
size_t index_of(const eng::LogCapture& log, const std::string& fragment) {
    for (size_t i = 0; i < log.lines().size(); ++i)
        if (log.lines()[i].text.find(fragment) != std::string::npos) return i;
    return SIZE_MAX;
}

}  // namespace

// One command line with many flags at once must parse into the right fields; then each faulty one
// must fail by itself.
TEST(CommandLine, AcceptsEveryFlagAndRejectsBadOnes) {
    const ParseResult good = parse_command_line({"--headless",
                                                 "--script",
                                                 "s.txt",
                                                 "--data-dir",
                                                 "d",
                                                 "--user-dir",
                                                 "u",
                                                 "--window",
                                                 "800x600",
                                                 "--frames",
                                                 "60",
                                                 "--screenshot",
                                                 "a.png",
                                                 "--platform",
                                                 "Android",
                                                 "--quick-pass",
                                                 "--star-level",
                                                 "3",
                                                 "--title-level",
                                                 "2",
                                                 "--level-unlock",
                                                 "5",
                                                 "--close-newbie-guide",
                                                 "--case",
                                                 "4",
                                                 "--seed",
                                                 "9001"});
    // Stops the test here on a failed parse, before the optional fields below are dereferenced.
    ASSERT_TRUE(good.ok) << good.error;
    const Options& o = good.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.window_width, 800);
    EXPECT_EQ(o.window_height, 600);
    EXPECT_EQ(*o.frames, 60);
    EXPECT_EQ(o.platform, "Android");
    EXPECT_EQ(*o.open_case, 4);
    EXPECT_EQ(*o.seed, 9001u);
    EXPECT_TRUE(*o.developer.quick_pass);
    EXPECT_EQ(*o.developer.star_level, 3);
    EXPECT_EQ(*o.developer.title_level, 2);
    EXPECT_EQ(*o.developer.level_unlock, 5);
    EXPECT_TRUE(*o.developer.close_newbie_guide);

    // Covers an unknown flag, missing values, words and fractions in place of whole numbers,
    // negative numbers, a window size with one half or with zeros, case 0 and an empty platform
    // name.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},         {"--frames"},        {"--frames", "ten"}, {"--frames", "-1"},
        {"--window", "800"}, {"--window", "0x0"}, {"--case", "0"},     {"--star-level", "1.5"},
        {"--script"},        {"--platform", ""},  {"--seed", "-3"},    {"--seed", "x"},
        {"--seed"},
    };
    for (const auto& args : bad) {
        const ParseResult r = parse_command_line(args);
        EXPECT_FALSE(r.ok) << args[0];
        // The message must name the flag at fault, which is the first argument in each of these
        // lists.
        EXPECT_NE(r.error.find(args[0]), std::string::npos) << r.error;
    }
}

TEST(AppStart, ServicesStartInOrderAndTheMainSceneIsShown) {
    // The capture has to exist before init(), or the start-up lines compared below would be
    // missed.
    eng::LogCapture log;
    eng::set_log_echo(false);
    App app(headless_options("start"));
    ASSERT_TRUE(app.init());
    for (int i = 0; i < 3; ++i) app.step_frame();
    eng::set_log_echo(true);
    Services& s = app.services();
    // Checks the pointers before s.scene is used further down.
    ASSERT_TRUE(s.save && s.level && s.answer && s.sound && s.scene && s.popup && s.tips && s.guide &&
                s.ads && s.crypto);
    // The save service starts first and hands its record to the level manager; the scene service's
    // own request for the start scene comes at the end of the first frame and changes nothing.
    const size_t save = index_of(log, "加密初始化完成");
    const size_t progress = index_of(log, "最高关卡等级: ");
    const size_t main_request = index_of(log, "SceneManager: 开始加载主场景");
    EXPECT_LT(save, progress);
    EXPECT_LT(progress, main_request);
    // Here SIZE_MAX is the wanted result: no line about loading a scene by path was logged.
    EXPECT_EQ(index_of(log, "SceneManager: 开始加载场景: "), SIZE_MAX);
    ASSERT_NE(s.scene->current_scene(), nullptr);
    EXPECT_EQ(s.scene->current_scene()->name(), "Main");
    EXPECT_EQ(s.scene->current_scene_type, Scene_Type::MAIN);
}

// Compares the first four draws of separately started apps: equal for equal seeds, different for
// 77 and 78.
TEST(AppStart, TheSeedIsLoggedAndTheSameSeedRepeatsTheRandomSource) {
    eng::set_log_echo(false);
    // Starts a whole new app on each call, so the draws begin at the head of the random source.
    // The user directory is removed once they are taken.
    auto first_draws = [](std::optional<uint64_t> seed) {
        Options o = headless_options("seed");
        o.seed = seed;
        App app(o);
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this
        // lambda returns a vector.
        EXPECT_TRUE(app.init());
        std::vector<uint32_t> draws;
        for (int i = 0; i < 4; ++i) draws.push_back(app.services().random->next_u32());
        std::filesystem::remove_all(o.user_dir);
        return draws;
    };
    eng::LogCapture log;
    const std::vector<uint32_t> a = first_draws(77);
    const std::vector<uint32_t> b = first_draws(77);
    const std::vector<uint32_t> c = first_draws(78);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_TRUE(log.contains("随机种子：77"));
    // The text sought below is also the start of the line for seed 77, so the earlier lines must
    // go or they would satisfy the check.
    log.clear();
    first_draws(std::nullopt);
    eng::set_log_echo(true);
    // Without the flag the seed comes from the clock, and is logged all the same.
    EXPECT_TRUE(log.contains("随机种子："));
}

// The tree holds two nodes named List, one under A and one under B, so the paths have to tell them
// apart.
TEST(ScriptRunnerTest, PathsFindNodesAsScriptsWriteThem) {
    eng::SceneTree tree;
    eng::Node* a = tree.root()->make_child<eng::Control>("A");
    eng::Node* hidden_list = a->make_child<eng::Control>("List");
    hidden_list->make_child<eng::Control>("Item");
    // The hidden List comes first in the tree; a search that simply took the first match would
    // return it for "//List".
    hidden_list->hide();
    eng::Node* b = tree.root()->make_child<eng::Control>("B");
    eng::Node* list = b->make_child<eng::Control>("List");
    eng::Node* item0 = list->make_child<eng::Control>("Item");
    eng::Node* item1 = list->make_child<eng::Control>("Other");
    eng::Node* dui = item1->make_child<eng::Control>("Dui");
    struct Case {
        const char* path;
        bool visible;
        eng::Node* expected;
    };
    // The flag in the middle asks for visible nodes only. "//A//Item" skips a level and can only
    // mean the hidden list's child. "#1" must lead to B's List, the one that has Dui below it,
    // while an index past the matches or one that is no number gives null.
    const Case cases[] = {
        {"B/List/Item", false, item0}, {"root/B/List", false, list},
        {"//List", false, list},  // a visible match is preferred
        {"//List/Item", true, item0},  {"//A//Item", false, hidden_list->child(0)},
        {"//List#1/Dui", false, dui},  {"//List#7", false, nullptr},
        {"//List#x", false, nullptr},  {"A/List/Item", true, nullptr},  // hidden through its parent
        {"//Missing", false, nullptr},
    };
    // Compares node pointers, so a node with the right name in the wrong place still fails.
    for (const Case& c : cases)
        EXPECT_EQ(ScriptRunner::resolve(tree.root(), c.path, c.visible), c.expected) << c.path;
}

// Runs three scripts against one app: one that passes, one whose click is covered, and one with an
// unknown command.
TEST(ScriptRunnerTest, ClicksGoThroughDispatchAndAFailingLineIsNamed) {
    eng::set_log_echo(false);
    App app(headless_options("script"));
    ASSERT_TRUE(app.init());
    auto* scene = app.services().scene->current_scene();
    ASSERT_NE(scene, nullptr);
    auto* target = scene->make_child<eng::Control>("Target");
    target->set_position({100, 100});
    target->set_size({200, 100});
    int presses = 0;
    // Counts presses only, so the release that ends a click does not add a second one.
    target->gui_input_signal.connect(target->lifetime(), [&](eng::InputEvent& e) {
        if (e.is_primary_press()) ++presses;
    });
    ScriptRunner ok(app);
    // The comment line must be skipped, and a run without failures returns 0.
    ok.load_text("click //Target\nwait 0.1\nexpect_visible //Target\n# comment\nexpect_log 加密初始化完成\n");
    EXPECT_EQ(ok.run(), 0) << ok.failure();
    EXPECT_EQ(presses, 1);

    // Added after the target and as large as the screen, so it lies over the target and receives
    // the click first.
    auto* cover = scene->make_child<eng::Control>("Cover");
    cover->set_position({0, 0});
    cover->set_size({1920, 1080});
    ScriptRunner covered(app);
    covered.load_text("click //Target\nexpect_hidden //Nothing\n");
    EXPECT_EQ(covered.run(), 1);
    EXPECT_EQ(presses, 1);  // the covering control took the press
    EXPECT_NE(covered.failure().find(":2:"), std::string::npos) << covered.failure();

    ScriptRunner bad(app);
    bad.load_text("wait 0.1\nfly away\n");
    EXPECT_EQ(bad.run(), 1);
    EXPECT_NE(bad.failure().find(":2: fly away"), std::string::npos) << bad.failure();
    eng::set_log_echo(true);
}

// Saves a picture of the start scene, reads it back and counts distinct colours; a blank picture
// would have just one.
TEST(Screenshot, TheStartSceneIsNotBlank) {
    eng::set_log_echo(false);
    Options o = headless_options("shot");
    App app(o);
    ASSERT_TRUE(app.init());
    // Runs a few frames first so that the scene has been updated and drawn before the capture.
    for (int i = 0; i < 5; ++i) app.step_frame();
    const std::string path = o.user_dir + "/shot.png";
    ASSERT_TRUE(app.screenshot(path));
    eng::set_log_echo(true);
    std::string png_error;
    SDL_Surface* loaded = eng::decode_png_file(path, png_error);
    ASSERT_NE(loaded, nullptr);
    // Fixes the layout at four bytes a pixel, whatever the file held, so that the pixels can be
    // read as 32-bit values below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Released before the next check, so a failed conversion does not leave it allocated.
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 1920);
    EXPECT_EQ(rgba->h, 1080);
    std::set<uint32_t> colours;
    // Samples every 17th row and 23rd column, 64 by 84 points, instead of two million pixels.
    // Dividing the pitch by 4 gives the row length in pixels, including any padding. The mask
    // drops the low four bits of each channel, so 0x81 and 0x8F count as one shade and slight
    // variations do not raise the count.
    for (int y = 0; y < rgba->h; y += 17)
        for (int x = 0; x < rgba->w; x += 23)
            colours.insert(static_cast<uint32_t*>(rgba->pixels)[y * (rgba->pitch / 4) + x] & 0xF0F0F0F0u);
    SDL_FreeSurface(rgba);
    EXPECT_GT(colours.size(), 20u);
}

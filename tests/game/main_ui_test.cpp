// The main screen: start routine, pages, browsing, the start button, the switches, the developer
// settings, the crow and the Android login path (with a stand-in account plugin).
#include "front/main_ui.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "build_config.h"
#include "engine/animation_player.h"
#include "engine/label.h"
#include "engine/random.h"
#include "engine/texture_rect.h"
#include "main_test_support.h"
#include "services/answer_manager.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/save_manager.h"
#include "services/sound_manager.h"
#include "services/tips_manager.h"
#include "widgets/xing.h"

using main_test::FakeAds;
using main_test::MainApp;
using main_test::Setup;

namespace {

// A missing label gives a text with its name in it, so a failed comparison says which element
// wasn't found.
std::string text_of(MainApp& app, std::string_view name) {
    auto* l = app.find<eng::Label>(name);
    return l ? l->text() : std::string("<no ") + std::string(name) + ">";
}

// A missing element counts as not visible. A check for false therefore also passes when the name
// doesn't exist in the scene.
bool visible(MainApp& app, std::string_view name) {
    eng::Control* c = app.find(name);
    return c && c->is_visible_in_tree();
}

// Start page, then the selection page once its animation has ended.
void open_selection(MainApp& app) {
    // The click must land on a visible, uncovered button, so this works from the start page only.
    // The wait lets the page change finish before anything on the selection page is pressed.
    app.click("SelectButton");
    app.wait(1.0);
}

// -1 stands for a missing element and stays apart from 0, which is a valid count for a new player.
int stars_shown(MainApp& app) {
    auto* xing = app.find<Xing>("Xing");
    return xing ? static_cast<int>(xing->star_kinds().size()) : -1;
}

}  // namespace

TEST(MainUiTest, NewPlayerStartsOnTheStartPageOfCaseOneWithVersionAndSwitches) {
    MainApp app;
    MainUi* main = app.main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->current_main_status, MainStatus::START_GAME);
    // LOGIN comes first, briefly, then START_GAME at once off Android.
    const auto& lines = app.log().lines();
    // Both begin at the size of the log, meaning not found. The first login line is kept, while
    // the start line is overwritten by later ones. A missing login line leaves the size itself,
    // which can't be below the start position, so the check fails.
    size_t login = lines.size(), start = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text == "进入登录状态" && login == lines.size()) login = i;
        if (lines[i].text == "进入开始游戏状态") start = i;
    }
    EXPECT_LT(login, start);
    EXPECT_EQ(app.services().level->get_current_level_index(), 1);
    EXPECT_TRUE(visible(app, "SelectButton"));
    EXPECT_FALSE(visible(app, "LoginButton"));
    EXPECT_FALSE(visible(app, "StartButton"));  // the selection page waits behind "start"'s first frame
    EXPECT_EQ(text_of(app, "VersionLabel"), std::string("版本 ") + build_config::VERSION);
    EXPECT_TRUE(app.find<eng::Button>("MusicButton")->is_pressed());
    EXPECT_TRUE(app.find<eng::Button>("EffectButton")->is_pressed());
    // Showing the saved switches is not a press: nothing was saved.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(app.app().options().user_dir) / "save_game.dat"));
    EXPECT_FALSE(app.services().answer->get_is_quick_pass_mode());
}

TEST(MainUiTest, SelectionShowsTheOpenCaseAndBackReturnsToTheStartPage) {
    MainApp app;
    LevelManager& level = *app.services().level;
    // Both counts are read before the page opens, because only the difference is checked and
    // earlier plays must not matter.
    const int open_book = app.services().sound->get_sfx_play_count("UIOpenBook");
    const int presses = app.services().sound->get_sfx_play_count("UIPress");
    open_selection(app);
    // Every push button of the scene has the press sound, once.
    EXPECT_EQ(app.services().sound->get_sfx_play_count("UIPress"), presses + 1);
    EXPECT_EQ(app.main()->current_main_status, MainStatus::SELECT_LEVEL);
    EXPECT_TRUE(app.logged("进入选择关卡状态"));
    EXPECT_FALSE(visible(app, "SelectButton"));
    EXPECT_TRUE(visible(app, "StartButton"));
    EXPECT_EQ(text_of(app, "LevelTitle"), level.get_current_level_title());
    EXPECT_EQ(text_of(app, "DeathLabel"), "死因:" + level.get_current_level_death_cause());
    EXPECT_EQ(text_of(app, "StartButtonLabel"), "谜题01");
    EXPECT_EQ(app.find<eng::TextureRect>("Sizhe")->texture_path(), "Textures/level/1/sizhe.png");
    // Case 1 of a new player is open but not solved, so it carries neither stamp.
    EXPECT_FALSE(visible(app, "Pojie"));
    EXPECT_FALSE(visible(app, "Weijiesuo"));
    EXPECT_EQ(text_of(app, "NanduLabel"), "简单");
    EXPECT_EQ(stars_shown(app), 0);
    // The number in the file name is the title level: 0 here, and 3 in the developer settings
    // test.
    EXPECT_EQ(app.find<eng::TextureRect>("Chenghao")->texture_path(), "Textures/Images/ZTCH_0.png");
    EXPECT_EQ(app.services().sound->get_sfx_play_count("UIOpenBook"), open_book + 1);
    EXPECT_TRUE(visible(app, "HandFigure"));
    EXPECT_TRUE(visible(app, "DeathLabel"));

    app.click("BackButton");
    app.wait(1.0);
    EXPECT_EQ(app.main()->current_main_status, MainStatus::START_GAME);
    EXPECT_TRUE(visible(app, "SelectButton"));
    EXPECT_FALSE(visible(app, "StartButton"));
}

TEST(MainUiTest, StampsFollowTheHighestSolvedCase) {
    // One row: the highest solved case, the case to browse to, and the two stamps expected there.
    // A case is solved up to the highest and locked from two above it. With 3 solved, case 2 is
    // solved, 4 is open without a stamp and 5 is locked.
    struct Case {
        int highest;
        int shown;
        bool solved;
        bool locked;
    };
    for (const Case& c : {Case{0, 1, false, false}, Case{0, 2, false, true}, Case{3, 2, true, false},
                          Case{3, 4, false, false}, Case{3, 5, false, true}, Case{12, 12, true, false}}) {
        MainApp app;
        LevelManager& level = *app.services().level;
        // Set before the rebuild, since the screen picks the case to open when it starts.
        level.set_highest_level_index(c.highest);
        app.rebuild_main();
        open_selection(app);
        // Browsing wraps around, so going right reaches any valid case. With 3 solved the page
        // opens on 4, and case 2 is reached by way of the last case and case 1. The wait lets one
        // change end before the next press.
        while (level.get_current_level_index() != c.shown) {
            app.click("RButton");
            app.wait(0.6);
        }
        EXPECT_EQ(visible(app, "Pojie"), c.solved) << c.highest << "/" << c.shown;
        EXPECT_EQ(visible(app, "Weijiesuo"), c.locked) << c.highest << "/" << c.shown;
    }
}

TEST(MainUiTest, TheScreenOpensOnTheNextCaseOrTheLastOne) {
    // The screen opens one past the highest solved case, held at the last: 4 gives 5, 11 gives 12,
    // and 12 stays 12.
    for (auto [highest, expected] : {std::pair{0, 1}, {4, 5}, {11, 12}, {12, 12}}) {
        MainApp app;
        app.services().level->set_highest_level_index(highest);
        app.rebuild_main();
        EXPECT_EQ(app.services().level->get_current_level_index(), expected) << highest;
    }
}

TEST(MainUiTest, BrowsingWrapsAroundAndTheChangeAnimationRefreshesThePage) {
    MainApp app;
    LevelManager& level = *app.services().level;
    const int count = level.get_max_level_index();
    // With a single case both directions would lead back to it, and the wrap couldn't be told from
    // standing still.
    ASSERT_GE(count, 2);
    open_selection(app);

    app.click("LButton");
    EXPECT_TRUE(app.logged("左按钮点击事件"));
    // Left from case 1 wraps to the last. The index changes with the press, although the page
    // still shows the old case until the animation refreshes it.
    EXPECT_EQ(level.get_current_level_index(), count);
    // The page is refreshed from inside "change", not by the press itself.
    EXPECT_EQ(text_of(app, "StartButtonLabel"), "谜题01");
    app.wait(0.6);
    EXPECT_EQ(text_of(app, "StartButtonLabel"), "谜题" + MainUi::two_digit_index(count));
    EXPECT_EQ(text_of(app, "LevelTitle"), level.get_current_level_title());
    EXPECT_EQ(app.find<eng::TextureRect>("Sizhe")->texture_path(),
              "Textures/level/" + std::to_string(count) + "/sizhe.png");
    // A new player has solved nothing, so the last case is locked.
    EXPECT_TRUE(visible(app, "Weijiesuo"));

    app.click("RButton");
    EXPECT_TRUE(app.logged("右按钮点击事件"));
    app.wait(0.6);
    EXPECT_EQ(level.get_current_level_index(), 1);
    EXPECT_EQ(text_of(app, "StartButtonLabel"), "谜题01");

    // Two presses in quick succession: the page still ends on the case chosen last.
    app.click("RButton");
    // No wait in between: this press arrives while the change started by the one before is still
    // playing.
    app.click("RButton");
    app.wait(0.6);
    EXPECT_EQ(level.get_current_level_index(), 3);
    EXPECT_EQ(text_of(app, "StartButtonLabel"), "谜题03");
    auto* panel = app.find("CasePanel");
    // The interrupted change must not leave the panel partly transparent.
    EXPECT_FLOAT_EQ(panel->modulate().a, 1.0f);
}

TEST(MainUiTest, TwoDigitIndexAndStartLabel) {
    for (auto [n, text] : {std::pair{1, "01"}, {7, "07"}, {9, "09"}, {10, "10"}, {12, "12"}})
        EXPECT_EQ(MainUi::two_digit_index(n), text) << n;
    MainApp app;
    // With all twelve solved the page opens on 12, so the label is first seen with two real
    // digits. Five steps to the left then lead to 7, which needs the leading zero.
    app.services().level->set_highest_level_index(12);
    app.rebuild_main();
    open_selection(app);
    EXPECT_EQ(text_of(app, "StartButtonLabel"), "谜题12");
    for (int i = 0; i < 5; ++i) {
        app.click("LButton");
        app.wait(0.6);
    }
    EXPECT_EQ(text_of(app, "StartButtonLabel"), "谜题07");
}

TEST(MainUiTest, StartOnALockedCaseShowsTheToastAndStays) {
    MainApp app;
    // A child of the root and not of the scene, so it outlives the rebuild of the main screen
    // below.
    auto* fake = app.tree().root()->make_child<FakeAds>();
    // Has to be in place before the rebuild, because the screen deals with the account plugin when
    // it starts.
    app.services().ads = fake;
    app.rebuild_main();
    open_selection(app);
    app.click("RButton");
    app.wait(0.6);
    ASSERT_EQ(app.services().level->get_current_level_index(), 2);
    app.click("StartButton");
    // The toast appears within the press. The checks after it show that nothing else of the start
    // path ran: no index logged, no level reported, no switch begun.
    ASSERT_GE(app.services().tips->child_count(), 1);
    eng::Label* toast = eng::find_by_name_as<eng::Label>(*app.services().tips, "TipsLabel");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->text(), "当前关卡未解锁");
    EXPECT_FALSE(app.logged("当前关卡索引: "));
    EXPECT_FALSE(app.logged("SceneManager: 开始加载场景: "));
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_EQ(app.services().scene->current_scene_type, Scene_Type::MAIN);
}

TEST(MainUiTest, StartOnAnOpenOrSolvedCaseReportsItAndSwitchesToTheGame) {
    // With 0 solved the page opens on case 1, which is open but not solved. With 3 solved it opens
    // on 4, and one step left reaches the solved case 3. Both kinds have to start.
    for (int highest : {0, 3}) {
        MainApp app(main_test::on_data(main_test::data_root_with_stub_game()));
        auto* fake = app.tree().root()->make_child<FakeAds>();
        app.services().ads = fake;
        app.services().level->set_highest_level_index(highest);
        app.rebuild_main();
        open_selection(app);
        if (highest > 0) {
            app.click("LButton");  // a solved case: 4 -> 3
            app.wait(0.6);
        }
        const int n = app.services().level->get_current_level_index();
        app.click("StartButton");
        EXPECT_TRUE(app.logged("当前关卡索引: " + std::to_string(n)));
        // Stops the test unless there is exactly one report, so that reading the first entry below
        // is valid.
        ASSERT_EQ(fake->calls.size(), 1u);
        EXPECT_EQ(fake->calls[0], "report_level:" + std::to_string(n));
        // The type changes as soon as the switch is requested, while the scene itself is exchanged
        // only later, behind the overlay.
        EXPECT_EQ(app.services().scene->current_scene_type, Scene_Type::GAME);
        EXPECT_TRUE(app.logged("SceneManager: 开始加载场景: Scenes/game"));
    }
}

TEST(MainUiTest, SwitchesSetTheirBusAndSaveAndShowOffAfterARestart) {
    // A named folder is kept when the app ends, which is what lets the second app below find the
    // saved switches.
    const std::string user = main_test::fresh_dir("main_switch");
    const auto save_file = std::filesystem::path(user) / "save_game.dat";
    {
        // Lives in its own block, so this app has shut down completely before another one starts
        // in the same folder.
        MainApp app(main_test::in_user_dir(user));
        app.click("MusicButton");
        EXPECT_TRUE(app.logged("音乐按钮点击事件"));
        EXPECT_FALSE(app.services().sound->get_bgm_volume_switch());
        // Switching off is expressed as bus volume 0, and switching on again brings 1.0. The other
        // bus keeps its state.
        EXPECT_FLOAT_EQ(app.services().sound->get_bus_volume(static_cast<int>(BusName::Music)), 0.0f);
        EXPECT_TRUE(app.services().sound->get_sfx_volume_switch());
        EXPECT_TRUE(std::filesystem::exists(save_file));
        // Removed so that the file's return after the next press proves that the effect switch
        // saves on its own.
        std::filesystem::remove(save_file);
        app.click("EffectButton");
        EXPECT_TRUE(app.logged("音效按钮点击事件"));
        EXPECT_FALSE(app.services().sound->get_sfx_volume_switch());
        EXPECT_TRUE(std::filesystem::exists(save_file));
        app.click("EffectButton");
        EXPECT_TRUE(app.services().sound->get_sfx_volume_switch());
        EXPECT_FLOAT_EQ(app.services().sound->get_bus_volume(static_cast<int>(BusName::SFX)), 1.0f);
    }
    MainApp again(main_test::in_user_dir(user));
    // The file written by the music press was deleted above, so this value comes from a later
    // save. A save therefore carries both switches and not just the one pressed.
    EXPECT_FALSE(again.find<eng::Button>("MusicButton")->is_pressed());
    EXPECT_TRUE(again.find<eng::Button>("EffectButton")->is_pressed());
    EXPECT_FALSE(again.services().sound->get_bgm_volume_switch());
}

TEST(MainUiTest, DeveloperSettingsFromTheLayoutAndTheCommandLine) {
    {
        // The layout's settings are all off: nothing changes, quick pass is passed as false.
        MainApp app;
        // Set to true first, so the false found after the rebuild was really written by the screen
        // and isn't just the default.
        app.services().answer->set_is_quick_pass_mode(true);
        app.rebuild_main();
        EXPECT_FALSE(app.services().answer->get_is_quick_pass_mode());
        EXPECT_EQ(app.services().level->get_highest_level_index(), 0);
        EXPECT_FALSE(app.services().guide->get_is_new_user_tutorial());
        EXPECT_FALSE(app.logged("设置星级为"));
    }
    DeveloperOverrides d;
    d.quick_pass = true;
    d.star_level = 9;
    d.title_level = 3;
    d.level_unlock = 5;
    d.close_newbie_guide = true;
    // The overrides are passed in with the app's options, so they already apply to the first main
    // screen and no rebuild is needed.
    MainApp app(main_test::with_developer(d));
    LevelManager& level = *app.services().level;
    EXPECT_TRUE(app.services().answer->get_is_quick_pass_mode());
    EXPECT_EQ(level.get_current_star_level(), 9);
    EXPECT_EQ(level.get_current_title_level(), 3);
    EXPECT_TRUE(app.logged("设置星级为9"));
    EXPECT_TRUE(app.logged("设置称号等级为3"));
    // Unlocking case 5 makes it the open one, not a solved one: the highest solved case becomes 5
    // - 1 = 4, and the screen opens on 5.
    EXPECT_EQ(level.get_highest_level_index(), 4);
    EXPECT_EQ(level.get_current_level_index(), 5);
    // Closing the newbie guide shows up as true here, the opposite of the value found above with
    // the settings off.
    EXPECT_TRUE(app.services().guide->get_is_new_user_tutorial());
    open_selection(app);
    EXPECT_EQ(stars_shown(app), 9);
    // A whole title's worth of stars stays on the screen.
    for (const auto& star : app.find<Xing>("Xing")->children()) {
        // Only visible controls count; other children have no place on the screen to check.
        auto* c = dynamic_cast<eng::Control*>(star.get());
        if (c && c->is_visible_in_tree()) {
            EXPECT_LE(c->global_rect().end().x, 1920.0f) << c->name();
        }
    }
    EXPECT_EQ(app.find<eng::TextureRect>("Chenghao")->texture_path(), "Textures/Images/ZTCH_3.png");
    EXPECT_FALSE(visible(app, "Pojie"));
    // The four cases below the unlocked one count as solved, so each has to carry its stamp.
    for (int n = 4; n >= 1; --n) {
        app.click("LButton");
        app.wait(0.6);
        EXPECT_EQ(level.get_current_level_index(), n);
        EXPECT_TRUE(visible(app, "Pojie")) << n;
    }
    // They run on every start of the screen: a star level changed meanwhile is set again.
    level.set_current_star_level(1);
    app.rebuild_main();
    EXPECT_EQ(level.get_current_star_level(), 9);
    // Logged once when the app started and once in the rebuild.
    EXPECT_EQ(app.logged_count("设置星级为9"), 2);
}

TEST(MainUiTest, TheCrowCawsAtTheDrawnMomentOfAnEvenPeriod) {
    MainApp app;
    SoundManager& sound = *app.services().sound;
    // Find a seed whose first draw falls in the caw half and whose second draw finds a second
    // period silent; replay it on a copy to know the moment.
    uint64_t seed = 1;
    double delay = 0.0;
    for (;; ++seed) {
        // The same seed gives the same draws, so this copy foretells what the screen will draw.
        // The order has to match the screen's own: whether to caw, the moment within the period,
        // then whether to caw in the next one. Another draw in between would shift everything
        // after it.
        eng::Random r(seed);
        if (r.unit() >= MainUi::CROW_SOUND_PROBABILITY) continue;
        delay = r.range_real(0.0, MainUi::CROW_SOUND_INTERVAL);
        // Keeps the moment more than a second from the start, so the half-second margins on both
        // sides of it stay inside the period. The loop has no limit and ends at the first seed
        // that fits.
        if (delay > 1.0 && delay < 28.0 && r.unit() >= MainUi::CROW_SOUND_PROBABILITY) break;
    }
    // Seeded directly before the rebuild, so the new screen's first draws are the ones replayed
    // above.
    app.services().random->seed(seed);
    app.rebuild_main();
    const int before = sound.get_sfx_play_count("UIWuyajiao");
    // Ends half a second before the caw. The next wait ends half a second after it, so the sound
    // must fall between the two checks.
    app.wait(delay - 0.5);
    EXPECT_EQ(sound.get_sfx_play_count("UIWuyajiao"), before);
    app.wait(1.0);
    EXPECT_EQ(sound.get_sfx_play_count("UIWuyajiao"), before + 1);
    // The second period drew a silent half: nothing more up to the third tick.
    app.wait(MainUi::CROW_SOUND_INTERVAL * 2 - delay - 1.0);
    // The waits add up to (delay - 0.5) + 1.0 + (2 * interval - delay - 1.0), that is two
    // intervals less 0.5 s. The check falls just short of the third tick, whose draw wasn't
    // replayed.
    EXPECT_EQ(sound.get_sfx_play_count("UIWuyajiao"), before + 1);

    // Leaving the screen stops both timers.
    app.services().random->seed(seed);
    app.rebuild_main();
    // Replaces the screen before the drawn moment is reached, with a caw still due. The wait of a
    // whole interval covers that moment, so a timer left running would be heard.
    app.services().scene->set_current_scene(std::make_unique<eng::Control>("Elsewhere"));
    app.wait(MainUi::CROW_SOUND_INTERVAL);
    EXPECT_EQ(sound.get_sfx_play_count("UIWuyajiao"), before + 1);
}

TEST(MainUiTest, AndroidLoginPathWithTheAccountEvents) {
    MainApp app(main_test::on_platform("Android"));
    auto* fake = app.tree().root()->make_child<FakeAds>();
    app.services().ads = fake;
    app.tree().set_safe_area_offset({48, 0});
    // Read from the screen that was built before the offset was set, so it is the unshifted
    // position. The rebuilt one must sit 48 further right.
    const eng::Vec2 music_at = app.find("MusicButton")->position();
    MainUi* main = app.rebuild_main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(app.find("MusicButton")->position(), music_at + eng::Vec2(48, 0));
    EXPECT_EQ(main->current_main_status, MainStatus::LOGIN);
    // The whole list is compared: starting the screen on Android initialises the plugin but must
    // not log in by itself.
    EXPECT_EQ(fake->calls, std::vector<std::string>{"init_sdk"});
    EXPECT_TRUE(visible(app, "LoginButton"));
    EXPECT_FALSE(visible(app, "SelectButton"));

    app.click("LoginButton");
    EXPECT_EQ(fake->calls.back(), "login");
    EXPECT_FALSE(visible(app, "LoginButton"));
    // Both buttons are hidden while the request is open, so it can't be sent twice. Failure and
    // cancellation each bring the login button back.
    EXPECT_FALSE(visible(app, "SelectButton"));

    fake->login_fail.emit("网络错误");
    EXPECT_EQ(fake->calls.back(), "print:登录失败:网络错误");
    EXPECT_TRUE(visible(app, "LoginButton"));
    fake->login_cancel.emit();
    EXPECT_EQ(fake->calls.back(), "print:登录取消");
    EXPECT_TRUE(visible(app, "LoginButton"));

    fake->calls.clear();
    fake->login_success.emit();
    EXPECT_TRUE(app.logged("登录成功"));
    // The order counts here: the callback is set up before the compliance check is started.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"compliance_callback", "compliance_startup",
                                                     "set_data_analysis_account_id"}));
    // This event, not the successful login before it, is the one after which the account counts as
    // logged in and the start page is checked.
    fake->compliance_success.emit();
    EXPECT_TRUE(fake->get_is_login());
    EXPECT_EQ(main->current_main_status, MainStatus::START_GAME);
    EXPECT_TRUE(visible(app, "SelectButton"));
    EXPECT_FALSE(visible(app, "LoginButton"));

    fake->calls.clear();
    fake->compliance_switch_account.emit();
    EXPECT_FALSE(fake->get_is_login());
    EXPECT_EQ(fake->calls, std::vector<std::string>{"logout"});
    EXPECT_TRUE(app.logged("退出账号"));
    EXPECT_TRUE(app.logged("用户openid:openid-1"));
    EXPECT_TRUE(app.logged("用户unionid:unionid-1"));
    EXPECT_EQ(main->current_main_status, MainStatus::LOGIN);
    EXPECT_TRUE(visible(app, "LoginButton"));

    // Logged in, a new main screen opens its start page at once and no longer listens.
    fake->compliance_success.emit();
    fake->calls.clear();
    // The account is logged in again at this point, so the new screen skips the login state and
    // makes no request to the plugin, not even the initialisation.
    main = app.rebuild_main();
    EXPECT_EQ(main->current_main_status, MainStatus::START_GAME);
    EXPECT_TRUE(fake->calls.empty());
    fake->compliance_switch_account.emit();
    EXPECT_EQ(main->current_main_status, MainStatus::START_GAME);
}

// Some store plugins answer within the request itself; the screen still ends with the button
// that the answer calls for, never with both hidden.
TEST(MainUiTest, AnAccountAnswerInsideTheLoginRequestLeavesItsButtonShown) {
    enum class Answer { FAIL, CANCEL, PASSED };
    // Raises the account events from inside the request, before the screen's own press handling
    // has returned. Whatever the screen does after the request must not undo what the answer has
    // already set.
    struct AnsweringAds : FakeAds {
        Answer answer = Answer::FAIL;
        void login() override {
            // Records the request before answering, so the order of the calls stays that of a
            // normal plugin.
            FakeAds::login();
            if (answer == Answer::FAIL) login_fail.emit("离线");
            if (answer == Answer::CANCEL) login_cancel.emit();
            // Starts the longest chain: the screen reacts to the success by starting the
            // compliance check, which below answers at once as well. The whole login then runs
            // within one click.
            if (answer == Answer::PASSED) login_success.emit();
        }
        void compliance_startup() override {
            FakeAds::compliance_startup();
            compliance_success.emit();
        }
    };
    struct Case {
        Answer answer;
        MainStatus status;
        bool login_shown;
        bool select_shown;
    };
    // A failed or cancelled login ends on the login button and a passed one on the start page's
    // button. In each row exactly one of the two is shown.
    for (const Case& c : {Case{Answer::FAIL, MainStatus::LOGIN, true, false},
                          Case{Answer::CANCEL, MainStatus::LOGIN, true, false},
                          Case{Answer::PASSED, MainStatus::START_GAME, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        MainApp app(main_test::on_platform("Android"));
        auto* ads = app.tree().root()->make_child<AnsweringAds>();
        ads->answer = c.answer;
        app.services().ads = ads;
        MainUi* main = app.rebuild_main();
        app.click("LoginButton");
        EXPECT_EQ(main->current_main_status, c.status);
        EXPECT_EQ(visible(app, "LoginButton"), c.login_shown);
        EXPECT_EQ(visible(app, "SelectButton"), c.select_shown);
    }
}

// An account switch asked for on the case page takes the player back to the start page and its
// login button.
TEST(MainUiTest, AnAccountSwitchOnTheCasePageReturnsToTheLoginButton) {
    // The usual login is run first with events sent from outside the request, because the case
    // page can only be reached from the start page.
    MainApp app(main_test::on_platform("Android"));
    auto* fake = app.tree().root()->make_child<FakeAds>();
    app.services().ads = fake;
    MainUi* main = app.rebuild_main();
    app.click("LoginButton");
    fake->login_success.emit();
    fake->compliance_success.emit();
    open_selection(app);
    ASSERT_TRUE(visible(app, "StartButton"));
    fake->compliance_switch_account.emit();
    // Gives the way back from the case page time to finish; only then are the buttons of both
    // pages checked.
    app.wait(1.0);
    EXPECT_EQ(main->current_main_status, MainStatus::LOGIN);
    EXPECT_TRUE(visible(app, "LoginButton"));
    EXPECT_FALSE(visible(app, "SelectButton"));
    EXPECT_FALSE(visible(app, "StartButton"));
}

TEST(MainUiTest, AnOpenStartPageIgnoresAccountEventsOffAndroid) {
    MainApp app;
    auto* fake = app.tree().root()->make_child<FakeAds>();
    app.services().ads = fake;
    MainUi* main = app.rebuild_main();
    // Off Android the plugin isn't even initialised.
    EXPECT_TRUE(fake->calls.empty());
    // Sent to a screen that is already on its start page. Neither event may bring back the login
    // button, which has no use on this platform.
    fake->compliance_switch_account.emit();
    fake->login_fail.emit("x");
    EXPECT_EQ(main->current_main_status, MainStatus::START_GAME);
    EXPECT_TRUE(visible(app, "SelectButton"));
}

TEST(MainUiTest, PlayAnimationCanStopAtTheFirstFrame) {
    MainApp app;
    MainUi* main = app.main();
    open_selection(app);
    // The second argument holds the animation at its first frame, which for "start" shows the
    // start page and hides the selection page.
    main->play_animation("start", true);
    // Long enough for the animation to have run on if it had only been started and not stopped.
    app.wait(1.0);
    EXPECT_TRUE(visible(app, "SelectButton"));
    EXPECT_FALSE(visible(app, "StartButton"));
    EXPECT_FALSE(main->animation_player->is_playing());
    // An unknown animation only logs.
    main->play_animation("nope");
    EXPECT_TRUE(app.logged("主界面没有动画 nope"));
}

// The simulated store plugins on the game clock: what a person trying the Android path on a
// desktop sees and what the bridge hears.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/scene_tree.h"
#include "platform/plugin_names.h"
#include "platform/plugin_registry.h"
#include "platform/simulated_ad_panel.h"
#include "platform/simulated_platform.h"

namespace {

namespace ads = platform::ads;
namespace acc = platform::account;

// Runs the simulated platform on a private tree and registry, with time moving only in wait(). A
// test normally builds it from a JSON script, subscribes, sends requests, waits, and then compares
// what was heard. The listeners are tied to life, which is declared after the registry and the
// tree and so is destroyed before them.
class Simulation {
public:
    explicit Simulation(const std::string& script_text = "{}") {
        eng::set_log_echo(false);
        const platform::SimulationParse parsed = platform::parse_simulation_script(script_text);
        // Only an EXPECT is possible here, because the fatal ASSERT macros contain a return
        // statement that a constructor does not accept. A bad script is therefore reported, but
        // the test carries on.
        EXPECT_TRUE(parsed.ok) << parsed.error;
        sim = tree.root()->make_child<platform::SimulatedPlatform>(registry, parsed.script);
        sim->install();
    }
    ~Simulation() { eng::set_log_echo(true); }

    // Looked up anew on each call, because a script can delay the plugin. The result is null until
    // it has appeared, so listen() and init_ad() must not be called before then.
    platform::Plugin* ad() { return registry.get_plugin(ads::PLUGIN_NAME); }
    platform::Plugin* account() { return registry.get_plugin(acc::PLUGIN_NAME); }
    // Records the codes of the reward callback and the init answers.
    void listen() {
        ad()->event(ads::ON_REWARD)->connect(life, [this](const platform::PluginArgs& a) {
            codes.push_back(eng::to_int(a[0]));
        });
        // The init answers are stored as raw variants, unlike the codes, so that a test can also
        // check whether the answer came as a bool, an int or a float.
        ad()->event(ads::ON_INIT)->connect(life, [this](const platform::PluginArgs& a) {
            inits.push_back(a[0]);
        });
    }
    // All four values must be non-empty, or the answer is 500. The wait is long enough for the
    // answer to arrive before the caller goes on.
    void init_ad() {
        ad()->request(ads::INIT, {std::string("m"), std::string("n"), std::string("s"), std::string("k")});
        wait(0.25);
    }
    void wait(double seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / eng::FIXED_STEP)); ++i)
            tree.step(eng::FIXED_STEP);
    }
    platform::SimulatedAdPanel& panel() { return *sim->ad_panel(); }

    eng::LogCapture log;
    platform::PluginRegistry registry;
    eng::SceneTree tree;
    platform::SimulatedPlatform* sim = nullptr;
    eng::Lifetime life;
    std::vector<int> codes;
    std::vector<eng::Variant> inits;
};

}  // namespace

TEST(SimulatedAds, TheDefaultAdvertisementPlaysItsCountdownThenRewardsAndCloses) {
    Simulation s;
    s.listen();
    s.init_ad();
    ASSERT_EQ(s.inits.size(), 1u);
    EXPECT_EQ(std::get<int>(s.inits[0]), 200);
    s.ad()->request(ads::LOAD_REWARD_AD, {std::string("s")});
    // The first three codes arrive before the countdown has finished. At 0.55 + 2.9 = 3.45 s
    // nothing more has come; by 3.65 s the reward (207) has been sent, followed by the close
    // (204).
    s.wait(0.55);
    EXPECT_EQ(s.codes, (std::vector<int>{200, 201, 202}));
    EXPECT_TRUE(s.panel().is_panel_visible());
    EXPECT_TRUE(s.panel().is_playing());
    s.wait(2.9);
    EXPECT_EQ(s.codes.size(), 3u);  // nothing before the countdown ends
    s.wait(0.2);
    EXPECT_EQ(s.codes, (std::vector<int>{200, 201, 202, 207, 204}));
    EXPECT_FALSE(s.panel().is_panel_visible());
}

TEST(SimulatedAds, AnEarlyCloseClosesWithoutARewardAndCancelsTheRest) {
    Simulation s;
    s.listen();
    s.init_ad();
    s.ad()->request(ads::LOAD_REWARD_AD);
    s.wait(1.0);
    auto* close = dynamic_cast<eng::Button*>(s.panel().find("SimulatedAdPanel/AdCloseButton"));
    ASSERT_NE(close, nullptr);
    // Emitting the signal stands in for a click and runs its handlers immediately, so the close
    // code is expected without another wait.
    close->pressed.emit();
    EXPECT_EQ(s.codes, (std::vector<int>{200, 201, 202, 204}));
    EXPECT_FALSE(s.panel().is_panel_visible());
    // Longer than what is left of the countdown, so a reward that had been left scheduled would
    // show up as a fifth code.
    s.wait(4.0);
    EXPECT_EQ(s.codes.size(), 4u);
}

TEST(SimulatedAds, ALoadBeforeTheInitialisationIsAnswered4208) {
    Simulation s;
    std::string message;
    // This test skips init_ad() on purpose and reads the second argument, the message, since that
    // is where 4208 is looked for.
    s.ad()->event(ads::ON_REWARD)->connect(s.life, [&](const platform::PluginArgs& a) {
        message = eng::to_string(a[1]);
    });
    s.ad()->request(ads::LOAD_REWARD_AD);
    s.wait(0.2);
    EXPECT_NE(message.find("4208"), std::string::npos);
}

TEST(SimulatedAds, ScriptedSequencesAndInitAnswersTakeTheirTurnsAndTheLastRepeats) {
    // Each request takes the next entry of its list, and the last entry repeats. Three loads
    // therefore give 204 and 207, then 208, then 208 again. The first sequence also puts the close
    // before the reward, and the order must be kept as scripted.
    Simulation s(R"({"ads": {"init": [{"code": false, "message": null}, {"code": 200.0}],
                             "show": [[{"code": 204, "after": 0.1}, {"code": 207, "after": 0.1}],
                                      [{"code": 208, "message": "timeout"}]]}})");
    s.listen();
    s.init_ad();
    s.init_ad();
    ASSERT_EQ(s.inits.size(), 2u);
    EXPECT_EQ(std::get<bool>(s.inits[0]), false);
    // The scripted 200.0 has to stay a float: asking the variant for a type it does not hold
    // throws, which would fail the test.
    EXPECT_EQ(std::get<float>(s.inits[1]), 200.0f);
    for (int i = 0; i < 3; ++i) {
        s.ad()->request(ads::LOAD_REWARD_AD);
        // Covers both delays of the first sequence, 0.1 + 0.1 s, so one load is finished before
        // the next begins.
        s.wait(0.3);
    }
    EXPECT_EQ(s.codes, (std::vector<int>{204, 207, 208, 208}));
}

TEST(SimulatedAds, InitWithAnEmptyValueIsAnswered500) {
    Simulation s;
    s.listen();
    s.ad()->request(ads::INIT, {std::string("m"), std::string(""), std::string("s"), std::string("k")});
    s.wait(0.3);
    ASSERT_EQ(s.inits.size(), 1u);
    EXPECT_EQ(std::get<int>(s.inits[0]), 500);
}

TEST(SimulatedAds, ALatePluginAppearsOnTime) {
    Simulation s(R"({"ads": {"appear_after": 1.2}})");
    s.wait(1.1);
    // The clock reads 1.1 s here, just short of the scripted 1.2 s, and 1.3 s at the second look.
    EXPECT_EQ(s.ad(), nullptr);
    s.wait(0.2);
    EXPECT_NE(s.ad(), nullptr);
}

TEST(SimulatedAccount, LoginsAndChecksFollowTheScript) {
    Simulation s(R"({"account": {"login": ["fail", "cancel", "success"], "login_message": "网络错误",
                                 "compliance": ["exited", "passed"], "delay": 0.1,
                                 "missing_events": ["on_compliance_exited"]}})");
    std::vector<std::string> heard;
    // The event name is captured by value, as the loop variable is gone by the time a callback
    // runs. An argument, if there is one, is appended after a colon, so the failure is recorded
    // together with its message.
    for (const char* e :
         {acc::ON_LOGIN_SUCCESS, acc::ON_LOGIN_FAIL, acc::ON_LOGIN_CANCEL, acc::ON_COMPLIANCE_PASSED})
        s.account()->event(e)->connect(s.life, [&heard, e](const platform::PluginArgs& a) {
            heard.push_back(std::string(e) + (a.empty() ? "" : ":" + eng::to_string(a[0])));
        });
    EXPECT_FALSE(s.account()->has_event(acc::ON_COMPLIANCE_EXITED));
    s.account()->request(acc::SET_CONFIG, {std::string(R"({"clientId":"c"})")});
    // Four logins against three scripted results: fail, cancel, success, and success once more
    // because the last one repeats. Each wait of 0.15 s outlasts the scripted delay of 0.1 s.
    for (int i = 0; i < 4; ++i) {
        s.account()->request(acc::LOGIN);
        s.wait(0.15);
    }
    // This first check is scripted as exited, but that event is listed as missing, so nothing is
    // heard. Only the second check adds an entry, for passed.
    s.account()->request(acc::COMPLIANCE_STARTUP);
    s.wait(0.15);
    s.account()->request(acc::COMPLIANCE_STARTUP);
    s.wait(0.15);
    EXPECT_EQ(heard, (std::vector<std::string>{std::string(acc::ON_LOGIN_FAIL) + ":网络错误",
                                               acc::ON_LOGIN_CANCEL, acc::ON_LOGIN_SUCCESS,
                                               acc::ON_LOGIN_SUCCESS, acc::ON_COMPLIANCE_PASSED}));
}

TEST(SimulatedAccount, ARejectedConfigurationFailsEveryLogin) {
    Simulation s;
    std::string failure;
    s.account()->event(acc::ON_LOGIN_FAIL)->connect(s.life, [&](const platform::PluginArgs& a) {
        failure = eng::to_string(a[0]);
    });
    s.account()->request(acc::SET_CONFIG, {std::string("not json")});
    s.account()->request(acc::LOGIN);
    s.wait(0.4);
    EXPECT_EQ(failure, "account configuration rejected");
    // The rejected text must not reach the log, as a real configuration carries the client's
    // identifier.
    EXPECT_FALSE(s.log.contains("not json"));
}

TEST(SimulatedAccount, MessagesForThePlayerShowOnThePhoneForAWhile) {
    Simulation s;
    s.account()->request(acc::PRINT_MESSAGE, {std::string("登录失败:网络错误")});
    auto* label = dynamic_cast<eng::Label*>(s.panel().find("PhoneMessageLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->is_visible());
    EXPECT_EQ(label->text(), "登录失败:网络错误");
    // The message label is shown independently of the advertisement panel, which must stay hidden.
    EXPECT_FALSE(s.panel().is_panel_visible());
    s.wait(platform::SimulatedAdPanel::MESSAGE_SECONDS + 0.1);
    EXPECT_FALSE(label->is_visible());
}

// The account side of AdsManager: binding, the configuration hand-over, the nine outcomes and
// the operations with and without a plugin.
#include <gtest/gtest.h>

#include "ads_test_support.h"

using ads_test::Bridge;
namespace acc = platform::account;

// The plugin is registered before start because binding happens there. The configuration has to be
// the first request it receives, and it must arrive as plain text although the bridge was given a
// cipher.
TEST(AdsAccount, BindingHandsOverTheDecipheredConfigurationOnce) {
    Bridge b;
    b.account = b.add_account();
    b.start();
    ASSERT_EQ(b.account->count(acc::SET_CONFIG), 1);
    EXPECT_EQ(b.account->calls[0].name, acc::SET_CONFIG);
    EXPECT_EQ(b.account->calls[0].args, platform::PluginArgs{std::string(ads_test::ACCOUNT_CONFIG)});
    // This is the clientToken value of the test configuration. Finding it in the log would mean
    // that the deciphered text had been written out.
    EXPECT_FALSE(b.log.contains("token-secret-7"));
    EXPECT_FALSE(b.log.contains("account plugin not found"));
}

TEST(AdsAccount, TheNineOutcomes) {
    struct Case {
        const char* outcome;
        platform::PluginArgs args;
        const char* event;  // raised by the bridge, or "" for none
        const char* log;    // logged by the bridge, or "" for none
    };
    // Five outcomes raise an event and four only write a log line. Of the five, the passed check
    // and the account switch do both, while the three login outcomes log nothing.
    const std::vector<Case> cases = {
        {acc::ON_LOGIN_SUCCESS, {}, "login_success", ""},
        {acc::ON_LOGIN_FAIL, {std::string("网络错误 code=7")}, "login_fail:网络错误 code=7", ""},
        {acc::ON_LOGIN_CANCEL, {}, "login_cancel", ""},
        {acc::ON_COMPLIANCE_PASSED, {}, "compliance_success", "实名认证和防沉迷回调成功"},
        {acc::ON_COMPLIANCE_EXITED, {}, "", "实名认证和防沉迷回调失败"},
        {acc::ON_COMPLIANCE_SWITCH_ACCOUNT, {}, "compliance_switch_account", "实名认证和防沉迷切换账号"},
        {acc::ON_COMPLIANCE_PERIOD_RESTRICT, {}, "", "实名认证和防沉迷周期限制"},
        {acc::ON_COMPLIANCE_DURATION_LIMIT, {}, "", "实名认证和防沉迷时长限制"},
        {acc::ON_COMPLIANCE_INVALID_CLIENT, {}, "", "实名认证和防沉迷无效客户端或网络错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        // A fresh bridge for each case keeps log lines and connections of one outcome from being
        // counted for the next.
        Bridge b;
        b.account = b.add_account();
        b.start();
        std::vector<std::string> events;
        // The order matters for two outcomes: the event before or after the log line.
        auto note = [&](std::string e) {
            // The log is looked at in the moment the event arrives, so the suffix tells whether
            // the line was already there. The test on *c.log keeps cases without an expected line
            // from ever getting the suffix.
            events.push_back(e + (b.log.contains(c.log) && *c.log ? "@after-log" : ""));
        };
        b.ads->login_success.connect(b.life, [&] { note("login_success"); });
        b.ads->login_fail.connect(b.life, [&](const std::string& m) { note("login_fail:" + m); });
        b.ads->login_cancel.connect(b.life, [&] { note("login_cancel"); });
        b.ads->compliance_success.connect(b.life, [&] { note("compliance_success"); });
        b.ads->compliance_switch_account.connect(b.life, [&] { note("compliance_switch_account"); });
        // Starting writes lines of its own. They have to go before the outcome is raised, or the
        // check for an empty log below would fail.
        b.log.clear();
        b.account->raise(c.outcome, c.args);
        std::vector<std::string> expected;
        if (*c.event) {
            // A passed check is announced before its log line, an account switch after it.
            const bool after_log = std::string(c.outcome) == acc::ON_COMPLIANCE_SWITCH_ACCOUNT;
            expected.push_back(std::string(c.event) + (after_log ? "@after-log" : ""));
        }
        // Comparing the whole list also catches a second event or an event of another kind, which
        // a search for the expected one would miss.
        EXPECT_EQ(events, expected);
        if (*c.log) {
            EXPECT_TRUE(b.log.contains(c.log));
        } else {
            EXPECT_TRUE(b.log.lines().empty());
        }
    }
}

TEST(AdsAccount, APluginLackingAnOutcomeStillBindsAndTheOthersWork) {
    Bridge b;
    b.account = b.add_account();
    // The event is withdrawn before start, so the binding already meets a plugin that lacks it.
    // One absent outcome must neither stop the remaining connections nor be reported as an error.
    b.account->withdraw_event(acc::ON_LOGIN_CANCEL);
    b.start();
    int successes = 0;
    b.ads->login_success.connect(b.life, [&] { ++successes; });
    b.account->raise(acc::ON_LOGIN_SUCCESS);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(b.log.contains("ON_LOGIN_CANCEL"));
    EXPECT_FALSE(b.log.contains(eng::LogLevel::ERROR, "account"));
}

TEST(AdsAccount, OperationsPassTheirRequestsToThePlugin) {
    Bridge b;
    b.account = b.add_account();
    b.start();
    // Removes the configuration hand-over recorded during start, so that the list below holds only
    // what the operations asked for.
    b.account->calls.clear();
    b.ads->init_sdk();
    b.ads->login();
    b.ads->compliance_callback();
    b.ads->compliance_startup();
    b.ads->set_data_analysis_account_id();
    b.ads->clear_data_analysis_account_id();
    b.ads->print_android_message("登录取消");
    b.ads->report_level(4);
    b.ads->report_level_pass(4);
    b.ads->report_level_failed(5);
    b.ads->logout();
    std::vector<std::string> names;
    for (const auto& call : b.account->calls) names.push_back(call.name);
    // The order is that of the calls above, one request for each operation. The three identity and
    // time reads come after this list was gathered and therefore don't appear in it.
    EXPECT_EQ(names, (std::vector<std::string>{
                         acc::INIT_SDK, acc::LOGIN, acc::COMPLIANCE_CALLBACK, acc::COMPLIANCE_STARTUP,
                         acc::SET_ANALYSIS_ACCOUNT, acc::CLEAR_ANALYSIS_ACCOUNT, acc::PRINT_MESSAGE,
                         acc::REPORT_LEVEL, acc::REPORT_LEVEL_PASS, acc::REPORT_LEVEL_FAILED, acc::LOGOUT}));
    EXPECT_EQ(b.account->last(acc::PRINT_MESSAGE)->args, platform::PluginArgs{std::string("登录取消")});
    // The level is passed on unchanged as a whole number: report_level_failed(5) arrives as the
    // single argument 5.
    EXPECT_EQ(b.account->last(acc::REPORT_LEVEL_FAILED)->args, platform::PluginArgs{5});
    EXPECT_TRUE(b.log.contains("退出账号"));
    // These answers are the fixed ones that make_account_plugin gives its three read requests.
    EXPECT_EQ(b.ads->get_open_id(), "open-1");
    EXPECT_EQ(b.ads->get_union_id(), "union-1");
    EXPECT_EQ(b.ads->get_remaining_time(), 90);
}

// The advertising plugin is present, so the error belongs to the account side alone. Requests
// without a plugin are dropped silently, while the reads fall back to an empty text or 0.
TEST(AdsAccount, WithoutThePluginOneErrorLineAndEveryOperationGivesItsNoPluginValue) {
    Bridge b;
    b.ad = b.add_ads();
    b.start();
    EXPECT_EQ(b.log.count("AdsManager: account plugin not found: CaseNotesAccount"), 1);
    EXPECT_FALSE(b.ads->has_account_plugin());
    // Registered later: there is no second attempt.
    b.account = b.add_account();
    // Gives a repeated search time to run if there were one. The plugin's empty call list then
    // shows that it was never bound.
    b.wait(1.0);
    b.ads->login();
    b.ads->report_level(1);
    b.ads->logout();
    EXPECT_TRUE(b.account->calls.empty());
    // Logging out writes its line even when there is no plugin to pass the request to.
    EXPECT_TRUE(b.log.contains("退出账号"));
    EXPECT_EQ(b.ads->get_open_id(), "");
    EXPECT_EQ(b.ads->get_union_id(), "");
    EXPECT_EQ(b.ads->get_remaining_time(), 0);
    EXPECT_EQ(b.log.count("account plugin not found"), 1);
    // The login flag is kept by AdsManager itself, so it can be set and read without a plugin.
    b.ads->set_is_login(true);
    EXPECT_TRUE(b.ads->get_is_login());
}

// Covers two ways to get no text: the open id request isn't offered at all, and the union id
// request answers with the number 42. The number must not be turned into "42".
TEST(AdsAccount, IdentityReadsThatAreNoTextGiveEmptyTexts) {
    Bridge b;
    auto plugin = ads_test::make_account_plugin();
    plugin->withdraw_request(acc::GET_OPEN_ID);
    plugin->offer(acc::GET_UNION_ID, 42);
    // Registered by hand because add_account would register the full plugin. The registry takes
    // ownership, and the bridge keeps only a plain pointer for later checks.
    b.account = static_cast<ads_test::RecordingPlugin*>(b.registry.register_plugin(std::move(plugin)));
    b.start();
    EXPECT_EQ(b.ads->get_open_id(), "");
    EXPECT_EQ(b.ads->get_union_id(), "");
}

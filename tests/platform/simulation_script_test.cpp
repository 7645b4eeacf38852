// The simulation script of the desktop's store plugins: what a file can say, and what it may not.
#include "platform/simulation_script.h"

#include <gtest/gtest.h>

using platform::parse_simulation_script;

// An empty object is valid input: whatever the file leaves out takes its default, here an account
// that is present, logs in and passes compliance, and one show that ends in a watch.
TEST(SimulationScript, AnEmptyObjectIsTheDefaultSimulation) {
    const platform::SimulationParse r = parse_simulation_script("{}");
    // The script is read only after ok has been asserted, and a failed parse prints its own error
    // text.
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.script.account.present);
    EXPECT_EQ(r.script.account.logins, std::vector<platform::LoginOutcome>{platform::LoginOutcome::SUCCESS});
    EXPECT_EQ(r.script.account.compliance,
              std::vector<platform::ComplianceOutcome>{platform::ComplianceOutcome::PASSED});
    // Asserted, because the next line indexes show[0] and calls back() on it.
    ASSERT_EQ(r.script.ads.show.size(), 1u);
    EXPECT_TRUE(r.script.ads.show[0].back().watch);
    EXPECT_EQ(r.script.ads.countdown, 3.0);
    // std::get throws when the variant holds another type, so this also requires the default code
    // to be an int and not 200.0.
    EXPECT_EQ(std::get<int>(r.script.ads.init[0].code), 200);
}

// Login is given as a list and compliance as a lone string; the lone string still arrives as
// element 0 of a list.
TEST(SimulationScript, EveryOutcomeCanBeScripted) {
    const platform::SimulationParse r = parse_simulation_script(R"({
      "account": {"login": ["fail", "cancel", "success"], "login_message": "网络错误",
                  "compliance": "switch_account", "delay": 0, "missing_events": ["on_login_cancel"]},
      "ads": {"appear_after": 1.2, "as_element": true, "countdown": 1.5,
              "init": [{"code": true, "message": null}, {"code": 200.0, "delay": 0.5}, {"code": "odd", "silent": true}],
              "show": [[{"code": 500, "message": "error 4208", "after": 0.2}],
                       [{"code": 200}, {"code": 202}, "watch"], [{"code": 204}, {"code": 207, "after": 1}]],
              "missing_events": ["onRewardResult"]}})");
    ASSERT_TRUE(r.ok) << r.error;
    using platform::LoginOutcome;
    EXPECT_EQ(r.script.account.logins,
              (std::vector<LoginOutcome>{LoginOutcome::FAIL, LoginOutcome::CANCEL, LoginOutcome::SUCCESS}));
    EXPECT_EQ(r.script.account.login_message, "网络错误");
    EXPECT_EQ(r.script.account.compliance[0], platform::ComplianceOutcome::SWITCH_ACCOUNT);
    // 0 is the lowest delay accepted; the table of bad files below refuses -1.
    EXPECT_EQ(r.script.account.delay, 0.0);
    EXPECT_EQ(r.script.ads.appear_after, 1.2);
    EXPECT_TRUE(r.script.ads.as_element);
    ASSERT_EQ(r.script.ads.init.size(), 3u);
    // An init code keeps the type it has in the JSON: true stays a bool, 200.0 becomes a float and
    // "odd" a string.
    EXPECT_EQ(std::get<bool>(r.script.ads.init[0].code), true);
    // A JSON null message is accepted and reads as no message.
    EXPECT_FALSE(r.script.ads.init[0].message.has_value());
    EXPECT_EQ(std::get<float>(r.script.ads.init[1].code), 200.0f);
    EXPECT_EQ(r.script.ads.init[1].delay, 0.5);
    EXPECT_EQ(std::get<std::string>(r.script.ads.init[2].code), "odd");
    EXPECT_FALSE(r.script.ads.init[1].silent);
    EXPECT_TRUE(r.script.ads.init[2].silent);
    ASSERT_EQ(r.script.ads.show.size(), 3u);
    EXPECT_EQ(r.script.ads.show[0][0].code, 500);
    EXPECT_EQ(r.script.ads.show[0][0].message, "error 4208");
    // A step may be an object or the bare string "watch", and one list can mix the two.
    EXPECT_TRUE(r.script.ads.show[1][2].watch);
    EXPECT_EQ(r.script.ads.show[2][1].after, 1.0);
    // Index 7 is past the three scripted shows, so the last one, show[2], is used; its first step
    // has code 204.
    EXPECT_EQ(platform::nth_or_last(r.script.ads.show, 7)[0].code, 204);
}

// The expected text is a fragment searched for in the error, so wording around it may change, but
// the path to the faulty value, such as ads.show[0][0], must stay.
TEST(SimulationScript, BadFilesAreRefusedWithALineNamingTheFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Show codes are stricter than init codes: 2.5 is refused here as not whole, while 200.0 is a
    // valid init code above.
    for (const Case& c : {
             Case{"not json", "not JSON"},
             Case{"[1]", "must be a JSON object"},
             Case{R"({"acount": {}})", "unknown key \"acount\""},
             Case{R"({"account": {"login": "maybe"}})", "unknown login outcome \"maybe\""},
             Case{R"({"account": {"compliance": ["passed", "banned"]}})",
                  "account.compliance[1]: unknown compliance"},
             Case{R"({"account": {"login": []}})", "account.login must not be an empty list"},
             Case{R"({"account": {"delay": -1}})", "account.delay must be 0 to 3600 seconds"},
             Case{R"({"ads": {"show": [["skip"]]}})", "ads.show[0][0]: unknown step \"skip\""},
             Case{R"({"ads": {"show": [[{"message": "x"}]]}})", "ads.show[0][0] needs a code"},
             Case{R"({"ads": {"show": [[{"code": 2.5}]]}})", "ads.show[0][0].code must be a whole number"},
             Case{R"({"ads": {"init": [{"code": [200]}]}})", "ads.init[0].code must be"},
             Case{R"({"ads": {"init": {"silent": 1}}})", "ads.init.silent must be true or false"},
             Case{R"({"ads": "none"})", "file.ads must be an object"},
             Case{R"({"ads": {"countdown": "3"}})", "ads.countdown must be a number of seconds"},
         }) {
        const platform::SimulationParse r = parse_simulation_script(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " -> " << r.error;
    }
}

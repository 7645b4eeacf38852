/*
 * Runs a real AdsManager in a small scene tree, with recording plugins in place of the platform's.
 * Bridge wires the services into the tree's context and gives AdsManager enciphered
 * configurations; the plugins note each request they offer, and the tests play the platform's part
 * by raising events on them. Plugins are normally registered before start, which binds them, and
 * init_answer and reward need ad to be set first. Time passes only through frames and wait, which
 * step the tree by a fixed amount, so a wait of a minute costs no real minute.
 */
#pragma once
// The bridge under test without the app: a tree whose context holds a registry, a cipher and the
// platform name, one AdsManager, and plugins that record every request and raise events on cue.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/scene_tree.h"
#include "platform/plugin.h"
#include "platform/plugin_names.h"
#include "platform/plugin_registry.h"
#include "services/ads_manager.h"
#include "services/global_crypto.h"
#include "services/services.h"

namespace ads_test {

inline constexpr const char* TEST_KEY = "test0key";
inline constexpr const char* ACCOUNT_CONFIG = R"({"clientId":"client-7","clientToken":"token-secret-7"})";
inline constexpr const char* ADS_CONFIG =
    R"({"mediaId":"media-1","mediaName":"CaseNotes","rewardId":"slot-9","mediaKey":"key-secret-3"})";

// A plugin that answers with fixed values and remembers what it was asked. The using declarations
// open the base's event and withdrawal functions to the tests, so they can shape a plugin and
// speak for it.
class RecordingPlugin : public platform::Plugin {
public:
    using Plugin::offer_event;
    using Plugin::Plugin;
    using Plugin::raise;
    using Plugin::withdraw_event;
    using Plugin::withdraw_request;

    struct Call {
        std::string name;
        platform::PluginArgs args;
    };
    // In the order of arrival, which tests rely on when they look at calls[0] or compare the whole
    // sequence. Only requests made through offer are recorded.
    std::vector<Call> calls;

    void offer(const std::string& name, eng::Variant result = {}) {
        // Name and answer are captured by copy because the handler outlives this call. It also
        // holds this, so the plugin has to stay at its address; the factories therefore create it
        // on the heap and only its owning pointer moves.
        offer_request(name, [this, name, result](const platform::PluginArgs& args) {
            calls.push_back({name, args});
            return result;
        });
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const Call& c : calls) n += c.name == name ? 1 : 0;
        return n;
    }
    // Searches from the back and gives null if the request never came. The pointer leads into
    // calls, so another recorded request or a clear can make it invalid.
    const Call* last(const std::string& name) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
};

// An account plugin offering every request and all nine outcomes.
inline std::unique_ptr<RecordingPlugin> make_account_plugin() {
    namespace acc = platform::account;
    auto p = std::make_unique<RecordingPlugin>(acc::PLUGIN_NAME);
    for (const char* r :
         {acc::SET_CONFIG, acc::INIT_SDK, acc::LOGIN, acc::LOGOUT, acc::PRINT_MESSAGE,
          acc::COMPLIANCE_CALLBACK, acc::COMPLIANCE_STARTUP, acc::SET_ANALYSIS_ACCOUNT,
          acc::CLEAR_ANALYSIS_ACCOUNT, acc::REPORT_LEVEL, acc::REPORT_LEVEL_PASS, acc::REPORT_LEVEL_FAILED})
        p->offer(r);
    // Answers the identity tests compare against; the requests offered in the loop above give an
    // empty value.
    p->offer(acc::GET_OPEN_ID, std::string("open-1"));
    p->offer(acc::GET_UNION_ID, std::string("union-1"));
    p->offer(acc::GET_REMAINING_TIME, 90);
    for (const char* e :
         {acc::ON_LOGIN_SUCCESS, acc::ON_LOGIN_FAIL, acc::ON_LOGIN_CANCEL, acc::ON_COMPLIANCE_PASSED,
          acc::ON_COMPLIANCE_EXITED, acc::ON_COMPLIANCE_SWITCH_ACCOUNT, acc::ON_COMPLIANCE_PERIOD_RESTRICT,
          acc::ON_COMPLIANCE_DURATION_LIMIT, acc::ON_COMPLIANCE_INVALID_CLIENT})
        p->offer_event(e);
    return p;
}

// An advertising plugin offering the three requests and both names of both callbacks.
inline std::unique_ptr<RecordingPlugin> make_ads_plugin() {
    namespace ads = platform::ads;
    auto p = std::make_unique<RecordingPlugin>(ads::PLUGIN_NAME);
    for (const char* r : {ads::SET_CONFIG, ads::INIT, ads::LOAD_REWARD_AD}) p->offer(r);
    for (const char* e : {ads::ON_INIT, ads::ON_INIT_SNAKE, ads::ON_REWARD, ads::ON_REWARD_SNAKE})
        p->offer_event(e);
    return p;
}

// Members are destroyed in reverse order, so the tree with AdsManager goes before the cipher, the
// registry and the services it reaches through plain pointers. The log capture comes first and
// thus covers the whole life of the others.
class Bridge {
public:
    // The cipher uses the test key for both directions: set_configs enciphers with it, and
    // AdsManager gets the same object through the services to decipher. The context is set before
    // AdsManager is added, so the node finds it from the beginning.
    explicit Bridge(std::string platform = "Android") : crypto(TEST_KEY) {
        eng::set_log_echo(false);
        services.platform_name = std::move(platform);
        services.plugins = &registry;
        services.crypto = &crypto;
        tree.set_context(&services);
        ads = tree.root()->make_child<AdsManager>();
        set_configs(ACCOUNT_CONFIG, ADS_CONFIG);
    }
    // The echo is a setting shared by the whole program, so it is turned on again for tests that
    // don't use a bridge.
    ~Bridge() { eng::set_log_echo(true); }

    // Takes plain JSON and enciphers it. Tests that need other texts call it before start, since
    // the binding passes the configuration on.
    void set_configs(const std::string& account, const std::string& ads_config) {
        ads->set_config_ciphers(crypto.encrypt(account), crypto.encrypt(ads_config));
    }
    // The cast is valid because the factory creates a RecordingPlugin. The registry owns it, and
    // the caller stores the returned pointer in account itself.
    RecordingPlugin* add_account() {
        return static_cast<RecordingPlugin*>(registry.register_plugin(make_account_plugin()));
    }
    RecordingPlugin* add_ads() {
        return static_cast<RecordingPlugin*>(registry.register_plugin(make_ads_plugin()));
    }
    // Both plugins registered, started, the init answered with 200: a bridge ready for requests.
    void start_ready() {
        account = add_account();
        ad = add_ads();
        start();
        init_answer(200, std::string("ok"));
    }
    void start() {
        // The added frame lets the input block come into being, which AdsManager puts off to the
        // end of the frame.
        ads->start();
        frames(1);
    }
    void init_answer(eng::Variant code, std::optional<std::string> message = std::nullopt) {
        platform::PluginArgs args{std::move(code)};
        // Without a message the callback carries one argument instead of an empty second one, so
        // tests can tell the two forms apart.
        if (message) args.push_back(*message);
        ad->raise(platform::ads::ON_INIT, args);
    }
    void reward(int code, const std::string& message = "") {
        ad->raise(platform::ads::ON_REWARD, {code, message});
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.step(eng::FIXED_STEP);
    }
    // Rounded to the nearest frame: a quotient that comes out as 29.9999 gives 30 frames, where
    // cutting it would lose one.
    void wait(double seconds) { frames(static_cast<int>(std::lround(seconds / eng::FIXED_STEP))); }
    bool block_visible() const {
        // There is no block before the first frame has ended or off Android; both count as not
        // visible.
        eng::Node* block = ads->input_block();
        return block && block->is_visible();
    }
    // Records the two reward events.
    void listen() {
        // The connections are tied to life, which is destroyed before the tree. Events raised
        // before listen is called are not recorded.
        ads->ad_reward_verify.connect(life, [this](const std::string& c) { verified.push_back(c); });
        ads->ad_get_fail.connect(life, [this](const std::string& c) { failed.push_back(c); });
    }

    eng::LogCapture log;
    Services services;
    platform::PluginRegistry registry;
    GlobalCrypto crypto;
    eng::SceneTree tree;
    // Owned by the tree, while the two plugins below belong to the registry. Those stay null until
    // a test assigns them.
    AdsManager* ads = nullptr;
    RecordingPlugin* account = nullptr;
    RecordingPlugin* ad = nullptr;
    eng::Lifetime life;
    std::vector<std::string> verified;
    std::vector<std::string> failed;
};

}  // namespace ads_test

#pragma once
// The bridge to the store's account plugin and to the rewarded-advertising plugin, and the reward
// contract the screens rely on. Only Android sets any of it up; elsewhere the screens complete
// rewarded actions at once and every operation here does nothing.
//
// The work is split by side: ads_manager.cpp (start-up, input block, reward contract),
// ads_manager_account.cpp (account, compliance, analytics), ads_manager_ads.cpp (advertising).
// The account operations are virtual so screen tests can stand in a recording fake.

#include <string>

#include "engine/node.h"
#include "engine/signal.h"
#include "engine/tween.h"
#include "platform/plugin.h"

class GlobalCrypto;

namespace platform {
class PluginRegistry;
}

class AdsManager : public eng::Node {
public:
    static constexpr const char* INPUT_BLOCK_LAYER = "InputBlockLayer";
    static constexpr const char* INPUT_BLOCK_NODE = "InputBlockNode";
    static constexpr int INPUT_BLOCK_ORDER = 1000;
    static constexpr double ADS_BIND_RETRY_DELAY = 0.5;
    // Found inside a load-failure message: a load was asked for before the initialisation.
    static constexpr const char* ADS_ERROR_LOAD_BEFORE_INIT = "4208";
    // "4208" answers that one request may send back to initialisation before it fails: a plugin
    // that keeps answering so must not hold the input block for ever.
    static constexpr int MAX_REINITS_PER_REQUEST = 3;
    // A request whose plugin says nothing for this long while no advertisement is on screen
    // (the initialisation it waits for, or the load) fails as a failed initialisation or load
    // would: the player is never locked out by a plugin that stays silent.
    static constexpr double AD_ANSWER_TIMEOUT = 10.0;

    AdsManager();
    ENG_CLASS_INFO_NAMED_ONLY(AdsManager, eng::Node)

    // The two enciphered configuration texts; the build's own unless a test sets others before start.
    void set_config_ciphers(std::string account_cipher, std::string ads_cipher);
    // Android only: the input block, then the account plugin, then the advertising plugin.
    virtual void start();

    // --- reward requests ---
    virtual void show_ads(const std::string& context = {});
    void show_input_block();
    void hide_input_block();
    // The blocking rectangle, or nullptr while it does not exist.
    eng::Node* input_block() const;

    eng::Signal<const std::string&> ad_reward_verify;
    eng::Signal<const std::string&> ad_get_fail;

    std::string _pending_context;
    bool _reward_earned = false;
    bool _ad_closed = false;

    // --- account side ---
    virtual void init_sdk();
    virtual void login();
    virtual void logout();
    // The app's own logged-in flag: lives as long as the app, never saved.
    bool get_is_login() const { return is_login; }
    void set_is_login(bool value) { is_login = value; }
    virtual std::string get_open_id();
    virtual std::string get_union_id();
    virtual void print_android_message(const std::string& message);
    virtual void compliance_callback();
    virtual void compliance_startup();
    virtual void set_data_analysis_account_id();
    virtual void clear_data_analysis_account_id();
    virtual int get_remaining_time();
    virtual void report_level(int level_index);
    virtual void report_level_pass(int level_index);
    virtual void report_level_failed(int level_index);
    bool has_account_plugin() const { return account_plugin_ != nullptr; }

    bool is_login = false;

    eng::Signal<> login_success;
    eng::Signal<const std::string&> login_fail;
    eng::Signal<> login_cancel;
    eng::Signal<> compliance_success;
    eng::Signal<> compliance_switch_account;

    // --- advertising side ---
    void init_ads();
    void get_ads();
    bool has_ads_plugin() { return ads_plugin() != nullptr; }

    std::string _reward_ad_slot_id;
    bool _ads_signals_connected = false;
    bool _ads_initialized = false;
    bool _pending_preload = false;
    bool _pending_show = false;

private:
    // reward contract
    void create_input_block();
    void add_input_block_node();
    void try_finish_reward();
    // Clears the pending context and both reward flags; hands back the context.
    std::string take_pending_context();
    std::string decipher(const std::string& cipher) const;
    platform::PluginRegistry* registry() const;

    // account side
    void bind_account_plugin();
    void connect_account_outcomes();
    void account_request(const char* request, const platform::PluginArgs& args = {});

    // advertising side
    platform::Plugin* ads_plugin();
    bool try_bind_ads_plugin();
    void schedule_ads_bind_retry();
    void connect_ads_callbacks();
    bool ensure_ads_plugin_ready(const std::string& operation);
    bool init_with_config();
    void settle_failed_init();
    void _on_init_result(const platform::PluginArgs& args);
    void _on_reward_result(const platform::PluginArgs& args);
    void settle_failed_load(const std::string& message);
    // The silence watch of the request under way: (re)started whenever the request waits for
    // the plugin, stopped while an advertisement is on screen and when the request ends.
    void watch_for_answer();
    void stop_watching_for_answer();
    void _on_answer_timeout();

    std::string account_config_cipher_;
    std::string ads_config_cipher_;
    platform::Plugin* account_plugin_ = nullptr;
    platform::Plugin* ads_plugin_ = nullptr;
    // Set when the advertising plugin is an element of the tree, which may be freed.
    std::weak_ptr<void> ads_plugin_element_;
    bool ads_plugin_is_element_ = false;
    int reinits_this_request_ = 0;
    eng::TweenRef answer_watch_;
};

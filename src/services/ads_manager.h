#pragma once
// The bridge to the store's account plugin and to rewarded advertisements. Off Android the
// screens complete rewarded actions at once and never ask. Until the platform work binds the
// plugins every request below does nothing and every read gives its "no plugin" value; the
// operations are virtual so tests can stand in a plugin that raises the account events.

#include <string>

#include "engine/log.h"
#include "engine/node.h"
#include "engine/signal.h"

class AdsManager : public eng::Node {
public:
    AdsManager() : eng::Node("AdsManager") {}
    const char* type_name() const override { return "AdsManager"; }
    virtual void start() {}

    // --- rewarded advertisements ---
    virtual void show_ads(const std::string& context = {}) { (void)context; }

    eng::Signal<const std::string&> ad_reward_verify;
    eng::Signal<const std::string&> ad_get_fail;

    // --- account side ---
    virtual void init_sdk() {}
    virtual void login() {}
    virtual void logout() { eng::log_info("退出账号"); }
    // The app's own logged-in flag: lives as long as the app, never saved.
    bool get_is_login() const { return is_login; }
    void set_is_login(bool value) { is_login = value; }
    virtual std::string get_open_id() { return {}; }
    virtual std::string get_union_id() { return {}; }
    virtual void print_android_message(const std::string& message) { (void)message; }
    virtual void compliance_callback() {}
    virtual void compliance_startup() {}
    virtual void set_data_analysis_account_id() {}
    virtual void clear_data_analysis_account_id() {}
    virtual int get_remaining_time() { return 0; }
    virtual void report_level(int level_index) { (void)level_index; }
    virtual void report_level_pass(int level_index) { (void)level_index; }
    virtual void report_level_failed(int level_index) { (void)level_index; }

    bool is_login = false;

    eng::Signal<> login_success;
    eng::Signal<const std::string&> login_fail;
    eng::Signal<> login_cancel;
    eng::Signal<> compliance_success;
    eng::Signal<> compliance_switch_account;
};

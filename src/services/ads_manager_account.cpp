// AdsManager, account side: the store's account, compliance and analytics plugin.
#include "engine/log.h"
#include "platform/plugin_names.h"
#include "platform/plugin_registry.h"
#include "services/ads_config.h"
#include "services/ads_manager.h"

namespace acc = platform::account;

// Looks the plugin up a single time, remembers it, hands it the deciphered configuration and then
// hooks its events. If the lookup finds nothing, account_plugin_ stays null: later requests are
// dropped and the getters return an empty string or 0.
void AdsManager::bind_account_plugin() {
    platform::PluginRegistry* plugins = registry();
    platform::Plugin* plugin = plugins ? plugins->get_plugin(acc::PLUGIN_NAME) : nullptr;
    if (!plugin) {
        // There is no second attempt: the account side stays unbound.
        eng::log_error(std::string("AdsManager: account plugin not found: ") + acc::PLUGIN_NAME);
        return;
    }
    account_plugin_ = plugin;
    std::string config = decipher(account_config_cipher_);
    plugin->request(acc::SET_CONFIG, {config});
    // The local plain text is wiped as soon as the request returns; nothing below needs it again.
    ads_config::wipe(config);
    connect_account_outcomes();
}

// Turns the plugin's events into this node's signals. Login success, failure and cancel,
// compliance passed and switch account are passed on; the other four compliance events are only
// logged. Needs account_plugin_ to be set, as it is dereferenced without a check.
void AdsManager::connect_account_outcomes() {
    platform::Plugin& plugin = *account_plugin_;
    // A missing outcome is skipped without a word; the others still work.
    auto on = [&](const char* name, std::function<void(const platform::PluginArgs&)> fn) {
        // The handlers capture this, so each connection is made with the node's lifetime.
        if (platform::PluginEvent* e = plugin.event(name)) e->connect_unique(lifetime(), std::move(fn), name);
    };
    on(acc::ON_LOGIN_SUCCESS, [this](const platform::PluginArgs&) { login_success.emit(); });
    // The first argument, turned into text, is the failure message; an event without arguments
    // gives an empty message.
    on(acc::ON_LOGIN_FAIL, [this](const platform::PluginArgs& args) {
        login_fail.emit(args.empty() ? std::string() : eng::to_string(args[0]));
    });
    on(acc::ON_LOGIN_CANCEL, [this](const platform::PluginArgs&) { login_cancel.emit(); });
    on(acc::ON_COMPLIANCE_PASSED, [this](const platform::PluginArgs&) {
        compliance_success.emit();
        eng::log_info("实名认证和防沉迷回调成功");
    });
    on(acc::ON_COMPLIANCE_EXITED,
       [](const platform::PluginArgs&) { eng::log_info("实名认证和防沉迷回调失败"); });
    on(acc::ON_COMPLIANCE_SWITCH_ACCOUNT, [this](const platform::PluginArgs&) {
        eng::log_info("实名认证和防沉迷切换账号");
        compliance_switch_account.emit();
    });
    on(acc::ON_COMPLIANCE_PERIOD_RESTRICT,
       [](const platform::PluginArgs&) { eng::log_info("实名认证和防沉迷周期限制"); });
    on(acc::ON_COMPLIANCE_DURATION_LIMIT,
       [](const platform::PluginArgs&) { eng::log_info("实名认证和防沉迷时长限制"); });
    on(acc::ON_COMPLIANCE_INVALID_CLIENT,
       [](const platform::PluginArgs&) { eng::log_info("实名认证和防沉迷无效客户端或网络错误"); });
}

// Drops the request silently when no plugin is bound and discards any result, so the getters that
// need an answer call the plugin themselves.
void AdsManager::account_request(const char* request, const platform::PluginArgs& args) {
    if (account_plugin_) account_plugin_->request(request, args);
}

void AdsManager::init_sdk() {
    account_request(acc::INIT_SDK);
}
void AdsManager::login() {
    account_request(acc::LOGIN);
}

void AdsManager::logout() {
    eng::log_info("退出账号");
    account_request(acc::LOGOUT);
}

std::string AdsManager::get_open_id() {
    if (!account_plugin_) return {};
    // Kept in a local because get_if returns a pointer into the variant. An answer that is not a
    // string gives the same empty id as a missing plugin.
    const eng::Variant id = account_plugin_->request(acc::GET_OPEN_ID);
    const std::string* text = std::get_if<std::string>(&id);
    return text ? *text : std::string();
}

std::string AdsManager::get_union_id() {
    if (!account_plugin_) return {};
    const eng::Variant id = account_plugin_->request(acc::GET_UNION_ID);
    const std::string* text = std::get_if<std::string>(&id);
    return text ? *text : std::string();
}

void AdsManager::print_android_message(const std::string& message) {
    account_request(acc::PRINT_MESSAGE, {message});
}
void AdsManager::compliance_callback() {
    account_request(acc::COMPLIANCE_CALLBACK);
}
void AdsManager::compliance_startup() {
    account_request(acc::COMPLIANCE_STARTUP);
}
void AdsManager::set_data_analysis_account_id() {
    account_request(acc::SET_ANALYSIS_ACCOUNT);
}
void AdsManager::clear_data_analysis_account_id() {
    account_request(acc::CLEAR_ANALYSIS_ACCOUNT);
}

int AdsManager::get_remaining_time() {
    if (!account_plugin_) return 0;
    // 0 is also the fallback given to to_int, so a caller cannot tell a real zero from a missing
    // plugin.
    return eng::to_int(account_plugin_->request(acc::GET_REMAINING_TIME), 0);
}

// The three level reports pass the index on as it is, with no offset or range check.
void AdsManager::report_level(int level_index) {
    account_request(acc::REPORT_LEVEL, {level_index});
}
void AdsManager::report_level_pass(int level_index) {
    account_request(acc::REPORT_LEVEL_PASS, {level_index});
}
void AdsManager::report_level_failed(int level_index) {
    account_request(acc::REPORT_LEVEL_FAILED, {level_index});
}

#include "platform/simulated_account_plugin.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "platform/plugin_names.h"
#include "platform/simulated_ad_panel.h"

namespace platform {

namespace acc = account;

SimulatedAccountPlugin::SimulatedAccountPlugin(AccountScript script, Scheduler schedule,
                                               SimulatedAdPanel* screen)
    : Plugin(acc::PLUGIN_NAME), script_(std::move(script)), schedule_(std::move(schedule)), screen_(screen) {
    auto quiet = [this](const char* name) {
        offer_request(name, [name](const PluginArgs&) {
            eng::log_info(std::string("SimulatedAccount: ") + name);
            return eng::Variant();
        });
    };
    offer_request(acc::SET_CONFIG, [this](const PluginArgs& args) {
        // Accepted when it is an object with a client id; the text itself is never logged.
        const std::string* config = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
        const nlohmann::json parsed =
            config ? nlohmann::json::parse(*config, nullptr, false) : nlohmann::json();
        config_accepted_ = parsed.is_object() && parsed.contains("clientId") &&
                           parsed["clientId"].is_string() &&
                           !parsed["clientId"].get_ref<const std::string&>().empty();
        eng::log_info(config_accepted_ ? "SimulatedAccount: configuration accepted"
                                       : "SimulatedAccount: configuration rejected");
        return eng::Variant();
    });
    quiet(acc::INIT_SDK);
    offer_request(acc::LOGIN, [this](const PluginArgs&) {
        _on_login_request();
        return eng::Variant();
    });
    offer_request(acc::LOGOUT, [this](const PluginArgs&) {
        logged_in_ = false;
        eng::log_info("SimulatedAccount: logout");
        return eng::Variant();
    });
    offer_request(acc::GET_OPEN_ID, [this](const PluginArgs&) { return eng::Variant(script_.open_id); });
    offer_request(acc::GET_UNION_ID, [this](const PluginArgs&) { return eng::Variant(script_.union_id); });
    offer_request(acc::PRINT_MESSAGE, [this](const PluginArgs& args) {
        const std::string text = args.empty() ? std::string() : eng::to_string(args[0]);
        eng::log_info("SimulatedAccount: message: " + text);
        if (screen_) screen_->show_message(text);
        return eng::Variant();
    });
    quiet(acc::COMPLIANCE_CALLBACK);
    offer_request(acc::COMPLIANCE_STARTUP, [this](const PluginArgs&) {
        _on_compliance_startup_request();
        return eng::Variant();
    });
    quiet(acc::SET_ANALYSIS_ACCOUNT);
    quiet(acc::CLEAR_ANALYSIS_ACCOUNT);
    offer_request(acc::GET_REMAINING_TIME,
                  [this](const PluginArgs&) { return eng::Variant(script_.remaining_time); });
    for (const char* report : {acc::REPORT_LEVEL, acc::REPORT_LEVEL_PASS, acc::REPORT_LEVEL_FAILED})
        offer_request(report, [report](const PluginArgs& args) {
            eng::log_info(std::string("SimulatedAccount: ") + report + " " +
                          (args.empty() ? std::string() : eng::to_string(args[0])));
            return eng::Variant();
        });

    for (const char* e :
         {acc::ON_LOGIN_SUCCESS, acc::ON_LOGIN_FAIL, acc::ON_LOGIN_CANCEL, acc::ON_COMPLIANCE_PASSED,
          acc::ON_COMPLIANCE_EXITED, acc::ON_COMPLIANCE_SWITCH_ACCOUNT, acc::ON_COMPLIANCE_PERIOD_RESTRICT,
          acc::ON_COMPLIANCE_DURATION_LIMIT, acc::ON_COMPLIANCE_INVALID_CLIENT})
        offer_event(e);
    for (const std::string& name : script_.missing_events) withdraw_event(name);
    for (const std::string& name : script_.missing_requests) withdraw_request(name);
}

void SimulatedAccountPlugin::_on_login_request() {
    const LoginOutcome outcome = nth_or_last(script_.logins, logins_++);
    schedule_(script_.delay, [this, outcome] {
        if (!config_accepted_) {
            raise(acc::ON_LOGIN_FAIL, {std::string("account configuration rejected")});
            return;
        }
        switch (outcome) {
            case LoginOutcome::SUCCESS:
                logged_in_ = true;
                raise(acc::ON_LOGIN_SUCCESS);
                break;
            case LoginOutcome::FAIL:
                raise(acc::ON_LOGIN_FAIL, {script_.login_message});
                break;
            case LoginOutcome::CANCEL:
                raise(acc::ON_LOGIN_CANCEL);
                break;
        }
    });
}

void SimulatedAccountPlugin::_on_compliance_startup_request() {
    const ComplianceOutcome outcome = nth_or_last(script_.compliance, checks_++);
    schedule_(script_.delay, [this, outcome] {
        switch (outcome) {
            case ComplianceOutcome::PASSED:
                raise(acc::ON_COMPLIANCE_PASSED);
                break;
            case ComplianceOutcome::EXITED:
                raise(acc::ON_COMPLIANCE_EXITED);
                break;
            case ComplianceOutcome::SWITCH_ACCOUNT:
                raise(acc::ON_COMPLIANCE_SWITCH_ACCOUNT);
                break;
            case ComplianceOutcome::PERIOD_RESTRICT:
                raise(acc::ON_COMPLIANCE_PERIOD_RESTRICT);
                break;
            case ComplianceOutcome::DURATION_LIMIT:
                raise(acc::ON_COMPLIANCE_DURATION_LIMIT);
                break;
            case ComplianceOutcome::INVALID_CLIENT:
                raise(acc::ON_COMPLIANCE_INVALID_CLIENT);
                break;
        }
    });
}

}  // namespace platform

#pragma once
// The names under which the two store plugins register, and the names of their requests and
// events: the contract between the game's bridge and whatever stands behind it (the platform
// glue on a phone, the simulated plugins on a desktop).

namespace platform {

namespace account {
inline constexpr const char* PLUGIN_NAME = "CaseNotesAccount";

// Requests.
inline constexpr const char* SET_CONFIG = "set_config";  // (configuration text)
inline constexpr const char* INIT_SDK = "init_sdk";
inline constexpr const char* LOGIN = "login";
inline constexpr const char* LOGOUT = "logout";
inline constexpr const char* GET_OPEN_ID = "get_open_id";      // -> text
inline constexpr const char* GET_UNION_ID = "get_union_id";    // -> text
inline constexpr const char* PRINT_MESSAGE = "print_message";  // (text)
inline constexpr const char* COMPLIANCE_CALLBACK = "compliance_callback";
inline constexpr const char* COMPLIANCE_STARTUP = "compliance_startup";
inline constexpr const char* SET_ANALYSIS_ACCOUNT = "set_data_analysis_account_id";
inline constexpr const char* CLEAR_ANALYSIS_ACCOUNT = "clear_data_analysis_account_id";
inline constexpr const char* GET_REMAINING_TIME = "get_remaining_time";    // -> whole number
inline constexpr const char* REPORT_LEVEL = "report_level";                // (case index)
inline constexpr const char* REPORT_LEVEL_PASS = "report_level_pass";      // (case index)
inline constexpr const char* REPORT_LEVEL_FAILED = "report_level_failed";  // (case index)

// Outcome events.
inline constexpr const char* ON_LOGIN_SUCCESS = "on_login_success";
inline constexpr const char* ON_LOGIN_FAIL = "on_login_fail";  // (message)
inline constexpr const char* ON_LOGIN_CANCEL = "on_login_cancel";
inline constexpr const char* ON_COMPLIANCE_PASSED = "on_compliance_passed";
inline constexpr const char* ON_COMPLIANCE_EXITED = "on_compliance_exited";
inline constexpr const char* ON_COMPLIANCE_SWITCH_ACCOUNT = "on_compliance_switch_account";
inline constexpr const char* ON_COMPLIANCE_PERIOD_RESTRICT = "on_compliance_period_restrict";
inline constexpr const char* ON_COMPLIANCE_DURATION_LIMIT = "on_compliance_duration_limit";
inline constexpr const char* ON_COMPLIANCE_INVALID_CLIENT = "on_compliance_invalid_client_or_network_error";
}  // namespace account

namespace ads {
inline constexpr const char* PLUGIN_NAME = "CaseNotesRewardAds";

// Requests.
inline constexpr const char* SET_CONFIG = "set_config";  // (configuration text)
inline constexpr const char* INIT = "init";  // (application id, application name, reward slot id, media key)
inline constexpr const char* LOAD_REWARD_AD = "load_reward_ad";  // ([reward slot id])

// Callbacks, each under a camel-case and a snake-case name.
inline constexpr const char* ON_INIT = "onInitResult";              // (code, [message])
inline constexpr const char* ON_INIT_SNAKE = "on_init_result";      // (code, [message])
inline constexpr const char* ON_REWARD = "onRewardResult";          // (code, message)
inline constexpr const char* ON_REWARD_SNAKE = "on_reward_result";  // (code, message)
}  // namespace ads

}  // namespace platform

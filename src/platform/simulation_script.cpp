/*
 * Reads the simulation JSON strictly: an unknown key, a wrong kind or a value out of range refuses
 * the whole text. parse_simulation_script() checks the root and passes each section to
 * read_account() or read_ads(), which start from the struct defaults and overwrite only what the
 * text gives. The small readers below them take a value together with its path and throw a
 * ScriptError that names the path. The first throw ends the reading and becomes the error string
 * of the result, so callers see a flag and a text, not an exception.
 */
#include "platform/simulation_script.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform {

namespace {

using nlohmann::json;

// Every fault is one thrown line naming where it is.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Catches misspelt keys, which would otherwise leave a default in force without a word: "countdwn"
// under ads gives ads: unknown key "countdwn".
void only_keys(const json& object, const std::string& where, std::initializer_list<const char*> keys) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) throw ScriptError(where + ": unknown key \"" + key + "\"");
    }
}

// The key must be present, as at() throws the library's own error otherwise; callers test
// contains() first. The result refers into parent and lives only as long as it does.
const json& object_at(const json& parent, const char* key, const std::string& where) {
    const json& value = parent.at(key);
    if (!value.is_object()) throw ScriptError(where + "." + key + " must be an object");
    return value;
}

double seconds(const json& value, const std::string& where) {
    if (!value.is_number()) throw ScriptError(where + " must be a number of seconds");
    const double s = value.get<double>();
    // Both ends are allowed: 0 and 3600 pass, -0.1 and 3601 do not.
    if (!std::isfinite(s) || s < 0.0 || s > 3600.0) throw ScriptError(where + " must be 0 to 3600 seconds");
    return s;
}

bool boolean(const json& value, const std::string& where) {
    if (!value.is_boolean()) throw ScriptError(where + " must be true or false");
    return value.get<bool>();
}

std::string text(const json& value, const std::string& where) {
    if (!value.is_string()) throw ScriptError(where + " must be a text");
    return value.get<std::string>();
}

int whole(const json& value, const std::string& where) {
    // Goes by how the number is written: 5400 passes, 5400.0 counts as a real and is refused.
    if (!value.is_number_integer()) throw ScriptError(where + " must be a whole number");
    const auto n = value.get<long long>();
    // Both bounds fit a 32-bit int, so the cast below keeps the value of n.
    if (n < -1000000000LL || n > 1000000000LL) throw ScriptError(where + " is out of range");
    return static_cast<int>(n);
}

// An empty list is fine here and means nothing is withdrawn. The names are not compared with the
// plugin's real ones, so a misspelt name raises no error at this point.
std::vector<std::string> names(const json& value, const std::string& where) {
    if (!value.is_array()) throw ScriptError(where + " must be a list of names");
    std::vector<std::string> out;
    for (const json& v : value) out.push_back(text(v, where + "[]"));
    return out;
}

// A single entry or a non-empty list of them.
template <class F>
auto one_or_list(const json& value, const std::string& where, F read) {
    // The element type follows from the reader: with login_outcome this is a vector of
    // LoginOutcome.
    std::vector<decltype(read(value, where))> out;
    if (!value.is_array()) {
        out.push_back(read(value, where));
        return out;
    }
    // nth_or_last() takes the entry at size() - 1 once a list is used up, which needs at least one
    // entry.
    if (value.empty()) throw ScriptError(where + " must not be an empty list");
    // The index goes into the path, so a fault in the second login is reported at
    // account.login[1].
    for (std::size_t i = 0; i < value.size(); ++i)
        out.push_back(read(value[i], where + "[" + std::to_string(i) + "]"));
    return out;
}

// The match is exact, so "Success" with a capital is refused. A new outcome needs its line here
// and its name in the error text.
LoginOutcome login_outcome(const json& value, const std::string& where) {
    const std::string name = text(value, where);
    if (name == "success") return LoginOutcome::SUCCESS;
    if (name == "fail") return LoginOutcome::FAIL;
    if (name == "cancel") return LoginOutcome::CANCEL;
    throw ScriptError(where + ": unknown login outcome \"" + name + "\" (success, fail, cancel)");
}

ComplianceOutcome compliance_outcome(const json& value, const std::string& where) {
    const std::string name = text(value, where);
    if (name == "passed") return ComplianceOutcome::PASSED;
    if (name == "exited") return ComplianceOutcome::EXITED;
    if (name == "switch_account") return ComplianceOutcome::SWITCH_ACCOUNT;
    if (name == "period_restrict") return ComplianceOutcome::PERIOD_RESTRICT;
    if (name == "duration_limit") return ComplianceOutcome::DURATION_LIMIT;
    if (name == "invalid_client") return ComplianceOutcome::INVALID_CLIENT;
    throw ScriptError(where + ": unknown compliance outcome \"" + name +
                      "\" (passed, exited, switch_account, period_restrict, duration_limit, invalid_client)");
}

eng::Variant init_code(const json& value, const std::string& where) {
    // The kind is kept: the bridge reads booleans, whole numbers and reals differently.
    if (value.is_boolean()) return value.get<bool>();
    // Tested before the real case, so 200 becomes an int and 200.0 a float. A whole number must
    // also keep to the range that whole() allows.
    if (value.is_number_integer()) return whole(value, where);
    if (value.is_number_float()) return static_cast<float>(value.get<double>());
    if (value.is_string()) return value.get<std::string>();
    // Null becomes an empty Variant, which the advertising plugin does not count as success.
    if (value.is_null()) return eng::Variant();
    throw ScriptError(where + " must be a boolean, a number, a text or null");
}

InitAnswer init_answer(const json& value, const std::string& where) {
    if (!value.is_object()) throw ScriptError(where + " must be an object");
    only_keys(value, where, {"code", "message", "delay", "silent"});
    // Starts from the defaults, so an empty object {} is a full answer: code 200 with "ok" after
    // 0.2 s.
    InitAnswer a;
    if (value.contains("code")) a.code = init_code(value["code"], where + ".code");
    if (value.contains("message")) {
        // Three cases: no key keeps the default "ok", null removes the message so that the event
        // carries the code alone, and a text replaces it.
        if (value["message"].is_null())
            a.message.reset();
        else
            a.message = text(value["message"], where + ".message");
    }
    if (value.contains("delay")) a.delay = seconds(value["delay"], where + ".delay");
    if (value.contains("silent")) a.silent = boolean(value["silent"], where + ".silent");
    return a;
}

RewardStep reward_step(const json& value, const std::string& where) {
    RewardStep step;
    // The only text allowed is "watch"; such a step has no code or delay of its own and starts
    // when its turn comes.
    if (value.is_string()) {
        if (value.get<std::string>() != "watch")
            throw ScriptError(where + ": unknown step \"" + value.get<std::string>() +
                              "\" (\"watch\" or an object)");
        step.watch = true;
        return step;
    }
    if (!value.is_object()) throw ScriptError(where + " must be \"watch\" or an object");
    only_keys(value, where, {"code", "message", "after"});
    // The one key an object step must have. A missing message stays empty and a missing after
    // stays 0, which adds no wait after the previous step.
    if (!value.contains("code")) throw ScriptError(where + " needs a code");
    step.code = whole(value["code"], where + ".code");
    if (value.contains("message")) step.message = text(value["message"], where + ".message");
    if (value.contains("after")) step.after = seconds(value["after"], where + ".after");
    return step;
}

RewardSequence reward_sequence(const json& value, const std::string& where) {
    if (!value.is_array()) throw ScriptError(where + " must be a list of steps");
    // An empty list is accepted and returned as it is, although read_ads() refuses an empty outer
    // list.
    RewardSequence steps;
    for (std::size_t i = 0; i < value.size(); ++i)
        steps.push_back(reward_step(value[i], where + "[" + std::to_string(i) + "]"));
    return steps;
}

AccountScript read_account(const json& a) {
    const std::string w = "account";
    // This list and the reads below must change together: a key read but not listed is refused,
    // and one listed but not read is ignored in silence.
    only_keys(a, w,
              {"present", "login", "login_message", "compliance", "delay", "open_id", "union_id",
               "remaining_time", "missing_events", "missing_requests"});
    AccountScript s;
    if (a.contains("present")) s.present = boolean(a["present"], w + ".present");
    // Replaces the default list as a whole: "login": "fail" leaves the single entry FAIL, and as
    // the last entry repeats, each login fails.
    if (a.contains("login")) s.logins = one_or_list(a["login"], w + ".login", login_outcome);
    if (a.contains("login_message")) s.login_message = text(a["login_message"], w + ".login_message");
    if (a.contains("compliance"))
        s.compliance = one_or_list(a["compliance"], w + ".compliance", compliance_outcome);
    if (a.contains("delay")) s.delay = seconds(a["delay"], w + ".delay");
    if (a.contains("open_id")) s.open_id = text(a["open_id"], w + ".open_id");
    if (a.contains("union_id")) s.union_id = text(a["union_id"], w + ".union_id");
    if (a.contains("remaining_time")) s.remaining_time = whole(a["remaining_time"], w + ".remaining_time");
    if (a.contains("missing_events")) s.missing_events = names(a["missing_events"], w + ".missing_events");
    if (a.contains("missing_requests"))
        s.missing_requests = names(a["missing_requests"], w + ".missing_requests");
    return s;
}

AdsScript read_ads(const json& a) {
    const std::string w = "ads";
    only_keys(a, w,
              {"present", "appear_after", "as_element", "init", "show", "countdown", "missing_events",
               "missing_requests"});
    AdsScript s;
    if (a.contains("present")) s.present = boolean(a["present"], w + ".present");
    if (a.contains("appear_after")) s.appear_after = seconds(a["appear_after"], w + ".appear_after");
    if (a.contains("as_element")) s.as_element = boolean(a["as_element"], w + ".as_element");
    if (a.contains("init")) s.init = one_or_list(a["init"], w + ".init", init_answer);
    if (a.contains("show")) {
        const json& show = a["show"];
        // The outer list is needed even for one sequence: [["watch"]] is right, while ["watch"]
        // fails later with ads.show[0] must be a list of steps.
        if (!show.is_array() || show.empty())
            throw ScriptError(w + ".show must be a non-empty list of step lists");
        // The default sequence is already in the list; left there, it would answer the first load
        // and push the script's own entries back by one.
        s.show.clear();
        for (std::size_t i = 0; i < show.size(); ++i)
            s.show.push_back(reward_sequence(show[i], w + ".show[" + std::to_string(i) + "]"));
    }
    if (a.contains("countdown")) s.countdown = seconds(a["countdown"], w + ".countdown");
    if (a.contains("missing_events")) s.missing_events = names(a["missing_events"], w + ".missing_events");
    if (a.contains("missing_requests"))
        s.missing_requests = names(a["missing_requests"], w + ".missing_requests");
    return s;
}

}  // namespace

// Delays count from the previous step, so 200 comes 0.3 s after the load, 201 at 0.4 s and 202 at
// 0.5 s, where the watch begins. With the default 3 s countdown the reward follows at about 3.5 s.
RewardSequence AdsScript::default_reward_sequence() {
    RewardSequence steps(4);
    steps[0].code = 200;
    steps[0].after = 0.3;
    steps[1].code = 201;
    steps[1].after = 0.1;
    steps[2].code = 202;
    steps[2].after = 0.1;
    steps[3].watch = true;
    return steps;
}

SimulationParse parse_simulation_script(std::string_view json_text) {
    SimulationParse r;
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
    const json root = json::parse(json_text, nullptr, false);
    if (root.is_discarded()) {
        r.error = "not JSON";
        return r;
    }
    if (!root.is_object()) {
        r.error = "must be a JSON object";
        return r;
    }
    try {
        // "file" stands for the root in error paths, as in file.ads must be an object; inside a
        // section the paths start with account or ads.
        only_keys(root, "file", {"account", "ads"});
        // Sections are stored as they are read, so a fault in ads leaves account already filled
        // in. Use script only when ok is true.
        if (root.contains("account")) r.script.account = read_account(object_at(root, "account", "file"));
        if (root.contains("ads")) r.script.ads = read_ads(object_at(root, "ads", "file"));
    } catch (const ScriptError& e) {
        r.error = e.what();
        return r;
    } catch (const json::exception& e) {
        // Takes what the JSON library itself throws, so that such a fault is reported like the
        // readers' own.
        r.error = e.what();
        return r;
    }
    // Reached by {} as well, which is valid and gives the defaults throughout.
    r.ok = true;
    return r;
}

}  // namespace platform

/*
 * Plays scripted init answers and reward callbacks back on the game clock. A load picks a
 * sequence, run_step() walks it by scheduling one step at a time, and apply() moves the panel and
 * raises the event. A watch step hands over to the panel, whose signals lead back to end_watch()
 * or to the close handler. Scheduled steps carry the generation_ they were started under and do
 * nothing once it has moved on. A load is refused unless the latest init answer to arrive counted
 * as success.
 */
#include "platform/simulated_ads_plugin.h"

#include <cmath>

#include "engine/log.h"
#include "platform/plugin_names.h"
#include "platform/simulated_ad_panel.h"

namespace platform {

namespace {

// How a plugin of this kind would itself read its own answer: only a plain success is success.
bool is_success(const eng::Variant& code) {
    if (const bool* b = std::get_if<bool>(&code)) return *b;
    if (const int* i = std::get_if<int>(&code)) return *i == 200;
    // Cuts the fraction off: 200.9 passes as 200, while 199.9 and 201.0 do not.
    if (const float* f = std::get_if<float>(&code)) return std::trunc(*f) == 200.0f;
    return false;
}

bool non_empty_text(const eng::Variant& v) {
    const std::string* s = std::get_if<std::string>(&v);
    return s && !s->empty();
}

}  // namespace

SimulatedAdsPlugin::SimulatedAdsPlugin(AdsScript script, Scheduler schedule, SimulatedAdPanel* panel)
    : Plugin(ads::PLUGIN_NAME), script_(std::move(script)), schedule_(std::move(schedule)), panel_(panel) {
    offer_request(ads::SET_CONFIG, [](const PluginArgs&) {
        // The text is a secret: taken, never logged.
        eng::log_info("SimulatedAds: configuration received");
        return eng::Variant();
    });
    offer_request(ads::INIT, [this](const PluginArgs& args) {
        _on_init_request(args);
        return eng::Variant();
    });
    offer_request(ads::LOAD_REWARD_AD, [this](const PluginArgs&) {
        _on_load_reward_ad_request();
        return eng::Variant();
    });
    for (const char* e : {ads::ON_INIT, ads::ON_INIT_SNAKE, ads::ON_REWARD, ads::ON_REWARD_SNAKE})
        offer_event(e);
    // Withdrawals come after the offers, so that the script has the last word on which names
    // exist.
    for (const std::string& name : script_.missing_events) withdraw_event(name);
    for (const std::string& name : script_.missing_requests) withdraw_request(name);
    if (panel_) {
        panel_->countdown_finished.connect(life_, [this] {
            if (watching_) end_watch(true);
        });
        panel_->close_pressed.connect(life_, [this] {
            // An early close: no reward, and the rest of the sequence never comes.
            ++generation_;
            watching_ = false;
            panel_->close();
            // Raised last: a handler may load the next advertisement at once, and closing the
            // panel after that could hide the new one.
            raise_reward(204, "closed early");
        });
    }
}

void SimulatedAdsPlugin::raise_init(const InitAnswer& answer) {
    PluginArgs args{answer.code};
    // Without a message the event carries one argument, not an empty second one.
    if (answer.message) args.push_back(*answer.message);
    // One answer goes out under one name; the snake-case name is used only when the first has been
    // withdrawn.
    raise(event(ads::ON_INIT) ? ads::ON_INIT : ads::ON_INIT_SNAKE, args);
}

void SimulatedAdsPlugin::raise_reward(int code, const std::string& message) {
    eng::log_info("SimulatedAds: callback " + std::to_string(code));
    raise(event(ads::ON_REWARD) ? ads::ON_REWARD : ads::ON_REWARD_SNAKE, {code, message});
}

void SimulatedAdsPlugin::_on_init_request(const PluginArgs& args) {
    // Bad parameters do not use up a script entry, because inits_ moves only on the other branch:
    // with a script of failure then success, a malformed call gets 500 and the next good one still
    // gets the failure.
    const bool params_ok = args.size() == 4 && non_empty_text(args[0]) && non_empty_text(args[1]) &&
                           non_empty_text(args[2]) && non_empty_text(args[3]);
    InitAnswer answer =
        params_ok ? nth_or_last(script_.init, inits_++) : InitAnswer{500, "invalid init parameters"};
    eng::log_info("SimulatedAds: init requested");
    if (answer.silent) return;
    schedule_(answer.delay, [this, answer] {
        // Set before the event, so that a handler may load an advertisement straight away.
        initialized_ = is_success(answer.code);
        raise_init(answer);
    });
}

void SimulatedAdsPlugin::_on_load_reward_ad_request() {
    // Taken even by a load that is then refused, so any load cancels the steps still pending from
    // the one before.
    const int generation = ++generation_;
    if (!initialized_) {
        // What the real service answers to a load before its initialisation.
        schedule_(0.1, [this, generation] {
            if (generation == generation_) raise_reward(500, "error 4208: load before init");
        });
        return;
    }
    // The advertisement cut off here gets no closing 204; only the new sequence is heard from now
    // on.
    if (watching_ && panel_) panel_->close();
    watching_ = false;
    current_ = nth_or_last(script_.show, loads_++);
    run_step(0, generation);
}

void SimulatedAdsPlugin::run_step(std::size_t index, int generation) {
    // The generation is tested before the index is used, since current_ may by now hold another,
    // shorter sequence.
    if (generation != generation_ || index >= current_.size()) return;
    const RewardStep& step = current_[index];
    if (step.watch) {
        watching_ = true;
        // Remembers where end_watch() resumes, as steps may follow the watch.
        watch_next_ = index + 1;
        if (panel_)
            panel_->play(script_.countdown);
        else
            end_watch(true);
        return;
    }
    schedule_(step.after, [this, index, generation] {
        if (generation != generation_) return;
        apply(current_[index]);
        run_step(index + 1, generation);
    });
}

// A 202 step alone leaves watching_ false, so the end of that countdown raises nothing; the panel
// then waits for a 204 step, a watch step or the close button.
void SimulatedAdsPlugin::apply(const RewardStep& step) {
    // 202 puts the advertisement on screen, 204 takes it away.
    if (step.code == 202 && panel_ && !panel_->is_playing()) panel_->play(script_.countdown);
    if (step.code == 204 && panel_) panel_->close();
    raise_reward(step.code, step.message);
}

void SimulatedAdsPlugin::end_watch(bool rewarded) {
    watching_ = false;
    // Kept because the 207 handler may start a new load. Going on would then close the new
    // advertisement's panel and raise a 204 that belongs to the old one.
    const int generation = generation_;
    if (rewarded) raise_reward(207, "reward granted");
    if (generation != generation_) return;  // a handler asked for a new advertisement
    if (panel_) panel_->close();
    raise_reward(204, "");
    run_step(watch_next_, generation);
}

}  // namespace platform

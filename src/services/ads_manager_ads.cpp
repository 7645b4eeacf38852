// AdsManager, advertising side: binding the rewarded-video plugin (which may appear late),
// its initialisation, the reward requests and the numbered callbacks.
#include "engine/log.h"
#include "engine/scene_tree.h"
#include "platform/plugin_names.h"
#include "platform/plugin_registry.h"
#include "services/ads_config.h"
#include "services/ads_manager.h"
#include "services/services.h"

namespace ads = platform::ads;

// --- binding ---

platform::Plugin* AdsManager::ads_plugin() {
    // An element of the tree may be freed; a freed plugin counts as none, to be found again.
    if (ads_plugin_ && ads_plugin_is_element_ && ads_plugin_element_.expired()) {
        // Clearing the connected flag lets connect_ads_callbacks hook the next plugin found, and
        // clearing the initialised flag makes the next show_ads initialise that one before
        // loading.
        ads_plugin_ = nullptr;
        ads_plugin_is_element_ = false;
        _ads_signals_connected = false;
        _ads_initialized = false;
    }
    return ads_plugin_;
}

// Returns true once a plugin is bound, after offering it the configuration and hooking its
// callbacks. A plugin already bound returns at once, so the configuration is sent once per
// binding. The scene tree is searched before the platform registry.
bool AdsManager::try_bind_ads_plugin() {
    if (ads_plugin()) return true;
    eng::Node* element = tree() ? tree()->root()->find(ads::PLUGIN_NAME) : nullptr;
    if (platform::Plugin* plugin = platform::plugin_of(element)) {
        ads_plugin_ = plugin;
        ads_plugin_is_element_ = true;
        // The raw pointer cannot tell that the element was freed; this weak reference is what
        // ads_plugin() checks before handing the pointer out.
        ads_plugin_element_ = element->lifetime().weak();
        eng::log_info(std::string("AdsManager: ads plugin bound from the tree: ") + ads::PLUGIN_NAME);
    } else if (platform::PluginRegistry* plugins = registry();
               plugins && plugins->has_plugin(ads::PLUGIN_NAME)) {
        // The element flag stays false here, so a plugin from the registry is never tested for
        // expiry.
        ads_plugin_ = plugins->get_plugin(ads::PLUGIN_NAME);
        eng::log_info(std::string("AdsManager: ads plugin bound from the platform: ") + ads::PLUGIN_NAME);
    } else {
        eng::log_error(std::string("AdsManager: ads plugin not ready yet, retrying in 0.5 s: ") +
                       ads::PLUGIN_NAME);
        // The retry only binds. Initialisation still waits for a call to init_ads, show_ads or
        // get_ads.
        schedule_ads_bind_retry();
        return false;
    }
    // This request is optional: a plugin without it is bound all the same and gets its values
    // through the init request.
    if (ads_plugin_->has_request(ads::SET_CONFIG)) {
        std::string config = decipher(ads_config_cipher_);
        ads_plugin_->request(ads::SET_CONFIG, {config});
        ads_config::wipe(config);
    }
    connect_ads_callbacks();
    return true;
}

void AdsManager::schedule_ads_bind_retry() {
    // Each failed attempt schedules one more, without a limit, until a plugin is bound.
    call_deferred([this] { after(ADS_BIND_RETRY_DELAY, [this] { try_bind_ads_plugin(); }); });
}

void AdsManager::connect_ads_callbacks() {
    // Keeps one set of connections per binding; ads_plugin() clears the flag when the plugin
    // element is gone.
    if (_ads_signals_connected) return;
    _ads_signals_connected = true;
    platform::Plugin& plugin = *ads_plugin_;
    auto on = [&](const char* name, void (AdsManager::*handler)(const platform::PluginArgs&)) {
        if (platform::PluginEvent* e = plugin.event(name))
            e->connect_unique(
                lifetime(), [this, handler](const platform::PluginArgs& args) { (this->*handler)(args); },
                name);
    };
    // Each result may come under either of two event names. Both lead to the same handler, and a
    // name the plugin lacks is skipped.
    on(ads::ON_INIT, &AdsManager::_on_init_result);
    on(ads::ON_INIT_SNAKE, &AdsManager::_on_init_result);
    on(ads::ON_REWARD, &AdsManager::_on_reward_result);
    on(ads::ON_REWARD_SNAKE, &AdsManager::_on_reward_result);
}

// Checks that a request can both start and end, but not that the plugin is initialised; the
// callers test that themselves. When binding is what failed, a retry has already been scheduled.
bool AdsManager::ensure_ads_plugin_ready(const std::string& operation) {
    if (!try_bind_ads_plugin()) {
        eng::log_error("AdsManager: " + operation + " blocked, plugin is null");
        return false;
    }
    if (!ads_plugin_->has_request(ads::LOAD_REWARD_AD)) {
        eng::log_error("AdsManager: " + operation + " blocked, plugin has no load request");
        return false;
    }
    // Without a reward callback an advertisement could never end the request, and the input
    // block would stay up for good.
    if (!ads_plugin_->has_event(ads::ON_REWARD) && !ads_plugin_->has_event(ads::ON_REWARD_SNAKE)) {
        eng::log_error("AdsManager: " + operation + " blocked, plugin has no reward callback");
        return false;
    }
    return true;
}

// --- initialisation ---

void AdsManager::init_ads() {
    if (!try_bind_ads_plugin()) {
        eng::log_error("AdsManager: init_ads failed, plugin is null");
    } else {
        // From here until _on_init_result receives code 200 the plugin counts as uninitialised,
        // even if it was ready before.
        _ads_initialized = false;
        if (init_with_config()) return;  // the answer comes through the init callback
        eng::log_error(
            "AdsManager: init_ads failed, config incomplete (need mediaId/appId, mediaName/appName, "
            "rewardId, "
            "mediaKey)");
    }
    // Cannot start: a request waiting for it fails as on a failed initialisation.
    if (_pending_show) settle_failed_init();
}

// True means only that the init request was sent; success or failure arrives later in
// _on_init_result. False means no answer will come, so the caller must settle a waiting request
// itself.
bool AdsManager::init_with_config() {
    // Deciphered here rather than kept: the plain text lives only for this call.
    std::string config = decipher(ads_config_cipher_);
    std::optional<ads_config::InitValues> values = ads_config::read_init_values(config);
    ads_config::wipe(config);
    if (!values) return false;
    // Kept as a member because show_ads passes it with the load request, long after the deciphered
    // values are gone.
    _reward_ad_slot_id = values->reward_slot_id;
    bool started = false;
    if (!values->complete()) {
        eng::log_error(
            "AdsManager: ads config lacks fields, needs the application id, the application name, the reward "
            "slot "
            "id and the media key");
    } else if (!ads_plugin_->has_request(ads::INIT)) {
        eng::log_error("AdsManager: ads plugin offers no init request");
    } else {
        ads_plugin_->request(ads::INIT,
                             {values->app_id, values->app_name, values->reward_slot_id, values->media_key});
        started = true;
    }
    // All three branches reach this line, which is why they set started instead of returning: the
    // key is wiped whether or not the request was sent.
    ads_config::wipe(values->media_key);
    return started;
}

// Expects the code first and the message second; either may be missing. Only a valid answer with
// code 200 marks the plugin initialised, and anything else ends a waiting request as failed.
void AdsManager::_on_init_result(const platform::PluginArgs& args) {
    const eng::Variant code = args.empty() ? eng::Variant() : args[0];
    std::string message = args.size() > 1 ? eng::to_string(args[1]) : std::string();
    const ads_config::InitCallback r = ads_config::read_init_callback(code, std::move(message));
    if (!r.valid) {
        eng::log_error("AdsManager: ads init callback abnormal: " + r.message);
        settle_failed_init();
        return;
    }
    if (r.code != 200) {
        eng::log_error("AdsManager: ads sdk init failed, code=" + std::to_string(r.code) +
                       ", msg=" + r.message);
        settle_failed_init();
        return;
    }
    eng::log_info("AdsManager: ads sdk initialized, code=200, msg=" + r.message);
    _ads_initialized = true;
    if (_pending_preload) {
        // Each flag is cleared before its call, since get_ads and show_ads may set it again if
        // they have to wait once more; clearing afterwards would lose that.
        _pending_preload = false;
        get_ads();
    }
    if (_pending_show) {
        _pending_show = false;
        show_ads();  // no context: the pending one stays
    }
}

// Ends a failed initialisation. The signal is sent only if a show request was waiting, so a
// failure during start-up or a preload stays silent for the screens.
void AdsManager::settle_failed_init() {
    stop_watching_for_answer();
    _ads_initialized = false;
    // Read before the flag is cleared below, as it decides whether the signal goes out.
    const bool request_waits = _pending_show;
    _pending_show = false;
    _pending_preload = false;
    hide_input_block();
    // Last, so a screen that asks again from its handler starts from a clean state.
    if (request_waits) ad_get_fail.emit(take_pending_context());
}

// --- requests ---

void AdsManager::show_ads(const std::string& context) {
    const Services* s = services_of(*this);
    if (!s || !s->is_android()) return;
    // A context marks a new request and gives it a fresh count of re-initialisations. The call
    // from _on_init_result passes none, so the count carries over and the limit holds across the
    // whole request.
    if (!context.empty()) {
        _pending_context = context;
        reinits_this_request_ = 0;
    }
    _reward_earned = false;
    _ad_closed = false;
    if (!ensure_ads_plugin_ready("show_ads")) {
        stop_watching_for_answer();
        hide_input_block();
        return;
    }
    if (!_ads_initialized) {
        eng::log_info("AdsManager: show_ads delayed, sdk not initialized");
        // The flag, the block and the watch are set before init_ads, which may fail at once and
        // call settle_failed_init. In the other order the failure would not be reported, and the
        // block and watch would start after the request had ended.
        _pending_show = true;
        show_input_block();
        watch_for_answer();
        init_ads();
        return;
    }
    // Block and watch come before the load, so an answer raised inside the request finds them in
    // place and can take them down.
    show_input_block();
    watch_for_answer();
    if (_reward_ad_slot_id.empty())
        ads_plugin_->request(ads::LOAD_REWARD_AD);
    else
        ads_plugin_->request(ads::LOAD_REWARD_AD, {_reward_ad_slot_id});
}

// Loads nothing: its effect is to bind and initialise the plugin early, so a later show_ads can go
// straight to the load.
void AdsManager::get_ads() {
    if (!ensure_ads_plugin_ready("get_ads")) return;
    if (!_ads_initialized) {
        eng::log_info("AdsManager: get_ads delayed, sdk not initialized");
        _pending_preload = true;
        init_ads();
        return;
    }
    // Loading an advertisement also shows it, so nothing is loaded ahead.
    eng::log_info("AdsManager: preload skipped to avoid auto-show");
}

// --- reward callback ---

void AdsManager::_on_reward_result(const platform::PluginArgs& args) {
    // A missing code becomes 0, which matches no case and is only logged.
    const int code = args.empty() ? 0 : eng::to_int(args[0], 0);
    const std::string message = args.size() > 1 ? eng::to_string(args[1]) : std::string();
    switch (code) {
        case 500:
        case 208:
            settle_failed_load(message);
            break;
        case 200:
            eng::log_info("AdsManager: 广告加载成功");
            // The watch exists only while a request is waiting, so a late 200 after a timeout
            // starts nothing. With a load at 0 s and this code at 8 s, the deadline moves from 10
            // s to 18 s.
            if (answer_watch_) watch_for_answer();  // loaded: the showing comes next
            break;
        case 201:
            eng::log_info("AdsManager: 广告即将播放");
            stop_watching_for_answer();  // from here the advertisement holds the screen
            break;
        case 202:
            eng::log_info("AdsManager: 广告展示");
            stop_watching_for_answer();
            break;
        case 203:
            eng::log_info("AdsManager: 广告点击");
            break;
        case 204:
            eng::log_info("AdsManager: 广告关闭");
            stop_watching_for_answer();
            // Closing and reward verification arrive as separate codes; each sets its own flag and
            // then calls try_finish_reward.
            _ad_closed = true;
            hide_input_block();
            try_finish_reward();
            break;
        case 207:
            eng::log_info("AdsManager: 奖励验证通过, context=" + _pending_context + ", msg=" + message);
            stop_watching_for_answer();
            _reward_earned = true;
            try_finish_reward();
            break;
        default:
            eng::log_info("未知广告回调 code: " + std::to_string(code) + ", message: " + message);
            break;
    }
}

// Handles a load failure reported by the plugin or by the silence watch. The text 4208 anywhere in
// the message leads back to initialisation: the first three such answers raise the count to 1, 2
// and 3 and try again, and the fourth ends the request.
void AdsManager::settle_failed_load(const std::string& message) {
    eng::log_error("获取广告失败: " + message);
    if (message.find(ADS_ERROR_LOAD_BEFORE_INIT) != std::string::npos) {
        if (reinits_this_request_ < MAX_REINITS_PER_REQUEST) {
            ++reinits_this_request_;
            // The block and the pending context stay: the same request goes again after the init.
            eng::log_info("AdsManager: detected 4208, re-init sdk");
            _ads_initialized = false;
            // Makes _on_init_result send the load again, or settle_failed_init report the failure;
            // it must be set before init_ads runs.
            _pending_show = true;
            watch_for_answer();
            init_ads();
            return;
        }
        eng::log_error("AdsManager: 4208 again after " + std::to_string(MAX_REINITS_PER_REQUEST) +
                       " re-inits, the request fails");
    }
    stop_watching_for_answer();
    hide_input_block();
    // Sent last, after the context is taken, because a handler may call show_ads again and its new
    // watch, block and context must not be undone here.
    ad_get_fail.emit(take_pending_context());
}

// --- silence watch ---

void AdsManager::watch_for_answer() {
    // Stops the previous watch first, so at most one runs and the full time counts from the latest
    // step.
    stop_watching_for_answer();
    answer_watch_ = after(AD_ANSWER_TIMEOUT, [this] { _on_answer_timeout(); });
}

void AdsManager::stop_watching_for_answer() {
    if (answer_watch_) answer_watch_->kill();
    // Emptied as well as killed, because the 200 case takes a non-empty handle to mean that a
    // request is waiting.
    answer_watch_.reset();
}

void AdsManager::_on_answer_timeout() {
    answer_watch_.reset();
    // The cast gives "10" in the messages; to_string on the double would give "10.000000".
    const std::string seconds = std::to_string(static_cast<int>(AD_ANSWER_TIMEOUT));
    // Tells which answer is missing: while this flag is set the request waits for the
    // initialisation, otherwise for the load or the showing.
    if (_pending_show) {
        eng::log_error("AdsManager: ads sdk init gave no answer in " + seconds + " s");
        settle_failed_init();
        return;
    }
    // This text does not contain 4208, so the request fails at once without another
    // initialisation.
    settle_failed_load("no answer from the ads plugin in " + seconds + " s");
}

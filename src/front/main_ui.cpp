/*
 * Runs the main screen through its login, start and case selection pages. ready() finds the
 * elements, wires the buttons, applies the settings and then lets start_login() decide between
 * waiting for an account and opening the start page. Button and account handlers mostly follow one
 * pattern: change the status or the current level, then play the animation that shows it. Elements
 * and services may be missing, so methods look the services up when needed and test pointers
 * before use. A separate pair of timers plays the crow sound at random moments.
 */
#include "front/main_ui.h"

#include "build_config.h"
#include "engine/animation_player.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/scene_tree.h"
#include "engine/texture_rect.h"
#include "services/ads_manager.h"
#include "services/answer_manager.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/save_manager.h"
#include "services/scene_manager.h"
#include "services/services.h"
#include "services/sound_manager.h"
#include "services/tips_manager.h"
#include "widgets/chenghao.h"
#include "widgets/nandu.h"
#include "widgets/xing.h"

namespace {

constexpr const char* VERSION_PREFIX = "版本 ";
constexpr const char* DEATH_CAUSE_PREFIX = "死因:";
constexpr const char* START_LABEL_PREFIX = "谜题";
constexpr const char* LOCKED_TOAST = "当前关卡未解锁";

}  // namespace

// Pads to two digits for the start button: 7 gives "07", 12 stays "12". Picture paths use the
// plain number instead.
std::string MainUi::two_digit_index(int level_index) {
    return (level_index < 10 ? "0" : "") + std::to_string(level_index);
}

std::string MainUi::sizhe_path(int level_index) {
    return SIZHE_PATH_PREFIX + std::to_string(level_index) + SIZHE_PATH_SUFFIX;
}

// Prefers the shared generator and falls back to the screen's own member, so callers always get a
// usable reference.
eng::Random& MainUi::random() {
    Services* s = services_of(*this);
    return s && s->random ? *s->random : fallback_random_;
}

void MainUi::play_sfx(const std::string& name) {
    if (Services* s = services_of(*this); s && s->sound) s->sound->play_sfx(name);
}

// Fills the element pointers by name and must run before the other setup steps, which read them. A
// name that is not found leaves null, and the code using that element skips it.
void MainUi::find_elements() {
    select_button = eng::find_by_name_as<eng::Button>(*this, "SelectButton");
    login_button = eng::find_by_name_as<eng::Button>(*this, "LoginButton");
    version_label = eng::find_by_name_as<eng::Label>(*this, "VersionLabel");
    music_button = eng::find_by_name_as<eng::Button>(*this, "MusicButton");
    effect_button = eng::find_by_name_as<eng::Button>(*this, "EffectButton");
    green_tips = eng::find_by_name_as<eng::Control>(*this, "GreenTips");
    start_button = eng::find_by_name_as<eng::Button>(*this, "StartButton");
    start_button_label = eng::find_by_name_as<eng::Label>(*this, "StartButtonLabel");
    nandu = eng::find_by_name_as<Nandu>(*this, "Nandu");
    xing = eng::find_by_name_as<Xing>(*this, "Xing");
    chenghao = eng::find_by_name_as<Chenghao>(*this, "Chenghao");
    back_button = eng::find_by_name_as<eng::Button>(*this, "BackButton");
    level_title = eng::find_by_name_as<eng::Label>(*this, "LevelTitle");
    // The title's parent is kept because adapt_to_safe_area() moves the whole box, not just the
    // text in it.
    level_title_box = level_title ? dynamic_cast<eng::Control*>(level_title->parent()) : nullptr;
    l_button = eng::find_by_name_as<eng::Button>(*this, "LButton");
    r_button = eng::find_by_name_as<eng::Button>(*this, "RButton");
    pojie = eng::find_by_name_as<eng::Control>(*this, "Pojie");
    weijiesuo = eng::find_by_name_as<eng::Control>(*this, "Weijiesuo");
    death_label = eng::find_by_name_as<eng::Label>(*this, "DeathLabel");
    sizhe = eng::find_by_name_as<eng::TextureRect>(*this, "Sizhe");
    character_figure = eng::find_by_name(*this, "CharacterFigure");
    hand_figure = eng::find_by_name(*this, "HandFigure");
    animation_player = find_as<eng::AnimationPlayer>("AnimationPlayer");
    // Elements whose absence is worth a warning. Others, such as login_button, nandu or the
    // figures, may be missing silently. Plain void pointers let the different element types share
    // one table.
    const std::pair<const char*, const void*> required[] = {{"SelectButton", select_button},
                                                            {"VersionLabel", version_label},
                                                            {"MusicButton", music_button},
                                                            {"EffectButton", effect_button},
                                                            {"StartButton", start_button},
                                                            {"StartButtonLabel", start_button_label},
                                                            {"BackButton", back_button},
                                                            {"LevelTitle", level_title},
                                                            {"LButton", l_button},
                                                            {"RButton", r_button},
                                                            {"Pojie", pojie},
                                                            {"Weijiesuo", weijiesuo},
                                                            {"DeathLabel", death_label},
                                                            {"AnimationPlayer", animation_player}};
    for (const auto& [name, element] : required)
        if (!element) eng::log_warn(std::string("主界面缺少元素 ") + name);
}

void MainUi::input(eng::InputEvent& event) {
    // Cancel acts as the back button only while that button can be seen. Otherwise the event stays
    // unhandled, and nothing happens on this screen.
    if (!event.is_cancel() || !back_button || !back_button->is_visible_in_tree()) return;
    event.handled = true;
    _on_back_button_pressed();
}

void MainUi::ready() {
    set_process_input(true);
    find_elements();
    // Without services the screen stops here with its buttons unconnected, since the steps below
    // depend on them.
    Services* s = services_of(*this);
    if (!s) {
        eng::log_error("主界面不在应用的场景树中，无法启动");
        return;
    }
    if (s->is_android()) adapt_to_safe_area();
    // Needs the pointers from find_elements(); a button that was not found gets no handler.
    connect_buttons();
    // Comes before choose_current_level(), so the level picked below already takes the developer
    // overrides into account.
    apply_developer_settings(*s);
    if (s->sound) s->sound->setup_ui_sounds(this);
    if (s->sound) {
        // The press handlers are already connected at this point. Setting the switch without a
        // signal keeps them from writing the volume and saving the game merely because the screen
        // opened.
        if (music_button) music_button->set_pressed_no_signal(s->sound->get_bgm_volume_switch());
        if (effect_button) effect_button->set_pressed_no_signal(s->sound->get_sfx_volume_switch());
    }
    if (version_label) version_label->set_text(std::string(VERSION_PREFIX) + build_config::VERSION);
    start_figures();
    enter_main_status(MainStatus::LOGIN);
    // Poses the screen on the first frame of "start"; the select button later plays the same
    // animation in full.
    play_animation("start", true);
    start_crow_sound();
    choose_current_level(*s);
    // Comes last because it settles the status: LOGIN, set above, stays only when an account is
    // still needed.
    start_login(*s);
}

void MainUi::adapt_to_safe_area() {
    if (!tree()) return;
    // The offset is added to the present positions, so a second call would shift everything again.
    // ready() calls this once, and only on Android.
    const eng::Vec2 offset = tree()->safe_area_offset();
    for (eng::Control* c :
         {static_cast<eng::Control*>(music_button), static_cast<eng::Control*>(effect_button), green_tips,
          static_cast<eng::Control*>(back_button), level_title_box})
        if (c) c->set_position(c->position() + offset);
}

void MainUi::connect_buttons() {
    const std::pair<eng::Button*, void (MainUi::*)()> handlers[] = {
        {select_button, &MainUi::_on_select_button_pressed},
        {back_button, &MainUi::_on_back_button_pressed},
        {l_button, &MainUi::_on_l_button_pressed},
        {r_button, &MainUi::_on_r_button_pressed},
        {start_button, &MainUi::_on_start_button_pressed},
        {music_button, &MainUi::_on_music_button_pressed},
        {effect_button, &MainUi::_on_effect_button_pressed},
        {login_button, &MainUi::_on_login_button_pressed}};
    for (const auto& [button, handler] : handlers) {
        if (!button) continue;
        // The handler is copied into the lambda because the table is a local that is gone by the
        // time a button is pressed. The init-capture is also needed since C++17 does not allow a
        // structured binding to be captured directly.
        button->pressed.connect_unique(
            lifetime(), [this, h = handler] { (this->*h)(); }, "main_ui:" + button->name());
    }
}

// A developer override wins over the value set in the layout, even when it is 0 or false. For the
// three numbers, 0 or less means leave the saved state alone, so an override of 0 switches off a
// layout value.
void MainUi::apply_developer_settings(Services& s) {
    const DeveloperOverrides& d = s.developer;
    const bool quick_pass = d.quick_pass.value_or(is_quick_pass_mode);
    const int star_level = d.star_level.value_or(set_star_level);
    const int title_level = d.title_level.value_or(set_title_level);
    const int unlock = d.level_unlock.value_or(level_unlock);
    const bool close_guide = d.close_newbie_guide.value_or(is_close_newbie_guide);

    // Written in both cases, unlike the settings below, so false also clears the mode.
    if (s.answer) s.answer->set_is_quick_pass_mode(quick_pass);
    if (star_level > 0 && s.level) {
        s.level->set_current_star_level(star_level);
        eng::log_info("设置星级为" + std::to_string(star_level));
    }
    if (title_level > 0 && s.level) {
        s.level->set_current_title_level(title_level);
        eng::log_info("设置称号等级为" + std::to_string(title_level));
    }
    // The setting names a level and the manager receives the one before it: 5 stores 4 as the
    // highest index, and the case pages then show pojie for levels 1 to 4.
    if (unlock > 0 && s.level) s.level->set_highest_level_index(unlock - 1);
    if (close_guide && s.guide) s.guide->set_is_new_user_tutorial(true);
}

void MainUi::start_figures() {
    // Skeletal figures: play(name, loop) on track 0. A layout that puts a plain picture there
    // just shows it.
    if (hand_figure) hand_figure->show();
    for (eng::Node* figure : {character_figure, hand_figure})
        if (figure && figure->has_method("play"))
            figure->call_method("play", {std::string(FIGURE_ANIMATION), true});
}

void MainUi::choose_current_level(Services& s) {
    if (!s.level) return;
    s.level->set_current_level_index(s.level->get_next_open_level_index());
}

void MainUi::start_login(Services& s) {
    // Only Android has a store login; every other system opens the start page at once.
    if (s.is_android() && s.ads && !s.ads->get_is_login()) {
        s.ads->init_sdk();
        listen_to_account_events(s);
        enter_main_status(MainStatus::LOGIN);
        return;
    }
    enter_main_status(MainStatus::START_GAME);
}

void MainUi::listen_to_account_events(Services& s) {
    // Dereferenced without a test; the caller must have made sure that ads exists, as
    // start_login() does.
    AdsManager& ads = *s.ads;
    ads.login_success.connect_unique(
        lifetime(), [this] { _on_login_success(); }, "main_ui");
    ads.login_fail.connect_unique(
        lifetime(), [this](const std::string& msg) { _on_login_fail(msg); }, "main_ui");
    ads.login_cancel.connect_unique(
        lifetime(), [this] { _on_login_cancel(); }, "main_ui");
    ads.compliance_success.connect_unique(
        lifetime(), [this] { _on_compliance_success(); }, "main_ui");
    ads.compliance_switch_account.connect_unique(
        lifetime(), [this] { _on_compliance_switch_account(); }, "main_ui");
}

// The two flags are independent: a pending login request hides both buttons.
void MainUi::show_login_button(bool login_visible, bool select_visible) {
    if (login_button) login_button->set_visible(login_visible);
    if (select_button) select_button->set_visible(select_visible);
}

// Stores the status and updates what belongs to it, but plays no animation; callers start the
// matching one themselves. SELECT_LEVEL leaves the login and select buttons alone and fills the
// case page instead.
void MainUi::enter_main_status(MainStatus status) {
    current_main_status = status;
    switch (status) {
        case MainStatus::LOGIN:
            eng::log_info("进入登录状态");
            show_login_button(true, false);
            break;
        case MainStatus::START_GAME:
            eng::log_info("进入开始游戏状态");
            show_login_button(false, true);
            break;
        case MainStatus::SELECT_LEVEL:
            eng::log_info("进入选择关卡状态");
            update_select_level_ui();
            break;
    }
}

// Fills the case page from the level manager's current index. It is also registered as a named
// method, so it can be called from outside the class. Each refresh that finds the level manager
// ends with the page sound.
void MainUi::update_select_level_ui() {
    Services* s = services_of(*this);
    if (!s || !s->level) return;
    LevelManager& level = *s->level;
    const int n = level.get_current_level_index();
    const int h = level.get_highest_level_index();
    if (level_title) level_title->set_text(level.get_current_level_title());
    if (death_label) death_label->set_text(DEATH_CAUSE_PREFIX + level.get_current_level_death_cause());
    if (sizhe) sizhe->set_texture_path(sizhe_path(n));
    const std::string index = two_digit_index(n);
    // These two marks come from different tests: pojie from the highest index, weijiesuo from the
    // manager's lock check. With a highest index of 4, level 4 shows pojie and level 5 does not.
    if (pojie) pojie->set_visible(n <= h);
    if (weijiesuo) weijiesuo->set_visible(level.is_level_locked(n));
    if (start_button_label) start_button_label->set_text(START_LABEL_PREFIX + index);
    if (nandu) nandu->set_nandu(level.get_current_level_nandu());
    if (xing) xing->create_xing(level.get_current_star_level(), 0, 0);
    if (chenghao) chenghao->set_title_image(level.get_current_title_level());
    play_sfx(OPEN_BOOK_SOUND);
}

// Switches the screen to a named animation, or with the flag set, only to its first frame. An
// unknown name is logged and leaves the running animation untouched.
void MainUi::play_animation(const std::string& name, bool is_stop_at_first_frame) {
    eng::AnimationPlayer* player = animation_player;
    if (!player || !player->has_animation(name)) {
        eng::log_warn("主界面没有动画 " + name);
        return;
    }
    // An animation cut short by another one is left at its end, so no page stays half-way.
    if (player->is_playing() && player->current_animation() != name)
        player->seek(player->current_animation_length(), true);
    player->stop();
    player->play(name);
    if (is_stop_at_first_frame) {
        // Playing, seeking to 0 and then pausing applies the first frame and holds it there.
        player->seek(0.0, true);
        player->pause();
    }
}

// --- buttons ---

void MainUi::_on_select_button_pressed() {
    // The page is filled before the animation starts, so its contents are already right when it
    // comes into view.
    enter_main_status(MainStatus::SELECT_LEVEL);
    play_animation("start");
}

void MainUi::_on_back_button_pressed() {
    // Entering START_GAME also makes the select button visible again.
    enter_main_status(MainStatus::START_GAME);
    play_animation("back");
}

void MainUi::_on_l_button_pressed() {
    eng::log_info("左按钮点击事件");
    Services* s = services_of(*this);
    if (!s || !s->level) return;
    // Levels count from 1, so stepping back from 1 gives 0 and wraps to the last one. With a
    // maximum of 20, the order is 2, 1, 20.
    int n = s->level->get_current_level_index() - 1;
    if (n <= 0) n = s->level->get_max_level_index();
    s->level->set_current_level_index(n);
    // The handler itself does not refresh the texts; it stores the new index and plays "change".
    play_animation("change");
}

void MainUi::_on_r_button_pressed() {
    eng::log_info("右按钮点击事件");
    Services* s = services_of(*this);
    if (!s || !s->level) return;
    int n = s->level->get_current_level_index() + 1;
    // The counterpart of the left button: with a maximum of 20, going on from 20 gives 21, which
    // wraps to 1.
    if (n > s->level->get_max_level_index()) n = 1;
    s->level->set_current_level_index(n);
    play_animation("change");
}

void MainUi::_on_start_button_pressed() {
    Services* s = services_of(*this);
    if (!s || !s->level) return;
    const int n = s->level->get_current_level_index();
    // A locked level ends here with a notice, so it is neither reported nor opened.
    if (s->level->is_level_locked(n)) {
        if (s->tips) s->tips->show_tips(LOCKED_TOAST);
        return;
    }
    s->level->set_current_level_index(n);
    eng::log_info("当前关卡索引: " + std::to_string(n));
    // Reported before the scene switch, which starts the move away from this screen.
    if (s->ads) s->ads->report_level(n);
    if (s->scene) s->scene->switch_to_scene_type(Scene_Type::GAME);
}

void MainUi::_on_music_button_pressed() {
    eng::log_info("音乐按钮点击事件");
    Services* s = services_of(*this);
    if (!s || !s->sound || !music_button) return;
    // The button works as a switch: pressed means full volume and released means silence, with
    // nothing in between. Saving straight away keeps the choice for the next start.
    s->sound->set_bus_volume(static_cast<int>(BusName::Music), music_button->is_pressed() ? 1.0f : 0.0f);
    if (s->save) s->save->save_game();
}

void MainUi::_on_effect_button_pressed() {
    eng::log_info("音效按钮点击事件");
    Services* s = services_of(*this);
    if (!s || !s->sound || !effect_button) return;
    s->sound->set_bus_volume(static_cast<int>(BusName::SFX), effect_button->is_pressed() ? 1.0f : 0.0f);
    if (s->save) s->save->save_game();
}

void MainUi::_on_login_button_pressed() {
    eng::log_info("登录按钮点击事件");
    // Hidden before asking: a plugin may answer inside the request, and its answer decides
    // which button comes back.
    show_login_button(false, false);
    Services* s = services_of(*this);
    if (s && s->ads) s->ads->login();
}

// --- account events ---

void MainUi::_on_login_success() {
    eng::log_info("登录成功");
    Services* s = services_of(*this);
    if (!s || !s->ads) return;
    s->ads->compliance_callback();
    s->ads->compliance_startup();
    s->ads->set_data_analysis_account_id();
}

void MainUi::_on_login_fail(const std::string& msg) {
    if (Services* s = services_of(*this); s && s->ads) s->ads->print_android_message("登录失败:" + msg);
    // Brings back the button that the login press hid; without this the player could not try
    // again.
    show_login_button(true, false);
}

void MainUi::_on_login_cancel() {
    if (Services* s = services_of(*this); s && s->ads) s->ads->print_android_message("登录取消");
    show_login_button(true, false);
}

void MainUi::_on_compliance_success() {
    // Set here and not at login success, so the flag means that both login and the compliance
    // check are through. start_login() reads it to skip the login page.
    if (Services* s = services_of(*this); s && s->ads) s->ads->set_is_login(true);
    enter_main_status(MainStatus::START_GAME);
}

// Drops the present account and returns the screen to the login page, whichever page was open.
void MainUi::_on_compliance_switch_account() {
    eng::log_info("实名认证和防沉迷切换账号");
    if (Services* s = services_of(*this); s && s->ads) {
        s->ads->set_is_login(false);
        s->ads->logout();
        eng::log_info("用户openid:" + s->ads->get_open_id());
        eng::log_info("用户unionid:" + s->ads->get_union_id());
    }
    // From the case page the start page comes back, so the login button is really in sight and
    // no case opens without an account.
    const bool on_case_page = current_main_status == MainStatus::SELECT_LEVEL;
    enter_main_status(MainStatus::LOGIN);
    show_login_button(true, false);
    if (on_case_page) play_animation("back");
}

// --- crow ---

void MainUi::start_crow_sound() {
    if (minute_timer_) minute_timer_->kill();
    if (play_timer_) play_timer_->kill();
    play_timer_.reset();
    minute_timer_ = create_tween();
    // Here 0 means repeat without end. The interval and the callback are separate steps, so
    // crow_tick() runs after each full wait.
    minute_timer_->set_loops(0);
    minute_timer_->tween_interval(CROW_SOUND_INTERVAL);
    minute_timer_->tween_callback([this] { crow_tick(); });
    // Rolls once immediately; otherwise no caw could be heard during the first interval.
    crow_tick();
}

void MainUi::crow_tick() {
    // Assuming unit() is spread evenly from 0 to 1, a caw follows with a chance of
    // CROW_SOUND_PROBABILITY: at 0.3, a roll of 0.25 would pass and one of 0.3 would not.
    if (random().unit() >= CROW_SOUND_PROBABILITY) return;
    // Picks a random moment within the coming interval, so caws do not fall on the beat of the
    // timer.
    const double delay = random().range_real(0.0, CROW_SOUND_INTERVAL);
    // A caw still pending is replaced, as a restarted one-shot timer would be.
    if (play_timer_) play_timer_->kill();
    play_timer_ = after(delay, [this] { play_sfx(CROW_SOUND); });
}

// --- named settings and operations ---

const eng::ClassInfo& MainUi::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<MainUi>("MainUi", &eng::Control::static_class_info())
            .property(
                "is_quick_pass_mode", [](const MainUi& self) { return self.is_quick_pass_mode; },
                [](MainUi& self, const eng::Variant& value) {
                    self.is_quick_pass_mode = eng::to_bool(value, false);
                })
            .property(
                "set_star_level", [](const MainUi& self) { return self.set_star_level; },
                [](MainUi& self, const eng::Variant& value) { self.set_star_level = eng::to_int(value, 0); })
            .property(
                "set_title_level", [](const MainUi& self) { return self.set_title_level; },
                [](MainUi& self, const eng::Variant& value) { self.set_title_level = eng::to_int(value, 0); })
            .property(
                "level_unlock", [](const MainUi& self) { return self.level_unlock; },
                [](MainUi& self, const eng::Variant& value) { self.level_unlock = eng::to_int(value, 0); })
            .property(
                "is_close_newbie_guide", [](const MainUi& self) { return self.is_close_newbie_guide; },
                [](MainUi& self, const eng::Variant& value) {
                    self.is_close_newbie_guide = eng::to_bool(value, false);
                })
            .read_only("current_main_status",
                       [](const MainUi& self) { return static_cast<int>(self.current_main_status); })
            .method("update_select_level_ui", [](MainUi& self) { self.update_select_level_ui(); })
            .method("play_animation",
                    [](MainUi& self, const eng::MethodArgs& args) {
                        self.play_animation(args.empty() ? std::string() : eng::to_string(args[0]),
                                            args.size() > 1 && eng::to_bool(args[1]));
                    })
            .build();
    return info;
}

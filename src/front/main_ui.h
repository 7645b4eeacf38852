#pragma once
// The main screen (the root of Scenes/main): the start page (login, case selection, the two
// sound switches, version) and the selection page that shows one case at a time with its title,
// cause of death, the deceased's picture, solved/locked stamp, difficulty, and the player's stars
// and title. A character and a hand figure stand on the screen; now and then a crow caws.
// It is rebuilt every time the main scene is entered and runs its start routine in ready().

#include <memory>
#include <string>

#include "engine/control.h"
#include "engine/random.h"
#include "engine/tween.h"

namespace eng {
class AnimationPlayer;
class Button;
class Label;
class TextureRect;
}  // namespace eng

class Chenghao;
class Nandu;
class Xing;
struct Services;

enum class MainStatus { LOGIN = 0, START_GAME = 1, SELECT_LEVEL = 2 };

class MainUi : public eng::Control {
public:
    static constexpr double CROW_SOUND_INTERVAL = 30.0;
    static constexpr double CROW_SOUND_PROBABILITY = 0.5;
    static constexpr const char* CROW_SOUND = "UIWuyajiao";
    static constexpr const char* OPEN_BOOK_SOUND = "UIOpenBook";
    static constexpr const char* FIGURE_ANIMATION = "animation";
    static constexpr const char* SIZHE_PATH_PREFIX = "Textures/level/";
    static constexpr const char* SIZHE_PATH_SUFFIX = "/sizhe.png";

    MainUi() : eng::Control("Main") {}
    ENG_CLASS_INFO()

    // Developer settings, from the scene's layout (all off); the command line overrides them.
    bool is_quick_pass_mode = false;
    int set_star_level = 0;
    int set_title_level = 0;
    int level_unlock = 0;
    bool is_close_newbie_guide = false;

    MainStatus current_main_status = MainStatus::LOGIN;

    void enter_main_status(MainStatus status);
    // Refreshes the selection page from the current case.
    void update_select_level_ui();
    // Plays one of the screen animations "start", "back", "change"; with is_stop_at_first_frame
    // it jumps to the animation's first frame and pauses there.
    void play_animation(const std::string& name, bool is_stop_at_first_frame = false);

    // "07", "12": "0" before a case index below 10.
    static std::string two_digit_index(int level_index);
    static std::string sizhe_path(int level_index);

    eng::Button* select_button = nullptr;
    eng::Button* login_button = nullptr;
    eng::Label* version_label = nullptr;
    eng::Button* music_button = nullptr;
    eng::Button* effect_button = nullptr;
    eng::Control* green_tips = nullptr;
    eng::Button* start_button = nullptr;
    eng::Label* start_button_label = nullptr;
    Nandu* nandu = nullptr;
    Xing* xing = nullptr;
    Chenghao* chenghao = nullptr;
    eng::Button* back_button = nullptr;
    eng::Label* level_title = nullptr;
    eng::Control* level_title_box = nullptr;
    eng::Button* l_button = nullptr;
    eng::Button* r_button = nullptr;
    eng::Control* pojie = nullptr;
    eng::Control* weijiesuo = nullptr;
    eng::Label* death_label = nullptr;
    eng::TextureRect* sizhe = nullptr;
    eng::Node* character_figure = nullptr;
    eng::Node* hand_figure = nullptr;
    eng::AnimationPlayer* animation_player = nullptr;

    void ready() override;
    // Escape and the Android back key leave the selection page, as its back button does.
    void input(eng::InputEvent& event) override;

private:
    void find_elements();
    void adapt_to_safe_area();
    void connect_buttons();
    void apply_developer_settings(Services& s);
    void start_figures();
    void choose_current_level(Services& s);
    void start_login(Services& s);
    void listen_to_account_events(Services& s);
    void show_login_button(bool login_visible, bool select_visible);

    void _on_select_button_pressed();
    void _on_back_button_pressed();
    void _on_l_button_pressed();
    void _on_r_button_pressed();
    void _on_start_button_pressed();
    void _on_music_button_pressed();
    void _on_effect_button_pressed();
    void _on_login_button_pressed();

    void _on_login_success();
    void _on_login_fail(const std::string& msg);
    void _on_login_cancel();
    void _on_compliance_success();
    void _on_compliance_switch_account();

    void start_crow_sound();
    void crow_tick();
    eng::Random& random();
    void play_sfx(const std::string& name);

    eng::TweenRef minute_timer_;
    eng::TweenRef play_timer_;
    // Used only when the tree has no random source of its own.
    eng::Random fallback_random_;
};

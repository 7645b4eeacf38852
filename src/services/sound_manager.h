#pragma once
// Background music and the named interface sounds, and the two switches of the main screen.
// A switch is the volume of its bus: linear 1 (0 dB) for on, 0 (silence) for off.

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng {
class AudioServer;
class MusicPlayer;
class SoundPlayer;
}  // namespace eng

enum class BusName { Master = 0, Music = 1, SFX = 2 };

class SoundManager : public eng::Node {
public:
    static constexpr const char* BGM_PATH = "Music/Bgm/bgm.mp3";
    static constexpr const char* SFX_FOLDER = "Music/Sfx/";
    static constexpr const char* PRESS_SOUND = "UIPress";
    // The app's sound names; each is one player of the "SFX" group.
    static const std::vector<std::string>& sound_names();

    // Without a server the players play silence and the buses are kept here.
    explicit SoundManager(eng::AudioServer* audio = nullptr);
    ENG_CLASS_INFO()

    // Service start: the background music.
    void start();

    void play_sfx(const std::string& name);
    void play_bgm(const std::string& stream);
    bool get_bgm_volume_switch() const;
    bool get_sfx_volume_switch() const;
    float get_bus_volume(int bus) const;
    void set_bus_volume(int bus, float linear);
    void set_bgm_volume_switch(bool on) {
        set_bus_volume(static_cast<int>(BusName::Music), on ? 1.0f : 0.0f);
    }
    void set_sfx_volume_switch(bool on) { set_bus_volume(static_cast<int>(BusName::SFX), on ? 1.0f : 0.0f); }
    // Sets both buses from settings/bgm_volume_switch and settings/sfx_volume_switch, true when absent.
    void apply_save_data_to_volume_switch(const nlohmann::json& save_data);
    // Gives every push button below element (and element itself) the press sound, once.
    void setup_ui_sounds(eng::Node* element);

    // How often a sound was asked for (tests check which sounds a screen plays).
    int get_sfx_play_count(const std::string& name) const;
    eng::MusicPlayer* bgm_player() const { return bgm_; }
    eng::SoundPlayer* sfx_player(const std::string& name) const;

private:
    eng::AudioServer* audio_ = nullptr;
    eng::MusicPlayer* bgm_ = nullptr;
    eng::Node* sfx_group_ = nullptr;
    float local_bus_db_[3] = {0.0f, 0.0f, 0.0f};
    std::map<std::string, int> sfx_play_counts_;
};

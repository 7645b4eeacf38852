#pragma once
// Sound service: the save-facing part only (the two switches that live in the save record).
// Playback, buses and the UI press sounds are added with the audio work.

#include <nlohmann/json.hpp>

#include <map>
#include <string>

class SoundManager {
public:
    // Sets both switches from settings/bgm_volume_switch and settings/sfx_volume_switch, true when absent.
    void apply_save_data_to_volume_switch(const nlohmann::json& save_data);

    bool get_bgm_volume_switch() const { return bgm_volume_switch_; }
    bool get_sfx_volume_switch() const { return sfx_volume_switch_; }
    void set_bgm_volume_switch(bool on) { bgm_volume_switch_ = on; }
    void set_sfx_volume_switch(bool on) { sfx_volume_switch_ = on; }

    // Plays a named interface sound ("UIPress", ...). Until the players arrive with the audio
    // work a request is only counted, so screens can be tested for the sounds they ask for.
    void play_sfx(const std::string& name) { ++sfx_play_counts_[name]; }
    int get_sfx_play_count(const std::string& name) const {
        auto it = sfx_play_counts_.find(name);
        return it == sfx_play_counts_.end() ? 0 : it->second;
    }

private:
    bool bgm_volume_switch_ = true;
    bool sfx_volume_switch_ = true;
    std::map<std::string, int> sfx_play_counts_;
};

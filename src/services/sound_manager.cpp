/*
 * Plays the music and the named interface sounds through child player nodes, and turns sound on or
 * off through bus volumes. The constructor builds one music player and one player per sound name,
 * so playing a sound is a lookup by node name. The switches store no flag of their own: they write
 * a bus level and read it back. Levels live in the audio server, or in a local array when there is
 * none.
 */
#include "services/sound_manager.h"

#include "data/json_read.h"
#include "engine/audio.h"
#include "engine/audio_player.h"
#include "engine/button.h"

namespace {
constexpr const char* PRESS_CONNECTION = "SoundManager.UIPress";
}

const std::vector<std::string>& SoundManager::sound_names() {
    static const std::vector<std::string> names = {"UIPress", "UIFapai",    "UILose",    "UITielian",
                                                   "UIWin",   "UIOpenBook", "UIWuyajiao"};
    return names;
}

SoundManager::SoundManager(eng::AudioServer* audio) : eng::Node("SoundManager"), audio_(audio) {
    auto bgm = std::make_unique<eng::MusicPlayer>("BGMPlayer");
    bgm->set_audio_server(audio_);
    bgm->set_bus("Music");
    bgm_ = static_cast<eng::MusicPlayer*>(add_child(std::move(bgm)));
    sfx_group_ = add_child(std::make_unique<eng::Node>("SFX"));
    // Each name serves as node name and file name: "UIPress" plays Music/Sfx/UIPress.wav.
    for (const std::string& name : sound_names()) {
        auto player = std::make_unique<eng::SoundPlayer>(name);
        player->set_audio_server(audio_);
        player->set_bus("SFX");
        player->set_stream(std::string(SFX_FOLDER) + name + ".wav");
        sfx_group_->add_child(std::move(player));
    }
}

void SoundManager::start() {
    play_bgm(BGM_PATH);
}

eng::SoundPlayer* SoundManager::sfx_player(const std::string& name) const {
    for (const auto& c : sfx_group_->children())
        if (c->name() == name) return dynamic_cast<eng::SoundPlayer*>(c.get());
    return nullptr;
}

void SoundManager::play_sfx(const std::string& name) {
    // Counted before the lookup, so a name without a player raises its count too.
    ++sfx_play_counts_[name];
    if (eng::SoundPlayer* player = sfx_player(name)) player->play();
}

void SoundManager::play_bgm(const std::string& stream) {
    // Asking for the track that is already playing leaves it running; the same track, once
    // stopped, starts again.
    if (bgm_->stream() == stream && bgm_->is_playing()) return;
    bgm_->set_stream(stream);
    bgm_->play();
}

float SoundManager::get_bus_volume(int bus) const {
    // Valid buses are 0 to 2, the size of the local array. Others read as silence, and writes to
    // them are ignored.
    if (bus < 0 || bus > 2) return 0.0f;
    return eng::db_to_linear(audio_ ? audio_->get_bus_volume_db(bus) : local_bus_db_[bus]);
}

void SoundManager::set_bus_volume(int bus, float linear) {
    if (bus < 0 || bus > 2) return;
    const float db = eng::linear_to_db(linear);
    local_bus_db_[bus] = db;
    if (audio_) audio_->set_bus_volume_db(bus, db);
}

bool SoundManager::get_bgm_volume_switch() const {
    // Any level but exact zero counts as on, so 0.3 reads as true. This relies on silence
    // surviving the trip through decibels as exactly 0.
    return get_bus_volume(static_cast<int>(BusName::Music)) != 0.0f;
}

bool SoundManager::get_sfx_volume_switch() const {
    return get_bus_volume(static_cast<int>(BusName::SFX)) != 0.0f;
}

void SoundManager::apply_save_data_to_volume_switch(const nlohmann::json& save_data) {
    static const nlohmann::json EMPTY = nlohmann::json::object();
    const nlohmann::json* settings = json_read::find_object(save_data, "settings");
    // Without a settings object both reads run on an empty one and take their default, true.
    const nlohmann::json& section = settings ? *settings : EMPTY;
    set_bgm_volume_switch(json_read::read_bool(section, "bgm_volume_switch", true, "SoundManager"));
    set_sfx_volume_switch(json_read::read_bool(section, "sfx_volume_switch", true, "SoundManager"));
}

void SoundManager::setup_ui_sounds(eng::Node* element) {
    if (!element) return;
    if (auto* button = dynamic_cast<eng::Button*>(element)) {
        // Keyed by this service, so a button passed twice is wired once.
        button->pressed.connect_unique(
            lifetime(), [this] { play_sfx(PRESS_SOUND); }, PRESS_CONNECTION);
    }
    // Runs for buttons as well, so a button nested inside another is also wired.
    for (size_t i = 0; i < element->children().size(); ++i) setup_ui_sounds(element->children()[i].get());
}

int SoundManager::get_sfx_play_count(const std::string& name) const {
    auto it = sfx_play_counts_.find(name);
    return it == sfx_play_counts_.end() ? 0 : it->second;
}

const eng::ClassInfo& SoundManager::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<SoundManager>("SoundManager", &eng::Node::static_class_info()).build();
    return info;
}

#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio_player.h"
#include "engine/files.h"
#include "engine/log.h"

namespace eng {
namespace {

constexpr const char* BUS_NAMES[AUDIO_BUS_COUNT] = {"Master", "Music", "SFX"};
constexpr int MAX_VOICES = 128;

// SDL_mixer has one device and one music for the whole process.
bool& mixer_taken() {
    static bool taken = false;
    return taken;
}

int to_mix_volume(float gain) {
    if (!(gain > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME));
}

int voice_channel(VoiceId voice) {
    return static_cast<int>(voice & 0xffff);
}
uint32_t voice_generation(VoiceId voice) {
    return static_cast<uint32_t>(voice >> 16);
}

}  // namespace

float linear_to_db(float linear) {
    if (std::isnan(linear)) return linear;
    if (linear <= 0.0f) return SILENT_DB;
    return std::max(20.0f * std::log10(linear), SILENT_DB);
}

float db_to_linear(float db) {
    if (std::isnan(db)) return db;
    if (db <= SILENT_DB) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

int audio_bus_index(std::string_view name) {
    for (int i = 0; i < AUDIO_BUS_COUNT; ++i)
        if (name == BUS_NAMES[i]) return i;
    return -1;
}

AudioServer::AudioServer() : AudioServer(Options{}) {}

AudioServer::AudioServer(Options options) {
    if (mixer_taken()) {
        log_warn("Audio: another audio server holds the mixer; this one stays silent");
        return;
    }
    std::string reason;
    if (options.mode == Mode::AUTO) {
        if (open_mixer(options, false)) {
            backend_ = Backend::DEVICE;
            return;
        }
        reason = SDL_GetError();
    }
    if (options.mode != Mode::NONE && open_mixer(options, true)) {
        backend_ = Backend::SILENT;
        if (options.mode == Mode::AUTO)
            log_warn("Audio: no sound device (" + reason + "), playing silently");
        else
            log_info("Audio: silent output");
        return;
    }
    backend_ = Backend::NONE;
    if (options.mode == Mode::NONE)
        log_info("Audio: no sound output, sounds are skipped");
    else
        log_error(std::string("Audio: no sound output at all (") + SDL_GetError() + "), sounds are skipped");
}

AudioServer::~AudioServer() {
    // Copy: a player detaches itself while we tell it.
    const std::set<AudioPlayer*> players = players_;
    for (AudioPlayer* p : players) p->server_gone();
    players_.clear();
    close_mixer();
}

bool AudioServer::open_mixer(const Options& options, bool dummy_driver) {
    if (dummy_driver) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        set_driver_hint_ = true;
        // Someone else keeps the subsystem up on a driver that failed: swap it for the dummy one.
        if (SDL_WasInit(SDL_INIT_AUDIO) && SDL_AudioInit("dummy") != 0) return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const int voices = std::clamp(options.voices, 1, MAX_VOICES);
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, std::clamp(options.channels, 1, 2),
                      std::max(options.chunk_size, 256)) != 0) {
        const std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetError("%s", error.c_str());
        return false;
    }
    Mix_AllocateChannels(voices);
    voice_generation_.assign(static_cast<size_t>(voices), 0);
    owns_mixer_ = true;
    mixer_taken() = true;
    return true;
}

void AudioServer::close_mixer() {
    if (owns_mixer_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, sound] : sounds_) Mix_FreeChunk(sound.chunk);
        for (auto& [path, music] : musics_) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        owns_mixer_ = false;
        mixer_taken() = false;
    }
    sounds_.clear();
    musics_.clear();
    music_bytes_.clear();
    if (set_driver_hint_) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        set_driver_hint_ = false;
    }
}

// --- buses ---

int AudioServer::get_bus_index(std::string_view name) const {
    return audio_bus_index(name);
}

const char* AudioServer::get_bus_name(int bus) const {
    return bus >= 0 && bus < AUDIO_BUS_COUNT ? BUS_NAMES[bus] : "";
}

bool AudioServer::valid_bus(int bus, const char* what) const {
    if (bus >= 0 && bus < AUDIO_BUS_COUNT) return true;
    log_warn(std::string("Audio: ") + what + " of an unknown bus " + std::to_string(bus));
    return false;
}

void AudioServer::set_bus_volume_db(int bus, float db) {
    if (!valid_bus(bus, "volume")) return;
    if (std::isnan(db)) {
        log_warn(std::string("Audio: volume of bus ") + BUS_NAMES[bus] + " is not a number, kept");
        return;
    }
    buses_[bus].volume_db = std::clamp(db, SILENT_DB, 24.0f);
}

float AudioServer::get_bus_volume_db(int bus) const {
    return bus >= 0 && bus < AUDIO_BUS_COUNT ? buses_[bus].volume_db : SILENT_DB;
}

void AudioServer::set_bus_mute(int bus, bool mute) {
    if (valid_bus(bus, "mute")) buses_[bus].mute = mute;
}

bool AudioServer::is_bus_mute(int bus) const {
    return bus >= 0 && bus < AUDIO_BUS_COUNT && buses_[bus].mute;
}

float AudioServer::effective_gain(int bus, float player_db) const {
    if (bus < 0 || bus >= AUDIO_BUS_COUNT) bus = BUS_MASTER;
    if (buses_[BUS_MASTER].mute || buses_[bus].mute || std::isnan(player_db)) return 0.0f;
    const float master = buses_[BUS_MASTER].volume_db, own = bus == BUS_MASTER ? 0.0f : buses_[bus].volume_db;
    if (master <= SILENT_DB || own <= SILENT_DB || player_db <= SILENT_DB) return 0.0f;
    return db_to_linear(std::max(master + own + player_db, SILENT_DB));
}

// --- short sounds ---

const AudioServer::Sound* AudioServer::load_sound(std::string_view path) {
    if (!owns_mixer_) return nullptr;
    if (auto it = sounds_.find(path); it != sounds_.end()) return &it->second;
    if (failed_.count(path)) return nullptr;
    const std::string key(path);
    const FileData file = path.empty() ? FileData() : read_data_file(path, FileKind::SOUND);
    SDL_RWops* rw =
        file.ok ? SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())) : nullptr;
    if (!rw) {
        failed_.insert(key);
        log_error("Sound not found: " + key + (file.reason.empty() ? "" : ": " + file.reason));
        return nullptr;
    }
    // Decoded whole here, so the file's bytes may go when this returns. A cut-off WAV is refused
    // (and logged) rather than played up to where a broken install cut it.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    // The stream is closed here, not by SDL_mixer: 2.6 leaves it open when no decoder takes it.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    if (!chunk) {
        failed_.insert(key);
        log_error("Cannot decode sound " + key + ": " + Mix_GetError());
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const double bytes_per_second =
        static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    Sound sound{chunk, bytes_per_second > 0 ? chunk->alen / bytes_per_second : 0.0};
    return &sounds_.emplace(key, sound).first->second;
}

double AudioServer::sound_length(std::string_view path) {
    if (!can_decode()) return 0.0;
    const Sound* s = load_sound(path);
    return s ? s->length : -1.0;
}

VoiceId AudioServer::play_sound(std::string_view path, float gain) {
    const Sound* s = load_sound(path);
    if (!s) return 0;
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // All voices busy: grow the pool a little rather than cut a sound short.
        const int now = Mix_AllocateChannels(-1);
        if (now < MAX_VOICES) {
            Mix_AllocateChannels(std::min(now + 8, MAX_VOICES));
            voice_generation_.resize(static_cast<size_t>(Mix_AllocateChannels(-1)), 0);
            channel = Mix_GroupAvailable(-1);
        }
    }
    if (channel < 0 || static_cast<size_t>(channel) >= voice_generation_.size()) return 0;
    Mix_Volume(channel, to_mix_volume(gain));
    if (Mix_PlayChannel(channel, s->chunk, 0) < 0) {
        log_warn("Audio: cannot play " + std::string(path) + ": " + Mix_GetError());
        return 0;
    }
    const uint32_t generation = ++voice_generation_[static_cast<size_t>(channel)];
    return (static_cast<VoiceId>(generation) << 16) | static_cast<VoiceId>(channel);
}

bool AudioServer::is_voice_playing(VoiceId voice) const {
    if (!owns_mixer_ || voice == 0) return false;
    const int channel = voice_channel(voice);
    if (static_cast<size_t>(channel) >= voice_generation_.size()) return false;
    return voice_generation_[static_cast<size_t>(channel)] == voice_generation(voice) && Mix_Playing(channel);
}

void AudioServer::set_voice_gain(VoiceId voice, float gain) {
    if (is_voice_playing(voice)) Mix_Volume(voice_channel(voice), to_mix_volume(gain));
}

void AudioServer::stop_voice(VoiceId voice) {
    if (is_voice_playing(voice)) Mix_HaltChannel(voice_channel(voice));
}

int AudioServer::voice_mix_volume(VoiceId voice) const {
    return is_voice_playing(voice) ? Mix_Volume(voice_channel(voice), -1) : -1;
}

// --- music ---

Mix_Music* AudioServer::load_music(std::string_view path) {
    if (!owns_mixer_) return nullptr;
    if (auto it = musics_.find(path); it != musics_.end()) return it->second;
    if (failed_.count(path)) return nullptr;
    const std::string key(path);
    FileData file = path.empty() ? FileData() : read_data_file(path, FileKind::SOUND);
    if (!file.ok) {
        failed_.insert(key);
        log_error("Music not found: " + key + (file.reason.empty() ? "" : ": " + file.reason));
        return nullptr;
    }
    // The stream keeps reading from rw while it plays; freeing the music closes it, and the
    // bytes it reads from stay in music_bytes_ until then.
    std::string& bytes = music_bytes_[key];
    bytes = std::move(file.bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music) {
        failed_.insert(key);
        music_bytes_.erase(key);
        log_error("Cannot decode music " + key + ": " + Mix_GetError());
        return nullptr;
    }
    musics_.emplace(key, music);
    return music;
}

double AudioServer::music_length(std::string_view path) {
    if (!can_decode()) return 0.0;
    Mix_Music* m = load_music(path);
    if (!m) return -1.0;
    const double length = Mix_MusicDuration(m);
    return length > 0.0 ? length : 0.0;
}

bool AudioServer::play_music(std::string_view path, bool loop, float gain, const void* owner) {
    Mix_Music* m = load_music(path);
    if (!m) return false;
    Mix_VolumeMusic(to_mix_volume(gain));
    if (Mix_PlayMusic(m, loop ? -1 : 0) != 0) {
        log_warn("Audio: cannot play music " + std::string(path) + ": " + Mix_GetError());
        return false;
    }
    music_owner_ = owner;
    music_path_ = std::string(path);
    return true;
}

void AudioServer::set_music_gain(float gain) {
    if (owns_mixer_) Mix_VolumeMusic(to_mix_volume(gain));
}

void AudioServer::stop_music(const void* owner) {
    if (owner != music_owner_) return;
    if (owns_mixer_) Mix_HaltMusic();
    music_owner_ = nullptr;
    music_path_.clear();
}

bool AudioServer::is_music_playing() const {
    return owns_mixer_ && music_owner_ && Mix_PlayingMusic();
}

int AudioServer::music_mix_volume() const {
    return owns_mixer_ ? Mix_VolumeMusic(-1) : -1;
}

void AudioServer::attach(AudioPlayer* player) {
    players_.insert(player);
}
void AudioServer::detach(AudioPlayer* player) {
    players_.erase(player);
}

}  // namespace eng

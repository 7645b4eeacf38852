#pragma once
// Sound output on SDL2_mixer: three buses (Master, Music, SFX) with volumes in dB and a mute,
// short sounds decoded once and cached by path, and one streamed music. The app owns one
// AudioServer and hands it to its players; SDL_mixer itself is process-wide, so only one server
// is open at a time (a second one runs with no output and says so).
//
// When no sound device opens, the mixer runs on SDL's dummy driver instead: files still decode
// and have their lengths, players still play and finish on the tree's clock, nothing is heard.
// Should even that fail, nothing decodes and every sound counts as zero seconds long.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class AudioPlayer;

enum AudioBus : int { BUS_MASTER = 0, BUS_MUSIC = 1, BUS_SFX = 2 };
inline constexpr int AUDIO_BUS_COUNT = 3;

// The floor of the dB scale: at or below it a volume is silence, and silence reads back as it.
inline constexpr float SILENT_DB = -80.0f;
// Linear 0 (or less) is SILENT_DB; a value that is not a number stays one.
float linear_to_db(float linear);
float db_to_linear(float db);
// "Master", "Music", "SFX" to 0, 1, 2; -1 for any other name.
int audio_bus_index(std::string_view name);

// A playing short sound; 0 is none.
using VoiceId = uint64_t;

class AudioServer {
public:
    enum class Backend { DEVICE, SILENT, NONE };
    enum class Mode { AUTO, SILENT, NONE };  // SILENT/NONE force that backend (tests, --headless)
    struct Options {
        Mode mode = Mode::AUTO;
        int frequency = 44100;
        int channels = 2;
        int chunk_size = 1024;
        int voices = 32;
    };

    AudioServer();
    explicit AudioServer(Options options);
    ~AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    Backend backend() const { return backend_; }
    bool is_silent() const { return backend_ != Backend::DEVICE; }
    bool can_decode() const { return backend_ != Backend::NONE; }

    // --- buses ---
    int bus_count() const { return AUDIO_BUS_COUNT; }
    // -1 for an unknown name.
    int get_bus_index(std::string_view name) const;
    const char* get_bus_name(int bus) const;
    // A bad bus index or a value that is not a number logs a line and changes nothing.
    void set_bus_volume_db(int bus, float db);
    float get_bus_volume_db(int bus) const;
    void set_bus_volume_linear(int bus, float linear) { set_bus_volume_db(bus, linear_to_db(linear)); }
    float get_bus_volume_linear(int bus) const { return db_to_linear(get_bus_volume_db(bus)); }
    void set_bus_mute(int bus, bool mute);
    bool is_bus_mute(int bus) const;
    // What a player on `bus` with its own volume is heard at, on the linear scale: bus dB +
    // player dB + Master dB (the Master bus counted once), 0 when its bus or Master is muted.
    float effective_gain(int bus, float player_db) const;

    // --- short sounds, paths relative to the data root ---
    // Seconds, or -1 when the file cannot be loaded (logged once per path).
    double sound_length(std::string_view path);
    // Plays from the start; 0 when nothing can play (no decoding, a missing file, no free voice).
    VoiceId play_sound(std::string_view path, float gain);
    void set_voice_gain(VoiceId voice, float gain);
    void stop_voice(VoiceId voice);
    bool is_voice_playing(VoiceId voice) const;
    // The mixer's 0..128 volume of a playing voice, -1 when it is not playing (diagnostics, tests).
    int voice_mix_volume(VoiceId voice) const;

    // --- music: one stream at a time, owned by the player that started it ---
    // Seconds, 0 when the length is unknown, -1 when the file cannot be loaded (logged once).
    double music_length(std::string_view path);
    bool play_music(std::string_view path, bool loop, float gain, const void* owner);
    void set_music_gain(float gain);
    void stop_music(const void* owner);
    const void* music_owner() const { return music_owner_; }
    bool is_music_playing() const;
    int music_mix_volume() const;
    const std::string& music_path() const { return music_path_; }

    // Players register so that a server going first leaves none of them dangling.
    void attach(AudioPlayer* player);
    void detach(AudioPlayer* player);

private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        double length = 0.0;
    };
    struct Bus {
        float volume_db = 0.0f;
        bool mute = false;
    };
    bool valid_bus(int bus, const char* what) const;
    const Sound* load_sound(std::string_view path);
    Mix_Music* load_music(std::string_view path);
    bool open_mixer(const Options& options, bool dummy_driver);
    void close_mixer();

    Backend backend_ = Backend::NONE;
    bool owns_mixer_ = false;
    bool set_driver_hint_ = false;
    Bus buses_[AUDIO_BUS_COUNT];
    std::map<std::string, Sound, std::less<>> sounds_;
    std::map<std::string, Mix_Music*, std::less<>> musics_;
    // A music streams from its file's bytes while it plays; they go with the music.
    std::map<std::string, std::string, std::less<>> music_bytes_;
    std::set<std::string, std::less<>> failed_;
    std::vector<uint32_t> voice_generation_;
    const void* music_owner_ = nullptr;
    std::string music_path_;
    std::set<AudioPlayer*> players_;
};

}  // namespace eng

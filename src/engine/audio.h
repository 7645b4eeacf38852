#pragma once
// Sound output: three buses (Master, Music, SFX) with volumes in dB and a mute, short sounds
// decoded once and cached by path, and one streamed music, mixed by our own Mixer into one SDL
// audio device. The app owns one AudioServer and hands it to its players; the device is
// process-wide, so only one server is open at a time (a second one runs with no output and says
// so).
//
// Without a sound device the server plays silently: files still decode and have their lengths,
// players still play and finish on the tree's clock, nothing is heard. A window opens the device
// after its first frame (Mode::LATER, on a thread of its own, since asking the system's drivers
// takes a while); a headless run opens none. Mode::NONE decodes nothing and every sound counts as
// zero seconds long.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio_stream.h"

namespace eng {

class AudioPlayer;
class Mixer;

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
    // AUTO opens the device now; LATER when open_device() is called; SILENT/NONE force that
    // backend (tests, --headless).
    enum class Mode { AUTO, LATER, SILENT, NONE };
    struct Options {
        Mode mode = Mode::AUTO;
        bool announce = true;  // SILENT logs that it is silent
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

    // Mode::LATER: opens the device on a thread of its own; poll() takes the result.
    void open_device();
    // Takes a finished open_device(): the device starts pulling (music already playing is heard
    // from its start), or a failure is logged and the server stays silent.
    void poll();
    // At exit: silence the device and leave SDL's audio to the process's end instead of waiting on
    // its threads (the device's drain, the driver's device watch, an opening still asking the
    // drivers). The app then must not shut SDL's audio down; while still_opening(), nothing of SDL.
    void abandon_device();
    bool device_abandoned() const { return abandoned_; }
    bool still_opening() const { return opening_ && opening_->abandoned; }

    Backend backend() const { return backend_; }
    bool is_silent() const { return backend_ != Backend::DEVICE; }
    bool can_decode() const { return backend_ != Backend::NONE; }

    // --- buses ---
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
        std::shared_ptr<const Pcm> pcm;
        double length = 0.0;
    };
    struct Music {
        std::unique_ptr<MusicStream> stream;  // null while the mixer plays it
        double length = 0.0;
    };
    struct Bus {
        float volume_db = 0.0f;
        bool mute = false;
    };
    bool valid_bus(int bus, const char* what) const;
    const Sound* load_sound(std::string_view path);
    Music* load_music(std::string_view path);
    // Where an opening stands; shared with the opener's thread, which may outlive the server.
    struct Opening {
        std::mutex lock;  // guards done against abandoned and orphan
        std::atomic<bool> done{false};
        bool audio_up = false;  // SDL's audio subsystem started
        uint32_t device = 0;    // 0 when none opened, with `error` set
        std::string error;
        bool abandoned = false;         // the server let go while it was still asking
        std::unique_ptr<Mixer> orphan;  // the mixer then, alive while a device may pull from it
    };
    // Starts SDL's audio and opens our device on it.
    static void open_audio_device(Mixer* mixer, int chunk_size, Opening& result);
    void take_opening(const Opening& result);
    void start_device(uint32_t device);
    void join_opener();
    void give_music_back();
    void close_mixer();

    Options options_;
    Backend backend_ = Backend::NONE;
    bool owns_mixer_ = false;
    bool abandoned_ = false;
    bool audio_up_ = false;  // SDL's audio subsystem is ours to shut down
    std::unique_ptr<Mixer> mixer_;
    uint32_t device_ = 0;
    std::thread opener_;
    std::shared_ptr<Opening> opening_;
    Bus buses_[AUDIO_BUS_COUNT];
    std::map<std::string, Sound, std::less<>> sounds_;
    std::map<std::string, Music, std::less<>> musics_;
    std::set<std::string, std::less<>> failed_;
    std::vector<uint32_t> voice_generation_;
    std::string playing_music_;  // the path whose stream the mixer holds
    const void* music_owner_ = nullptr;
    std::string music_path_;
    std::set<AudioPlayer*> players_;
};

}  // namespace eng

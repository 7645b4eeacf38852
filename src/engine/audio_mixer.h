#pragma once
// Our own small mixer: short sounds on numbered voices and one music, each with a 0..128 volume,
// added up into 16-bit stereo. The audio device's thread pulls from mix(); the game's thread
// starts and stops voices. One lock guards both sides. Without a device nothing pulls, so
// nothing advances: voices end when they are stopped (the players end them on the tree's clock).

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio_stream.h"

namespace eng {

inline constexpr int MIX_MAX_VOLUME = 128;

class Mixer {
public:
    explicit Mixer(int voices, int max_voices);

    // A free voice playing `sound` from its start, or -1 when every voice is busy and the pool
    // is at its largest.
    int play(std::shared_ptr<const Pcm> sound, int volume);
    bool is_playing(int voice) const;
    void set_volume(int voice, int volume);
    int volume(int voice) const;  // -1 when the voice is not playing
    void stop(int voice);
    void stop_all();
    int voice_count() const;

    void play_music(std::unique_ptr<MusicStream> music, bool loop, int volume);
    void set_music_volume(int volume);
    int music_volume() const;
    bool is_music_playing() const;
    // Stops the music and gives its stream back (the caller keeps it for the next play).
    std::unique_ptr<MusicStream> take_music();

    // The device's side: `frames` stereo frames into `out`.
    void mix(int16_t* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const Pcm> sound;
        size_t position = 0;
        int volume = MIX_MAX_VOLUME;
    };
    mutable std::mutex lock_;
    std::vector<Voice> voices_;
    int max_voices_;
    std::unique_ptr<MusicStream> music_;
    bool music_loop_ = false;
    bool music_playing_ = false;
    int music_volume_ = MIX_MAX_VOLUME;
    std::vector<int32_t> sum_;
    std::vector<int16_t> piece_;
};

}  // namespace eng

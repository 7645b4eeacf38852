#pragma once
// Nodes that play sound through the app's AudioServer: `SoundPlayer` for short sounds (play()
// restarts from the start, `finished` after the sound's length) and `MusicPlayer` for a streamed
// music with an optional loop. Playing and finishing follow the tree's clock, so a headless run
// on the fixed step, or a machine without a sound device, behaves exactly like one with sound.
// Stream paths are relative to the data root ("Music/Bgm/bgm.mp3"). A missing file, an unknown
// bus or a player without a server logs once and plays silence.

#include <string>

#include "engine/audio.h"
#include "engine/node.h"
#include "engine/signal.h"

namespace eng {

class AudioPlayer : public Node {
public:
    using Node::Node;
    ~AudioPlayer() override;
    ENG_CLASS_INFO()

    // The server this player plays through; nullptr plays silence. The server may go first.
    void set_audio_server(AudioServer* server);
    AudioServer* audio_server() const { return server_; }

    const std::string& stream() const { return stream_; }
    void set_stream(std::string path);
    const std::string& bus() const { return bus_; }
    // "Master", "Music" or "SFX"; any other name logs and plays on Master.
    void set_bus(std::string name);
    float volume_db() const { return volume_db_; }
    void set_volume_db(float db);

    virtual void play() = 0;
    virtual void stop() = 0;
    bool is_playing() const { return playing_; }
    // Seconds played since the last play(), on the tree's clock.
    double playback_position() const { return elapsed_; }

    // The sound reached its end (not raised by stop() or by a restart).
    Signal<> finished;

    void process(double dt) override;

protected:
    int bus_index() const;
    float current_gain() const;
    // Called by play(): resets the clock; length < 0 (missing) plays nothing for one frame.
    void begin(double length, bool loop);
    void end_playback();
    // Sound-specific output.
    virtual void apply_gain(float gain) = 0;
    virtual void halt_output() = 0;
    // False when the output was taken over (another music started).
    virtual bool output_alive() const { return true; }
    // A length that could not be known: ask the output whether it still plays.
    virtual bool output_playing() const { return false; }
    void warn_no_server();

private:
    friend class AudioServer;
    void server_gone();

    AudioServer* server_ = nullptr;
    std::string stream_;
    std::string bus_ = "Master";
    float volume_db_ = 0.0f;
    bool playing_ = false;
    bool loop_playback_ = false;
    double length_ = 0.0;  // 0: unknown (ends when the output stops)
    double elapsed_ = 0.0;
    uint64_t start_frame_ = 0;
    bool started_in_tree_ = false;
    float applied_gain_ = -1.0f;
    bool warned_no_server_ = false;
};

class SoundPlayer : public AudioPlayer {
public:
    using AudioPlayer::AudioPlayer;
    ~SoundPlayer() override { halt_output(); }
    ENG_CLASS_INFO()
    void play() override;
    void stop() override;
    // The mixer voice of the sound now playing (0: none), for diagnostics.
    VoiceId voice() const { return voice_; }

private:
    void apply_gain(float gain) override;
    void halt_output() override;
    VoiceId voice_ = 0;
};

class MusicPlayer : public AudioPlayer {
public:
    using AudioPlayer::AudioPlayer;
    ~MusicPlayer() override { halt_output(); }
    ENG_CLASS_INFO()
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }
    void play() override;
    void stop() override;

private:
    void apply_gain(float gain) override;
    void halt_output() override;
    bool output_alive() const override;
    bool output_playing() const override;
    bool loop_ = true;
    bool has_output_ = false;
};

}  // namespace eng

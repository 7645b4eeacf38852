/*
 * Plays sounds and music for scene nodes, keeping time on the tree's clock instead of the
 * device's. A subclass's play() halts the old output, asks the server for a length, starts the
 * output if it can, and calls begin() last. From then on process() follows gain changes, adds up
 * the elapsed time and emits finished at the end. The length picks the ending: negative means
 * nothing to play, zero means unknown, positive is seconds.
 */
#include "engine/audio_player.h"

#include <cmath>

#include "engine/log.h"
#include "engine/scene_tree.h"

namespace eng {

// Only detaches: halt_output() belongs to the subclasses, whose own destructors have already run
// it by now.
AudioPlayer::~AudioPlayer() {
    if (server_) server_->detach(this);
}

// Output is halted while the old server is still set, because voice handles and music ownership
// belong to that server. Playback ends here without emitting finished.
void AudioPlayer::set_audio_server(AudioServer* server) {
    if (server == server_) return;
    if (playing_) {
        halt_output();
        playing_ = false;
    }
    if (server_) server_->detach(this);
    server_ = server;
    if (server_) server_->attach(this);
}

// Leaves playing_ alone, so a sound of known length still runs out on the clock and emits
// finished. The output methods check for a null server before they use a handle.
void AudioPlayer::server_gone() {
    // Whatever was playing went with the server's mixer.
    server_ = nullptr;
}

void AudioPlayer::set_stream(std::string path) {
    stream_ = std::move(path);
}

void AudioPlayer::set_bus(std::string name) {
    if (audio_bus_index(name) < 0)
        log_warn(std::string(type_name()) + " " + this->name() + ": unknown bus \"" + name +
                 "\", playing on Master");
    // An unknown name is kept as given; bus_index() maps it to Master at each use.
    bus_ = std::move(name);
}

void AudioPlayer::set_volume_db(float db) {
    if (std::isnan(db)) {
        log_warn(std::string(type_name()) + " " + name() + ": volume is not a number, kept");
        return;
    }
    volume_db_ = db;
}

int AudioPlayer::bus_index() const {
    const int bus = audio_bus_index(bus_);
    return bus < 0 ? BUS_MASTER : bus;
}

float AudioPlayer::current_gain() const {
    return server_ ? server_->effective_gain(bus_index(), volume_db_) : 0.0f;
}

void AudioPlayer::warn_no_server() {
    if (warned_no_server_) return;
    warned_no_server_ = true;
    log_warn(std::string(type_name()) + " " + name() + ": no audio server, playing silence");
}

void AudioPlayer::begin(double length, bool loop) {
    playing_ = true;
    loop_playback_ = loop;
    length_ = length;
    elapsed_ = 0.0;
    started_in_tree_ = tree() != nullptr;
    start_frame_ = tree() ? tree()->frame() : 0;
    // Records the gain the output was just started with, so process() calls apply_gain() only
    // after a later change.
    applied_gain_ = current_gain();
}

void AudioPlayer::end_playback() {
    halt_output();
    playing_ = false;
}

void AudioPlayer::process(double dt) {
    if (!playing_) return;
    if (!output_alive()) {  // another music took over: stopped, not finished
        playing_ = false;
        return;
    }
    const float gain = current_gain();
    // The gain is worked out anew in each call while playing, so a change of this player's bus or
    // volume reaches a sound already running.
    if (gain != applied_gain_) {
        apply_gain(gain);
        applied_gain_ = gain;
    }
    // The frame in which play() ran does not count, wherever in that frame it was called.
    if (started_in_tree_ && tree() && tree()->frame() == start_frame_) return;
    started_in_tree_ = false;
    elapsed_ += dt;
    // A looping music with a negative length passes this test and ends below, so a missing file
    // does not count as playing for ever.
    if (loop_playback_ && length_ >= 0.0) return;  // a loop plays until stopped
    bool done = false;
    if (length_ < 0.0)
        done = true;  // nothing could be loaded: a moment of silence
    else if (length_ == 0.0)
        done = !output_playing();  // length unknown: ask the mixer
    else
        done = elapsed_ + 1e-6 >= length_;
    if (!done) return;
    // State is cleared before the signal, so a handler may call play() again without the new
    // playback being ended here.
    end_playback();
    finished.emit();
}

const ClassInfo& AudioPlayer::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<AudioPlayer>("AudioPlayer", &Node::static_class_info())
            .property(
                "stream", [](const AudioPlayer& self) { return self.stream_; },
                [](AudioPlayer& self, const Variant& value) { self.set_stream(to_string(value)); })
            .property(
                "bus", [](const AudioPlayer& self) { return self.bus_; },
                [](AudioPlayer& self, const Variant& value) { self.set_bus(to_string(value)); })
            .property(
                "volume_db", [](const AudioPlayer& self) { return self.volume_db_; },
                [](AudioPlayer& self, const Variant& value) {
                    self.set_volume_db(to_float(value, self.volume_db_));
                })
            .property(
                "playing", [](const AudioPlayer& self) { return self.playing_; },
                [](AudioPlayer& self, const Variant& value) {
                    if (to_bool(value))
                        self.play();
                    else
                        self.stop();
                })
            .build();
    return info;
}

// --- SoundPlayer ---

void SoundPlayer::play() {
    halt_output();  // a sound still playing starts again from its start
    AudioServer* server = audio_server();
    if (!server) {
        warn_no_server();
        begin(-1.0, false);
        return;
    }
    const double length = server->sound_length(stream());  // a missing file logs once
    // An empty sound of length 0 starts no voice. Since output_playing() is false for sounds, it
    // finishes on the first frame that counts.
    if (length > 0.0) voice_ = server->play_sound(stream(), current_gain());
    begin(length, false);
}

void SoundPlayer::stop() {
    end_playback();
}

void SoundPlayer::apply_gain(float gain) {
    if (audio_server() && voice_) audio_server()->set_voice_gain(voice_, gain);
}

void SoundPlayer::halt_output() {
    if (audio_server() && voice_) audio_server()->stop_voice(voice_);
    // Zero means no voice, so a second halt, such as the one in the destructor, does nothing.
    voice_ = 0;
}

// --- MusicPlayer ---

void MusicPlayer::play() {
    halt_output();
    AudioServer* server = audio_server();
    if (!server) {
        warn_no_server();
        begin(-1.0, loop_);
        return;
    }
    const double length = server->music_length(stream());
    // Zero passes here because a music of unknown length can still play. If the server cannot
    // decode, no output starts but begin() still runs the clock.
    if (length >= 0.0 && server->can_decode())
        has_output_ = server->play_music(stream(), loop_, current_gain(), this);
    begin(length, loop_);
}

void MusicPlayer::stop() {
    end_playback();
}

void MusicPlayer::apply_gain(float gain) {
    if (audio_server() && has_output_ && audio_server()->music_owner() == this)
        audio_server()->set_music_gain(gain);
}

void MusicPlayer::halt_output() {
    if (audio_server() && has_output_) audio_server()->stop_music(this);
    has_output_ = false;
}

bool MusicPlayer::output_alive() const {
    // A player without output counts as alive, so silent playback runs its course. Only one that
    // had output and lost ownership to another player is reported as taken over.
    return !has_output_ || !audio_server() || audio_server()->music_owner() == this;
}

bool MusicPlayer::output_playing() const {
    return audio_server() && has_output_ && audio_server()->music_owner() == this &&
           audio_server()->is_music_playing();
}

const ClassInfo& MusicPlayer::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<MusicPlayer>("MusicPlayer", &AudioPlayer::static_class_info())
            .property(
                "loop", [](const MusicPlayer& self) { return self.loop_; },
                [](MusicPlayer& self, const Variant& value) { self.loop_ = to_bool(value, self.loop_); })
            .build();
    return info;
}

const ClassInfo& SoundPlayer::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<SoundPlayer>("SoundPlayer", &AudioPlayer::static_class_info()).build();
    return info;
}

}  // namespace eng

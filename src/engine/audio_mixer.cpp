/*
 * Mixes a growing pool of short sounds and one music stream into 16-bit stereo for whoever calls
 * mix(). A voice is free exactly when its sound pointer is null, so play() looks for such a slot,
 * while stop() and the end of a sound clear it for reuse. Positions advance only inside mix(),
 * which adds up voices and music in wide integers and clamps once at the end. Public methods take
 * the same non-recursive lock, so none of them may call another.
 */
#include "engine/audio_mixer.h"

#include <algorithm>
#include <cstring>

namespace eng {

Mixer::Mixer(int voices, int max_voices)
    : voices_(static_cast<size_t>(std::max(voices, 1))), max_voices_(max_voices) {}

int Mixer::play(std::shared_ptr<const Pcm> sound, int volume) {
    std::lock_guard guard(lock_);
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.sound; });
    if (free == voices_.end()) {
        // All voices busy: grow the pool a little rather than cut a sound short.
        const size_t now = voices_.size();
        if (now >= static_cast<size_t>(max_voices_)) return -1;
        // Growth goes in steps of 8 up to the limit: 16 busy voices with a limit of 20 become 20,
        // and the new sound takes index 16. The resize may move the storage, so the iterator is
        // taken afresh afterwards.
        voices_.resize(std::min(now + 8, static_cast<size_t>(max_voices_)));
        free = voices_.begin() + static_cast<std::ptrdiff_t>(now);
    }
    *free = Voice{std::move(sound), 0, std::clamp(volume, 0, MIX_MAX_VOLUME)};
    return static_cast<int>(free - voices_.begin());
}

bool Mixer::is_playing(int voice) const {
    std::lock_guard guard(lock_);
    return voice >= 0 && static_cast<size_t>(voice) < voices_.size() &&
           voices_[static_cast<size_t>(voice)].sound;
}

void Mixer::set_volume(int voice, int volume) {
    std::lock_guard guard(lock_);
    if (voice >= 0 && static_cast<size_t>(voice) < voices_.size())
        voices_[static_cast<size_t>(voice)].volume = std::clamp(volume, 0, MIX_MAX_VOLUME);
}

int Mixer::volume(int voice) const {
    std::lock_guard guard(lock_);
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size() ||
        !voices_[static_cast<size_t>(voice)].sound)
        return -1;
    return voices_[static_cast<size_t>(voice)].volume;
}

void Mixer::stop(int voice) {
    std::lock_guard guard(lock_);
    if (voice >= 0 && static_cast<size_t>(voice) < voices_.size())
        voices_[static_cast<size_t>(voice)] = Voice{};
}

void Mixer::stop_all() {
    std::lock_guard guard(lock_);
    for (Voice& v : voices_) v = Voice{};
    music_playing_ = false;
}

int Mixer::voice_count() const {
    std::lock_guard guard(lock_);
    return static_cast<int>(voices_.size());
}

void Mixer::play_music(std::unique_ptr<MusicStream> music, bool loop, int volume) {
    std::lock_guard guard(lock_);
    music_ = std::move(music);
    // A stream handed back by take_music() may have stopped partway, so it starts over here.
    if (music_) music_->rewind();
    music_loop_ = loop;
    music_volume_ = std::clamp(volume, 0, MIX_MAX_VOLUME);
    music_playing_ = music_ != nullptr;
}

void Mixer::set_music_volume(int volume) {
    std::lock_guard guard(lock_);
    music_volume_ = std::clamp(volume, 0, MIX_MAX_VOLUME);
}

int Mixer::music_volume() const {
    std::lock_guard guard(lock_);
    return music_volume_;
}

bool Mixer::is_music_playing() const {
    std::lock_guard guard(lock_);
    return music_playing_;
}

std::unique_ptr<MusicStream> Mixer::take_music() {
    std::lock_guard guard(lock_);
    music_playing_ = false;
    return std::move(music_);
}

void Mixer::mix(int16_t* out, int frames) {
    std::lock_guard guard(lock_);
    const size_t n = static_cast<size_t>(std::max(frames, 0)) * MIX_CHANNELS;
    sum_.assign(n, 0);
    for (Voice& v : voices_) {
        if (!v.sound) continue;
        // position counts frames while samples holds interleaved values, hence the factor of
        // MIX_CHANNELS.
        const size_t left = v.sound->samples.size() - v.position * MIX_CHANNELS;
        const size_t count = std::min(n, left);
        const int16_t* src = v.sound->samples.data() + v.position * MIX_CHANNELS;
        // Volume 64 turns a sample of 1000 into 500. The sum is 32 bits wide, so loud voices can
        // pass the 16-bit range here and are clamped only in the final loop.
        for (size_t i = 0; i < count; ++i) sum_[i] += src[i] * v.volume / MIX_MAX_VOLUME;
        v.position += count / MIX_CHANNELS;
        // Clearing the voice at its end releases the sound and makes the slot free for play().
        if (v.position * MIX_CHANNELS >= v.sound->samples.size()) v = Voice{};
    }
    if (music_playing_ && music_) {
        piece_.resize(n);
        size_t filled = 0;
        bool wrapped = false;
        // With 1024 frames wanted and 300 left in a looping stream, the first read gives 300, the
        // stream rewinds, and the second read fills the other 724 without a gap. Without looping,
        // the frames past filled get no music.
        while (filled < n / MIX_CHANNELS) {
            const size_t got = music_->read(piece_.data() + filled * MIX_CHANNELS, n / MIX_CHANNELS - filled);
            filled += got;
            if (filled >= n / MIX_CHANNELS) break;
            // At the end: round again when looping (once per piece, so an empty stream cannot spin).
            if (!music_loop_ || (got == 0 && wrapped)) {
                if (!music_loop_) music_playing_ = false;
                break;
            }
            music_->rewind();
            wrapped = true;
        }
        for (size_t i = 0; i < filled * MIX_CHANNELS; ++i)
            sum_[i] += piece_[i] * music_volume_ / MIX_MAX_VOLUME;
    }
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(std::clamp(sum_[i], -32768, 32767));
}

}  // namespace eng

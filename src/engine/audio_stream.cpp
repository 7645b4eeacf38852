/*
 * Turns WAV and MP3 bytes into 16-bit stereo at the mix rate. WAV data is decoded whole through
 * SDL and shared as samples, while an MP3 stays compressed in memory and is decoded as it is read.
 * open_music() picks the path by the leading bytes, and both results sit behind the same read and
 * rewind interface. In the MP3 path, mpg123 pulls bytes through callbacks and its output passes
 * through an SDL audio stream, which holds converted samples between reads.
 */
#include "engine/audio_stream.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

// SDL's converter, as the sounds were converted before (the same resampling, so they sound the same).
std::shared_ptr<const Pcm> convert(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length,
                                   std::string& error) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, MIX_CHANNELS, MIX_RATE) <
        0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size, which is
    // the source length times len_mult.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // When the source already has the mix format, no conversion runs and len_cvt is not filled in,
    // so the source length counts.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    auto pcm = std::make_shared<Pcm>();
    // Rounds down to whole stereo frames: 10 bytes are 5 samples, of which 4 are kept as 2 frames.
    // Readers rely on an even sample count.
    pcm->samples.resize(bytes / sizeof(int16_t) / MIX_CHANNELS * MIX_CHANNELS);
    std::memcpy(pcm->samples.data(), buffer.data(), pcm->samples.size() * sizeof(int16_t));
    return pcm;
}

// Bytes 4 to 7 hold the RIFF size and are skipped. The length test comes first, since substr
// throws when its start lies past the end.
bool is_wav(std::string_view bytes) {
    return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

// A WAV as music: decoded whole (the game's are short), read out in order.
class WavMusic : public MusicStream {
public:
    explicit WavMusic(std::shared_ptr<const Pcm> pcm) : pcm_(std::move(pcm)) {}
    double length() const override { return pcm_->seconds(); }
    size_t read(int16_t* out, size_t frames) override {
        // Near the end this gives what is left, and 0 once everything has been read, which tells
        // the mixer to rewind or stop.
        const size_t n = std::min(frames, pcm_->frames() - position_);
        std::memcpy(out, pcm_->samples.data() + position_ * MIX_CHANNELS, n * MIX_CHANNELS * sizeof(int16_t));
        position_ += n;
        return n;
    }
    void rewind() override { position_ = 0; }

private:
    std::shared_ptr<const Pcm> pcm_;
    size_t position_ = 0;
};

// An MP3 decoded from memory as it plays, then brought to the mix format by an SDL audio stream.
class Mp3Music : public MusicStream {
public:
    ~Mp3Music() override {
        if (handle_) mpg123_delete(handle_);
        if (converter_) SDL_FreeAudioStream(converter_);
    }

    bool open(std::string bytes, std::string& error) {
        bytes_ = std::move(bytes);
        int status = MPG123_OK;
        handle_ = mpg123_new(nullptr, &status);
        if (!handle_) {
            error = mpg123_plain_strerror(status);
            return false;
        }
        mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        // Clears the accepted formats and then allows only signed 16-bit output, which is what the
        // SDL stream below is told to expect.
        mpg123_format_none(handle_);
        for (const long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
            mpg123_format(handle_, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        // mpg123 gets this object as its file handle, so the object must stay at one address while
        // the handle is open. open_music() keeps it on the heap for that.
        if (mpg123_replace_reader_handle(handle_, &Mp3Music::read_bytes, &Mp3Music::seek_bytes, nullptr) !=
                MPG123_OK ||
            mpg123_open_handle(handle_, this) != MPG123_OK) {
            error = mpg123_strerror(handle_);
            return false;
        }
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
            channels <= 0) {
            error = "not an MP3 stream";
            return false;
        }
        mpg123_format_none(handle_);  // the format stays fixed from here on
        mpg123_format(handle_, rate, channels, encoding);
        // The scan walks the whole stream for an exact length: 441000 samples at 44100 Hz give 10
        // seconds. If it fails, length_ stays 0, meaning unknown, and the music can still play.
        if (mpg123_scan(handle_) == MPG123_OK) {
            const off_t samples = mpg123_length(handle_);
            if (samples > 0) length_ = static_cast<double>(samples) / static_cast<double>(rate);
        }
        channels_ = channels;
        // Built once for a single rate and channel count, which is why the decoder's format had to
        // be pinned first.
        converter_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), static_cast<int>(rate),
                                        AUDIO_S16SYS, MIX_CHANNELS, MIX_RATE);
        if (!converter_) {
            error = SDL_GetError();
            return false;
        }
        return true;
    }

    double length() const override { return length_; }

    size_t read(int16_t* out, size_t frames) override {
        const size_t frame_bytes = MIX_CHANNELS * sizeof(int16_t);
        size_t done = 0;
        // Takes converted frames first and decodes another piece only when they fall short. One
        // decoded piece may yield more than was asked for; the surplus waits in the converter for
        // the next read.
        while (done < frames) {
            const int got = SDL_AudioStreamGet(converter_, out + done * MIX_CHANNELS,
                                               static_cast<int>((frames - done) * frame_bytes));
            if (got < 0) break;
            done += static_cast<size_t>(got) / frame_bytes;
            if (done >= frames) break;
            // With the decoder finished, only the converter's flushed tail is left, so the loop
            // drains it and stops at the first empty get.
            if (ended_) {
                if (got == 0) break;
                continue;
            }
            unsigned char piece[8192];
            size_t decoded = 0;
            const int status = mpg123_read(handle_, piece, sizeof piece, &decoded);
            // Data is queued before the status is looked at, because the final call can deliver
            // samples along with its end mark.
            if (decoded > 0) SDL_AudioStreamPut(converter_, piece, static_cast<int>(decoded));
            // A new-format status is only a notice, so decoding goes on. Any other failure without
            // data ends the stream instead of looping on it.
            if (status == MPG123_DONE ||
                (status != MPG123_OK && status != MPG123_NEW_FORMAT && decoded == 0)) {
                ended_ = true;
                SDL_AudioStreamFlush(converter_);
            }
        }
        return done;
    }

    void rewind() override {
        mpg123_seek(handle_, 0, SEEK_SET);
        // Drops samples converted from the old position, which would otherwise be heard before the
        // restart.
        SDL_AudioStreamClear(converter_);
        ended_ = false;
    }

private:
    static mpg123_ssize_t read_bytes(void* self, void* buffer, size_t count) {
        auto* m = static_cast<Mp3Music*>(self);
        // At the end of the bytes n is 0, which mpg123 takes as end of file.
        const size_t n = std::min(count, m->bytes_.size() - m->position_);
        std::memcpy(buffer, m->bytes_.data() + m->position_, n);
        m->position_ += n;
        return static_cast<mpg123_ssize_t>(n);
    }
    // Works like lseek over bytes_: with 1000 bytes, an offset of -128 from the end gives 872. A
    // target outside 0 to the size returns -1 and leaves the position as it was.
    static off_t seek_bytes(void* self, off_t offset, int whence) {
        auto* m = static_cast<Mp3Music*>(self);
        const off_t base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<off_t>(m->position_)
                                                : static_cast<off_t>(m->bytes_.size());
        const off_t target = base + offset;
        if (target < 0 || target > static_cast<off_t>(m->bytes_.size())) return -1;
        m->position_ = static_cast<size_t>(target);
        return target;
    }

    std::string bytes_;
    size_t position_ = 0;
    mpg123_handle* handle_ = nullptr;
    SDL_AudioStream* converter_ = nullptr;
    int channels_ = 0;
    double length_ = 0.0;
    bool ended_ = false;
};

}  // namespace

std::shared_ptr<const Pcm> decode_wav(std::string_view bytes, std::string& error) {
    SDL_RWops* rw =
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    // A cut-off WAV is refused (and logged) rather than played up to where a broken install cut it.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw on success and on failure alike, so neither path frees it.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    auto pcm = convert(spec, data, length, error);
    SDL_FreeWAV(data);
    return pcm;
}

// Anything without a WAV header is tried as MP3. The WAV path decodes everything before returning,
// so it needs bytes only during the call, while the MP3 stream takes them over for its whole life.
std::unique_ptr<MusicStream> open_music(std::string bytes, std::string& error) {
    if (is_wav(bytes)) {
        auto pcm = decode_wav(bytes, error);
        return pcm ? std::make_unique<WavMusic>(std::move(pcm)) : nullptr;
    }
    auto mp3 = std::make_unique<Mp3Music>();
    if (!mp3->open(std::move(bytes), error)) return nullptr;
    return mp3;
}

}  // namespace eng

#pragma once
// Decoded sound for our own mixer: short sounds (WAV, through SDL's own reader) decoded whole
// into the mix format, and music streamed in pieces (MP3 through libmpg123, or a WAV kept
// whole), converted to the mix format as it is read. Nothing here touches an audio device.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// What the mixer adds up: 16-bit stereo at 44.1 kHz (the device converts if it must).
inline constexpr int MIX_RATE = 44100;
inline constexpr int MIX_CHANNELS = 2;

// Interleaved stereo samples in the mix format.
struct Pcm {
    std::vector<int16_t> samples;
    size_t frames() const { return samples.size() / MIX_CHANNELS; }
    double seconds() const { return static_cast<double>(frames()) / MIX_RATE; }
};

// A WAV file's bytes in the mix format, or nullptr with `error` set.
std::shared_ptr<const Pcm> decode_wav(std::string_view bytes, std::string& error);

// A music that is read a piece at a time; reading wraps round when looping.
class MusicStream {
public:
    virtual ~MusicStream() = default;
    // Seconds, 0 when unknown.
    virtual double length() const = 0;
    // Up to `frames` frames into `out` (interleaved stereo); fewer only at the end.
    virtual size_t read(int16_t* out, size_t frames) = 0;
    virtual void rewind() = 0;
};

// A WAV or an MP3 by its bytes (kept by the stream), or nullptr with `error` set.
std::unique_ptr<MusicStream> open_music(std::string bytes, std::string& error);

}  // namespace eng

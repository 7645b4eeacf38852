#pragma once
// PNG in and out with stb_image / stb_image_write: every picture the game ships is a PNG, so a
// general image library (and the seven decoders it brings into the process) is not needed.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace eng {

// Larger sides are refused before any pixel memory is asked for (a hostile header can claim
// gigabytes).
inline constexpr int MAX_PICTURE_SIDE = 8192;

struct PictureSize {
    int width = 0;
    int height = 0;
};

// What png_size needs of a file.
inline constexpr std::size_t PNG_HEADER_BYTES = 24;

// The size in a PNG's first 24 bytes (signature and header chunk), without decoding anything.
// False, with `error` set, for bytes that are not a PNG header or claim a size out of range.
bool png_size(std::string_view head, PictureSize& size, std::string& error);

// Decoded pixels, rows packed: four bytes a pixel (RGBA), or three (RGB) when the picture has no
// transparency (a quarter less memory for the backgrounds).
struct PngPixels {
    struct Free {
        void operator()(unsigned char* p) const;
    };
    std::unique_ptr<unsigned char, Free> pixels;
    int width = 0;
    int height = 0;
    bool opaque = false;
};

// The decoder alone: it touches no SDL state and no log, so any thread may run it. Empty pixels
// with `error` set for bytes that are no picture.
PngPixels decode_png_pixels(std::string_view bytes, std::string& error);
// A surface that takes the pixels over (no copy), or nullptr with `error` set.
SDL_Surface* surface_from_pixels(PngPixels&& picture, std::string& error);
// Both: a new surface (the caller frees it), or nullptr with `error` set; RGBA32 or RGB24.
SDL_Surface* decode_png(std::string_view bytes, std::string& error);
// Reads and decodes a file by its full path (screenshots read back, tests).
SDL_Surface* decode_png_file(const std::string& full_path, std::string& error);

// Writes any surface as an RGBA PNG; false with `error` set.
bool write_png(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace eng

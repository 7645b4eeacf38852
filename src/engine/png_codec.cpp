/*
 * Turns PNG bytes into SDL surfaces and surfaces back into PNG files, with stb doing the
 * compression work. Decoding checks the header first, so a bad size is refused before stb
 * allocates, then picks three or four bytes a pixel and hands the buffer to a surface without
 * copying. Until that handover succeeds the buffer belongs to PngPixels, which frees it on every
 * early return. Writing goes the other way: convert to RGBA32, encode into memory, then write the
 * file in one go. Failures come back as text in `error`.
 */
#include "engine/png_codec.h"

#include <SDL.h>

#include <cstring>
#include <utility>

#include "engine/files.h"

// The decoder's pixels become the surface's own (freed by SDL_FreeSurface), so no copy is made.
#define STBI_MALLOC SDL_malloc
#define STBI_REALLOC SDL_realloc
#define STBI_FREE SDL_free
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace eng {
namespace {

// png_size and stb must refuse the same sizes, so a change to one limit has to be made to both.
static_assert(MAX_PICTURE_SIDE == STBI_MAX_DIMENSIONS);

uint32_t big_endian_u32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void append_bytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// A tRNS chunk before the image data gives a palette or colour picture transparency that its
// channel count does not show.
bool has_transparency_chunk(std::string_view bytes) {
    // Chunks start after the 8-byte signature; each has a 4-byte length, a 4-byte type, its data
    // and a 4-byte checksum.
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const uint32_t length = big_endian_u32(reinterpret_cast<const unsigned char*>(bytes.data() + at));
        // The loop condition keeps at + 8 within the size, so this subtraction cannot wrap.
        if (length > bytes.size() - at - 8) return false;  // cut short: the decoder will say so
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "tRNS") return true;
        if (type == "IDAT" || type == "IEND") return false;
        // The 12 covers length, type and checksum: a 13-byte IHDR at 8 puts the next chunk at 33.
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

}  // namespace

bool png_size(std::string_view head, PictureSize& size, std::string& error) {
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* p = reinterpret_cast<const unsigned char*>(head.data());
    // The length test comes first so that the reads up to byte 23 stay inside `head`.
    if (head.size() < 24 || std::memcmp(p, SIGNATURE, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) {
        error = "not a PNG file";
        return false;
    }
    const uint32_t w = big_endian_u32(p + 16), h = big_endian_u32(p + 20);
    // Tested while still unsigned, so a value too big for int is refused before the casts below.
    if (w == 0 || h == 0 || w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE) {
        error = "picture size " + std::to_string(w) + "x" + std::to_string(h) + " out of range";
        return false;
    }
    size = {static_cast<int>(w), static_cast<int>(h)};
    return true;
}

void PngPixels::Free::operator()(unsigned char* p) const {
    stbi_image_free(p);
}

PngPixels decode_png_pixels(std::string_view bytes, std::string& error) {
    PictureSize size;
    if (!png_size(bytes, size, error)) return {};
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "file too large";
        return {};
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    // Grey or colour without an alpha channel or a transparent colour: three bytes a pixel.
    int w = 0, h = 0, channels = 0;
    // When stb cannot read the info, `opaque` stays false and the load below reports the failure.
    const bool opaque = stbi_info_from_memory(data, length, &w, &h, &channels) && channels != 2 &&
                        channels != 4 && !has_transparency_chunk(bytes);
    PngPixels picture;
    // The last argument sets the channels of the buffer, so grey is widened to RGB; `channels`
    // receives the file's own count instead.
    picture.pixels.reset(stbi_load_from_memory(data, length, &w, &h, &channels, opaque ? 3 : 4));
    if (!picture.pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode";
        return {};
    }
    picture.width = w;
    picture.height = h;
    picture.opaque = opaque;
    return picture;
}

SDL_Surface* surface_from_pixels(PngPixels&& picture, std::string& error) {
    if (!picture.pixels) {
        error = "no picture";
        return nullptr;
    }
    const int bytes_per_pixel = picture.opaque ? 3 : 4;
    // Rows have no padding: an opaque picture 100 wide has a pitch of 300 bytes at 24 bits a
    // pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        picture.pixels.get(), picture.width, picture.height, bytes_per_pixel * 8,
        picture.width * bytes_per_pixel, picture.opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;  // the pixels go with `picture`
    }
    picture.pixels.release();
    // SDL sets this flag on surfaces made from existing pixels, and SDL_FreeSurface then leaves
    // the pixels alone; clearing it makes SDL free them.
    surface->flags &= ~SDL_PREALLOC;  // the surface owns the pixels from here on
    return surface;
}

SDL_Surface* decode_png(std::string_view bytes, std::string& error) {
    PngPixels picture = decode_png_pixels(bytes, error);
    return picture.pixels ? surface_from_pixels(std::move(picture), error) : nullptr;
}

SDL_Surface* decode_png_file(const std::string& full_path, std::string& error) {
    const FileData file = read_file(full_path, FileKind::PICTURE);
    if (!file.ok) {
        error = file.reason;
        return nullptr;
    }
    return decode_png(file.bytes, error);
}

bool write_png(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (!surface) {
        error = "no picture";
        return false;
    }
    // `rgba` may be the caller's own surface, so only a converted copy is freed below.
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    std::string bytes;
    const bool locked = SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) == 0;
    // Passing the pitch lets stb step over any padding at the end of a row.
    const int encoded =
        stbi_write_png_to_func(append_bytes, &bytes, rgba->w, rgba->h, 4, rgba->pixels, rgba->pitch);
    if (locked) SDL_UnlockSurface(rgba);
    if (rgba != surface) SDL_FreeSurface(rgba);
    if (!encoded) {
        error = "cannot encode";
        return false;
    }
    // Opened only after encoding succeeded, because "wb" empties an existing file.
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    if (!out) {
        error = SDL_GetError();
        return false;
    }
    const bool written = SDL_RWwrite(out, bytes.data(), 1, bytes.size()) == bytes.size();
    if (!written) error = SDL_GetError();
    // Closing can still fail after a full write; an earlier write error is kept rather than
    // replaced.
    if (SDL_RWclose(out) != 0 && written) {
        error = SDL_GetError();
        return false;
    }
    return written;
}

}  // namespace eng

#pragma once
// Pictures. A picture file is known by the size in its header when loaded and decoded into CPU
// memory only when its pixels are first asked for (drawn in a raster or sampled), so a layout that
// sets seven portraits decodes the one on screen, and a headless run that rasterises nothing
// decodes nothing. Uploaded to an SDL_Texture lazily by the rasteriser; after an upload to the
// window's renderer the decoded pixels are dropped (decoded again should someone ask). Cached by
// data-root-relative path in the app's store (resource_store.h); sweep_texture_cache() forgets
// what no node holds any more.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

class Texture {
public:
    // Takes ownership of the surface (converted to RGBA32 if needed). A null surface gives an
    // empty 0x0 texture that draws nothing.
    explicit Texture(SDL_Surface* surface, std::string path = {});
    // A picture file of a known size (its header's), decoded on first use.
    Texture(std::string path, int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& path() const { return path_; }
    // SDL_PIXELFORMAT_RGBA32, or SDL_PIXELFORMAT_RGB24 for a picture file without transparency
    // (null for an empty texture). A picture file decodes here on first call; one that cannot
    // logs one error line and stays null (it draws nothing).
    SDL_Surface* surface() const;
    // Whether the pixels are in CPU memory now (diagnostics, tests).
    bool has_pixels() const { return surface_ != nullptr; }
    // A picture file (not an atlas or a procedural texture).
    bool is_file() const { return from_file_; }
    // A picture file that drawing would decode now: no pixels, no GPU copy, no failure yet.
    bool needs_decode() const { return from_file_ && !surface_ && gpu_.empty() && !decode_failed_; }

    // Call after changing the surface's pixels (glyph atlases): the next raster re-uploads, the
    // whole picture or only the changed rectangles (their bounding box).
    void mark_dirty();
    void mark_dirty(int x, int y, int w, int h);
    uint64_t version() const { return version_; }

    // GPU copy for a renderer, created or refreshed on demand; nullptr when the upload fails.
    // One copy per renderer, so a window renderer and a screenshot renderer do not thrash.
    SDL_Texture* gpu_texture(SDL_Renderer* renderer) const;
    // Drops all GPU copies of this texture.
    void release_gpu() const;

    // A blank (transparent) RGBA picture, for procedural textures and atlases.
    static std::shared_ptr<Texture> create_blank(int w, int h, std::string name = {});

private:
    struct GpuCopy {
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        bool stale_whole = false;  // else only `stale` changed since the upload (empty: nothing)
        int stale_x0 = 0, stale_y0 = 0, stale_x1 = 0, stale_y1 = 0;
    };
    void release_gpu_for(SDL_Renderer* renderer) const;
    void decode() const;
    friend void release_gpu_textures(SDL_Renderer* renderer);

    mutable SDL_Surface* surface_ = nullptr;
    bool from_file_ = false;
    mutable bool decode_failed_ = false;
    mutable bool dropped_once_ = false;  // decoded again after a drop: keep the pixels from then on
    int width_ = 0;
    int height_ = 0;
    std::string path_;
    uint64_t version_ = 1;
    mutable std::vector<GpuCopy> gpu_;
};

using TextureRef = std::shared_ptr<Texture>;

// Drops every texture's GPU copy made for this renderer. Call it before SDL_DestroyRenderer:
// SDL frees a renderer's textures with it, and our handles would dangle.
void release_gpu_textures(SDL_Renderer* renderer);

// These go to the store in use (the app's); without one a picture loads uncached and the rest
// do nothing.
// Loads "Textures/level/1/juese_1.png" etc. relative to the data root, through SDL_RWops: reads
// only the file's header; the pixels wait for surface(). A missing file or one that is not a PNG
// logs one error line per path and yields nullptr, never a crash.
TextureRef load_texture(std::string_view path);
bool texture_exists(std::string_view path);
// Forgets the pictures that only the cache still holds (after a scene switch).
void sweep_texture_cache();
// Decoding ahead (ResourceStore::decode_ahead): asks for pictures before their first draw, when
// the store in use decodes ahead, reading about `read_now` bytes of their files at once and the
// rest with read_pictures_ahead (true while some are left); forgets what was asked for and not
// taken.
void decode_pictures_ahead(const std::vector<std::string>& paths, size_t read_now = SIZE_MAX);
bool read_pictures_ahead(size_t bytes);
bool decodes_pictures_ahead();
void forget_pictures_ahead();
// Hands over the decode asked ahead for a path: false when there is none; else the surface, or
// nullptr with `error` set.
bool take_picture_decoded_ahead(const std::string& path, SDL_Surface*& surface, std::string& error);
// Pictures in the cache and the bytes of their decoded pixels (diagnostics, tests).
struct TextureCacheStats {
    size_t pictures = 0;
    size_t decoded = 0;
    size_t decoded_bytes = 0;
    size_t decoding_ahead = 0;  // asked ahead and not yet taken
};
TextureCacheStats texture_cache_stats();
// Forgets cached pictures and failed paths (a failed path logs again on its next load).
void clear_texture_cache();

}  // namespace eng

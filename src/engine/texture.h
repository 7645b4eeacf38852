#pragma once
// Pictures: decoded once into CPU memory (so sizes are known in headless runs without a GPU);
// uploaded to an SDL_Texture lazily by the rasteriser. Cached by data-root-relative path.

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
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& path() const { return path_; }
    // Always SDL_PIXELFORMAT_RGBA32 (or null for an empty texture).
    SDL_Surface* surface() const { return surface_; }

    // Call after changing the surface's pixels (glyph atlases): the next raster re-uploads.
    void mark_dirty() { ++version_; }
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
    };
    void release_gpu_for(SDL_Renderer* renderer) const;
    friend void release_gpu_textures(SDL_Renderer* renderer);

    SDL_Surface* surface_ = nullptr;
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

// Loads "Textures/level/1/juese_1.png" etc. relative to the data root, through SDL_RWops.
// A missing or undecodable file logs one error line per path and yields nullptr, never a crash.
TextureRef load_texture(std::string_view path);
bool texture_exists(std::string_view path);
// Forgets cached pictures and failed paths (a failed path logs again on its next load).
void clear_texture_cache();

}  // namespace eng

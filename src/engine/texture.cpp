/*
 * Keeps a picture in two places: a CPU surface, taken from the caller or decoded from a file at
 * the first surface() call, and one GPU copy per renderer, made and refreshed by gpu_texture().
 * version_ ties them together: mark_dirty() raises it and notes the stale area, and gpu_texture()
 * refreshes a copy whose number differs. Textures with copies are listed in uploaded_textures(),
 * so release_gpu_textures() can reach them before their renderer is destroyed.
 */
#include "engine/texture.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_set>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/png_codec.h"
#include "engine/resource_store.h"

namespace eng {
namespace {

// Textures that hold at least one GPU copy, so a renderer going away can drop its copies.
std::unordered_set<const Texture*>& uploaded_textures() {
    // The pointers own nothing: ~Texture() calls release_gpu(), which takes the object out of the
    // set before it dies.
    static std::unordered_set<const Texture*> set;
    return set;
}

// Uploads go in bands of about this many bytes: where the renderer keeps another pixel format
// (RGB pictures on GL, RGBA on Direct3D), SDL converts through a buffer the size of the update,
// which for a full-screen picture would be eight fresh megabytes at the peak of the start.
constexpr int UPLOAD_BAND_BYTES = 96 * 1024;

// x1 and y1 are excluded, and the area must lie inside the surface, since the source pointer is
// computed straight from it.
void upload_in_bands(SDL_Texture* texture, const SDL_Surface* pixels, int x0, int y0, int x1, int y1) {
    const int bytes_per_pixel = pixels->format->BytesPerPixel;
    // Counts four bytes a pixel even for RGB24, as the renderer's own format may be wider. A
    // 1920-pixel row takes 7680 bytes, so a band is 98304 / 7680 = 12 rows; a row longer than the
    // budget still goes alone.
    const int rows = std::max(1, UPLOAD_BAND_BYTES / std::max(1, (x1 - x0) * 4));
    for (int y = y0; y < y1; y += rows) {
        const SDL_Rect band{x0, y, x1 - x0, std::min(rows, y1 - y)};
        SDL_UpdateTexture(texture, &band,
                          static_cast<const Uint8*>(pixels->pixels) +
                              static_cast<ptrdiff_t>(y) * pixels->pitch + x0 * bytes_per_pixel,
                          pixels->pitch);
    }
}

// Consumes its argument, so the caller may use only the result. When the conversion fails the
// source is freed all the same and null comes back, which leaves the texture 0x0.
SDL_Surface* to_rgba32(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

Texture::Texture(SDL_Surface* surface, std::string path) : path_(std::move(path)) {
    surface_ = to_rgba32(surface);
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Texture::Texture(std::string path, int width, int height)
    : from_file_(true), width_(width), height_(height), path_(std::move(path)) {}

Texture::~Texture() {
    release_gpu();
    if (surface_) SDL_FreeSurface(surface_);
}

// decode_failed_ makes a failure final, so a broken file is not read and logged again at every
// draw.
SDL_Surface* Texture::surface() const {
    if (!surface_ && from_file_ && !decode_failed_) decode();
    return surface_;
}

void Texture::decode() const {
    std::string error;
    SDL_Surface* decoded = nullptr;
    // True means a decode asked ahead was handed over, even a failed one with its error, and the
    // file is then not read a second time.
    if (!take_picture_decoded_ahead(path_, decoded, error)) {
        const FileData file = read_data_file(path_, FileKind::PICTURE);
        decoded = file.ok ? decode_png(file.bytes, error) : nullptr;
        if (!file.ok) error = file.reason;
    }
    if (!decoded) {
        decode_failed_ = true;
        log_error("Cannot decode texture " + path_ + ": " + error);
        return;
    }
    if (decoded->w != width_ || decoded->h != height_) {
        // The file changed since its header was read: draw nothing rather than stretch wrongly.
        decode_failed_ = true;
        log_error("Cannot decode texture " + path_ + ": size changed since it was loaded");
        SDL_FreeSurface(decoded);
        return;
    }
    // Kept in the format the decoder gave, without to_rgba32(), which is why gpu_texture() asks
    // the surface for its format.
    surface_ = decoded;
}

SDL_Texture* Texture::gpu_texture(SDL_Renderer* renderer) const {
    if (!renderer || width_ <= 0 || height_ <= 0) return nullptr;
    auto it =
        std::find_if(gpu_.begin(), gpu_.end(), [&](const GpuCopy& c) { return c.renderer == renderer; });
    // Must return before surface() is called: otherwise a copy that is up to date would have
    // dropped pixels decoded again.
    if (it != gpu_.end() && it->version == version_) return it->texture;
    SDL_Surface* pixels = surface();
    if (!pixels) return nullptr;
    if (it == gpu_.end()) {
        SDL_Texture* tex =
            SDL_CreateTexture(renderer, pixels->format->format, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!tex) {
            log_error("Cannot upload texture " + (path_.empty() ? std::string("(unnamed)") : path_) + ": " +
                      SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        // Version 0 equals no texture's version, as version_ starts at 1, so a new copy takes the
        // whole upload below.
        gpu_.push_back({renderer, tex, 0});
        uploaded_textures().insert(this);
        it = gpu_.end() - 1;
    }
    const bool locked = SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) == 0;
    if (it->version == 0 || it->stale_whole)
        upload_in_bands(it->texture, pixels, 0, 0, width_, height_);
    else if (it->stale_x1 > it->stale_x0)
        upload_in_bands(it->texture, pixels, it->stale_x0, it->stale_y0, it->stale_x1, it->stale_y1);
    // Has to come before the drop below, which may free this surface.
    if (locked) SDL_UnlockSurface(pixels);
    it->version = version_;
    it->stale_whole = false;
    it->stale_x0 = it->stale_y0 = it->stale_x1 = it->stale_y1 = 0;
    const ResourceStore* store = ResourceStore::in_use();
    if (from_file_ && store && renderer == store->pixel_dropping_renderer()) {
        // The GPU holds the picture now. Pixels asked for again after a drop stay from then on,
        // so a picture that is also sampled is not decoded every frame.
        if (!dropped_once_) {
            dropped_once_ = true;
            // A pointer got earlier from surface() dies here, so ask for it again after
            // gpu_texture().
            SDL_FreeSurface(surface_);
            surface_ = nullptr;
        }
    }
    return it->texture;
}

void Texture::mark_dirty() {
    ++version_;
    for (GpuCopy& c : gpu_) c.stale_whole = true;
}

// The rectangle is cut to the picture: x = -5 with w = 10 leaves columns 0 to 4. One that falls
// wholly outside still raises the version, but adds no stale area.
void Texture::mark_dirty(int x, int y, int w, int h) {
    ++version_;
    const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    const int x1 = std::clamp(x + std::max(w, 0), 0, width_), y1 = std::clamp(y + std::max(h, 0), 0, height_);
    if (x1 <= x0 || y1 <= y0) return;
    for (GpuCopy& c : gpu_) {
        if (c.stale_x1 <= c.stale_x0) {
            c.stale_x0 = x0, c.stale_y0 = y0, c.stale_x1 = x1, c.stale_y1 = y1;
        } else {
            // Two changes grow into one box: columns 0 to 10 and 90 to 100 are uploaded as 0 to
            // 100.
            c.stale_x0 = std::min(c.stale_x0, x0), c.stale_y0 = std::min(c.stale_y0, y0);
            c.stale_x1 = std::max(c.stale_x1, x1), c.stale_y1 = std::max(c.stale_y1, y1);
        }
    }
}

void Texture::release_gpu_for(SDL_Renderer* renderer) const {
    auto it =
        std::find_if(gpu_.begin(), gpu_.end(), [&](const GpuCopy& c) { return c.renderer == renderer; });
    if (it == gpu_.end()) return;
    SDL_DestroyTexture(it->texture);
    gpu_.erase(it);
    if (gpu_.empty()) uploaded_textures().erase(this);
}

void Texture::release_gpu() const {
    if (gpu_.empty()) return;
    for (const GpuCopy& c : gpu_) SDL_DestroyTexture(c.texture);
    gpu_.clear();
    uploaded_textures().erase(this);
}

// Negative sizes count as 0. When SDL cannot make the surface the result is still a non-null
// pointer, to an empty 0x0 texture.
std::shared_ptr<Texture> Texture::create_blank(int w, int h, std::string name) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 0), std::max(h, 0), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        log_error("Cannot create a " + std::to_string(w) + "x" + std::to_string(h) +
                  " texture: " + SDL_GetError());
    return std::make_shared<Texture>(surface, std::move(name));
}

void release_gpu_textures(SDL_Renderer* renderer) {
    // Copy: releasing erases from the set.
    const std::vector<const Texture*> textures(uploaded_textures().begin(), uploaded_textures().end());
    // Copies made for other renderers stay, and their textures stay in the set.
    for (const Texture* t : textures) t->release_gpu_for(renderer);
}

}  // namespace eng

#include "engine/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/files.h"
#include "engine/log.h"

namespace eng {
namespace {

// Textures that hold at least one GPU copy, so a renderer going away can drop its copies.
std::unordered_set<const Texture*>& uploaded_textures() {
    static std::unordered_set<const Texture*> set;
    return set;
}

struct TextureCache {
    std::unordered_map<std::string, TextureRef> loaded;
    std::unordered_set<std::string> failed;
};

TextureCache& cache() {
    static TextureCache c;
    return c;
}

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

Texture::~Texture() {
    release_gpu();
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::gpu_texture(SDL_Renderer* renderer) const {
    if (!renderer || !surface_ || width_ <= 0 || height_ <= 0) return nullptr;
    auto it =
        std::find_if(gpu_.begin(), gpu_.end(), [&](const GpuCopy& c) { return c.renderer == renderer; });
    if (it == gpu_.end()) {
        SDL_Texture* tex =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!tex) {
            log_error("Cannot upload texture " + (path_.empty() ? std::string("(unnamed)") : path_) + ": " +
                      SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        gpu_.push_back({renderer, tex, 0});
        uploaded_textures().insert(this);
        it = gpu_.end() - 1;
    }
    if (it->version != version_) {
        const bool locked = SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) == 0;
        SDL_UpdateTexture(it->texture, nullptr, surface_->pixels, surface_->pitch);
        if (locked) SDL_UnlockSurface(surface_);
        it->version = version_;
    }
    return it->texture;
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
    for (const Texture* t : textures) t->release_gpu_for(renderer);
}

TextureRef load_texture(std::string_view path) {
    TextureCache& c = cache();
    std::string key(path);
    if (auto it = c.loaded.find(key); it != c.loaded.end()) return it->second;
    if (c.failed.count(key)) return nullptr;

    if (path.empty()) {
        c.failed.insert(key);
        log_error("Texture path is empty");
        return nullptr;
    }
    const FileData file = read_data_file(path, FileKind::PICTURE);
    SDL_RWops* rw =
        file.ok ? SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())) : nullptr;
    if (!rw) {
        c.failed.insert(key);
        log_error("Texture not found: " + key + (file.reason.empty() ? "" : ": " + file.reason));
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) {
        c.failed.insert(key);
        log_error("Cannot decode texture " + key + ": " + IMG_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(surface, key);
    if (!texture->surface()) {
        c.failed.insert(key);
        log_error("Cannot convert texture " + key + ": " + SDL_GetError());
        return nullptr;
    }
    c.loaded.emplace(std::move(key), texture);
    return texture;
}

bool texture_exists(std::string_view path) {
    TextureCache& c = cache();
    if (c.loaded.count(std::string(path))) return true;
    return !path.empty() && data_file_exists(path);
}

void clear_texture_cache() {
    cache().loaded.clear();
    cache().failed.clear();
}

}  // namespace eng

#include "engine/resource_store.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/png_codec.h"

namespace eng {
namespace {

// The stores alive, oldest first; the last is in use. Apps live one after another, but a test
// may hold two, and they need not go in the order they came.
std::vector<ResourceStore*>& stores() {
    static std::vector<ResourceStore*> alive;
    return alive;
}

// The size from the file's header; the rest of the file waits until the pixels are wanted.
// Logs why a picture cannot be had.
bool read_picture_size(const std::string& key, PictureSize& size) {
    const FileData file = read_data_file_head(key, FileKind::PICTURE, PNG_HEADER_BYTES);
    if (!file.ok) {
        log_error("Texture not found: " + key + (file.reason.empty() ? "" : ": " + file.reason));
        return false;
    }
    std::string error;
    if (png_size(file.bytes, size, error)) return true;
    log_error("Cannot decode texture " + key + ": " + error);
    return false;
}

TextureRef load_uncached(const std::string& key) {
    if (key.empty()) {
        log_error("Texture path is empty");
        return nullptr;
    }
    PictureSize size;
    if (!read_picture_size(key, size)) return nullptr;
    return std::make_shared<Texture>(key, size.width, size.height);
}

}  // namespace

ResourceStore::ResourceStore() {
    stores().push_back(this);
}

ResourceStore::~ResourceStore() {
    std::erase(stores(), this);
}

ResourceStore* ResourceStore::in_use() {
    return stores().empty() ? nullptr : stores().back();
}

TextureRef ResourceStore::load_texture(std::string_view path) {
    std::string key(path);
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    if (failed_.count(key)) return nullptr;
    TextureRef texture = load_uncached(key);
    if (!texture) {
        failed_.insert(std::move(key));
        return nullptr;
    }
    loaded_.emplace(std::move(key), texture);
    return texture;
}

bool ResourceStore::texture_exists(std::string_view path) const {
    if (loaded_.count(std::string(path))) return true;
    return !path.empty() && data_file_exists(path);
}

void ResourceStore::sweep() {
    std::erase_if(loaded_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

TextureCacheStats ResourceStore::stats() const {
    TextureCacheStats stats;
    for (const auto& [path, texture] : loaded_) {
        ++stats.pictures;
        if (texture->has_pixels()) {
            ++stats.decoded;
            const SDL_Surface* pixels = texture->surface();
            stats.decoded_bytes += static_cast<size_t>(pixels->pitch) * static_cast<size_t>(pixels->h);
        }
    }
    return stats;
}

void ResourceStore::clear() {
    loaded_.clear();
    failed_.clear();
}

// --- the loading functions of texture.h ---

TextureRef load_texture(std::string_view path) {
    // Without a store (an engine test without an app) a picture still loads, uncached.
    ResourceStore* store = ResourceStore::in_use();
    return store ? store->load_texture(path) : load_uncached(std::string(path));
}

bool texture_exists(std::string_view path) {
    const ResourceStore* store = ResourceStore::in_use();
    return store ? store->texture_exists(path) : !path.empty() && data_file_exists(path);
}

void sweep_texture_cache() {
    if (ResourceStore* store = ResourceStore::in_use()) store->sweep();
}

TextureCacheStats texture_cache_stats() {
    const ResourceStore* store = ResourceStore::in_use();
    return store ? store->stats() : TextureCacheStats{};
}

void clear_texture_cache() {
    if (ResourceStore* store = ResourceStore::in_use()) store->clear();
}

void set_pixel_dropping_renderer(SDL_Renderer* renderer) {
    if (ResourceStore* store = ResourceStore::in_use()) store->set_pixel_dropping_renderer(renderer);
}

}  // namespace eng

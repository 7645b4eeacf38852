/*
 * Caches textures by path and runs the queue that decodes pictures before they are needed. Loading
 * reads just a file's header, for the size. A path asked for ahead goes into ahead_ with a null
 * job and into unread_; read_ahead later reads the file and hands a job to the worker pool, and
 * take_decode_ahead gives that job out once. The free functions at the end forward to the store in
 * use, and fall back to uncached loading or to doing nothing when there is none.
 */
#include "engine/resource_store.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/decode_pool.h"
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

// Logs and returns nullptr on failure but remembers nothing. The store records the failed path
// itself, while without a store each new call tries and logs again.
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

// Jobs not yet taken are cancelled before the pool is reset. The store is then removed by value,
// wherever it stands in the list, and if it was the last one the store before it comes into use.
ResourceStore::~ResourceStore() {
    forget_decode_ahead();
    pool_.reset();  // joins the workers
    std::erase(stores(), this);
}

ResourceStore* ResourceStore::in_use() {
    return stores().empty() ? nullptr : stores().back();
}

TextureRef ResourceStore::load_texture(std::string_view path) {
    std::string key(path);
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    // A failed path is not tried again, even if the file turns up later, until clear() empties
    // failed_; sweep() leaves that set alone.
    if (failed_.count(key)) return nullptr;
    TextureRef texture = load_uncached(key);
    if (!texture) {
        failed_.insert(std::move(key));
        return nullptr;
    }
    loaded_.emplace(std::move(key), texture);
    return texture;
}

// Does not look at failed_, so a file that is there but has an unreadable header still counts as
// existing.
bool ResourceStore::texture_exists(std::string_view path) const {
    if (loaded_.count(std::string(path))) return true;
    return !path.empty() && data_file_exists(path);
}

void ResourceStore::sweep() {
    // A use count of 1 means the map holds the last reference. The next load of such a path makes
    // a new Texture.
    std::erase_if(loaded_, [](const auto& entry) { return entry.second.use_count() == 1; });
    // Must follow the erase above, so that pictures just dropped lose their pending decodes too.
    // It also drops requests for paths not loaded yet, so a sweep between asking and loading
    // wastes the request.
    forget_ahead_if([this](const std::string& path) { return !loaded_.count(path); });
}

TextureCacheStats ResourceStore::stats() const {
    TextureCacheStats stats;
    stats.decoding_ahead = ahead_.size();
    for (const auto& [path, texture] : loaded_) {
        ++stats.pictures;
        if (texture->has_pixels()) {
            ++stats.decoded;
            const SDL_Surface* pixels = texture->surface();
            // The pitch is the real row length in bytes, padding included: 1024 bytes by 256 rows
            // count as 262144.
            stats.decoded_bytes += static_cast<size_t>(pixels->pitch) * static_cast<size_t>(pixels->h);
        }
    }
    return stats;
}

// Textures still held elsewhere live on, but a later load of the same path makes a second,
// separate one.
void ResourceStore::clear() {
    forget_decode_ahead();
    loaded_.clear();
    failed_.clear();
}

void ResourceStore::set_decode_ahead(bool on) {
    decode_ahead_ = on;
    if (!on) forget_decode_ahead();
}

void ResourceStore::decode_ahead(const std::vector<std::string>& paths, size_t read_now) {
    if (!decode_ahead_) return;
    for (const std::string& path : paths) {
        if (path.empty() || failed_.count(path) || ahead_.count(path)) continue;
        if (auto it = loaded_.find(path); it != loaded_.end() && !it->second->needs_decode()) continue;
        // The entry is made at once, with a null job, so a path listed twice in `paths` is queued
        // once.
        ahead_.emplace(path, nullptr);
        unread_.push_back(path);
    }
    // Runs even when nothing new was queued, and then goes on with files left from earlier
    // requests.
    read_ahead(read_now);
}

bool ResourceStore::read_ahead(size_t bytes) {
    size_t read = 0;
    // The budget is checked before a file, not within it, so it can be overrun by one file. With
    // 100000 bytes and three files of 60000, two are read and the third waits.
    while (!unread_.empty() && (read == 0 || read < bytes)) {
        const std::string path = std::move(unread_.front());
        unread_.pop_front();
        auto it = ahead_.find(path);
        if (it == ahead_.end() || it->second) continue;  // taken or forgotten meanwhile
        FileData file = read_data_file(path, FileKind::PICTURE);
        if (!file.ok) {
            // The path is not put into failed_, so the picture's first use still tries the file
            // and reports the reason.
            ahead_.erase(it);
            continue;
        }
        // An empty file counts as one byte; otherwise `read` would stay 0 and the
        // at-least-one-file rule would let another through.
        read += std::max<size_t>(file.bytes.size(), 1);
        it->second = std::make_shared<DecodeJob>(std::move(file.bytes));
        if (!pool_) pool_ = std::make_unique<DecodePool>();
        pool_->submit(it->second);
    }
    return !unread_.empty();
}

std::shared_ptr<DecodeJob> ResourceStore::take_decode_ahead(const std::string& path) {
    auto it = ahead_.find(path);
    if (it == ahead_.end()) return nullptr;
    std::shared_ptr<DecodeJob> job = std::move(it->second);
    ahead_.erase(it);
    // A null job means the path still waits in unread_. It is removed there as well, so the file
    // is not read for a picture that now decodes itself.
    if (!job) std::erase(unread_, path);
    return job;
}

void ResourceStore::forget_decode_ahead() {
    forget_ahead_if([](const std::string&) { return true; });
}

void ResourceStore::forget_ahead_if(const std::function<bool(const std::string&)>& unwanted) {
    std::erase_if(ahead_, [&](const auto& entry) {
        if (!unwanted(entry.first)) return false;
        if (entry.second) entry.second->cancel();
        return true;
    });
    // Restores the rule that unread_ holds just the paths whose entry in ahead_ has a null job.
    std::erase_if(unread_, [this](const std::string& path) {
        const auto it = ahead_.find(path);
        return it == ahead_.end() || it->second;
    });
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

void decode_pictures_ahead(const std::vector<std::string>& paths, size_t read_now) {
    if (ResourceStore* store = ResourceStore::in_use()) store->decode_ahead(paths, read_now);
}

bool read_pictures_ahead(size_t bytes) {
    ResourceStore* store = ResourceStore::in_use();
    // False without a store, which callers see as nothing left to read.
    return store && store->read_ahead(bytes);
}

bool decodes_pictures_ahead() {
    const ResourceStore* store = ResourceStore::in_use();
    return store && store->decodes_ahead();
}

void forget_pictures_ahead() {
    if (ResourceStore* store = ResourceStore::in_use()) store->forget_decode_ahead();
}

// The result says whether a job was waiting, not whether it succeeded: true with a null surface
// means the decode failed. On false, surface and error are left untouched and the caller has to
// decode the picture itself.
bool take_picture_decoded_ahead(const std::string& path, SDL_Surface*& surface, std::string& error) {
    ResourceStore* store = ResourceStore::in_use();
    const std::shared_ptr<DecodeJob> job = store ? store->take_decode_ahead(path) : nullptr;
    if (!job) return false;
    PngPixels picture = job->take(error);
    surface = picture.pixels ? surface_from_pixels(std::move(picture), error) : nullptr;
    return true;
}

}  // namespace eng

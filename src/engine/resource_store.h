#pragma once
// The pictures an app has loaded. Each App owns one store, so every fresh app (and so every test
// that builds one) starts with nothing cached and leaves nothing behind. The loading functions
// of texture.h go to the store in use: the one made last of those still alive.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/texture.h"

struct SDL_Renderer;

namespace eng {

class ResourceStore {
public:
    ResourceStore();
    ~ResourceStore();
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    // The store the loading functions use now, or none.
    static ResourceStore* in_use();

    // Cached by data-root-relative path; a path that failed logs once and stays none.
    TextureRef load_texture(std::string_view path);
    bool texture_exists(std::string_view path) const;
    // Forgets the pictures that only the store still holds (after a scene switch).
    void sweep();
    TextureCacheStats stats() const;
    // Forgets every picture and failed path.
    void clear();

    // Pictures uploaded to this renderer drop their decoded pixels; nullptr keeps them all.
    void set_pixel_dropping_renderer(SDL_Renderer* renderer) { pixel_dropping_renderer_ = renderer; }
    SDL_Renderer* pixel_dropping_renderer() const { return pixel_dropping_renderer_; }

private:
    std::unordered_map<std::string, TextureRef> loaded_;
    std::unordered_set<std::string> failed_;
    SDL_Renderer* pixel_dropping_renderer_ = nullptr;
};

}  // namespace eng

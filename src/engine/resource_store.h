#pragma once
// The pictures an app has loaded. Each App owns one store, so every fresh app (and so every test
// that builds one) starts with nothing cached and leaves nothing behind. The loading functions
// of texture.h go to the store in use: the one made last of those still alive.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/texture.h"

struct SDL_Renderer;

namespace eng {

class DecodeJob;
class DecodePool;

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
    // Forgets the pictures that only the store still holds (after a scene switch), and what was
    // decoded ahead for paths no picture has.
    void sweep();
    TextureCacheStats stats() const;
    // Forgets every picture and failed path.
    void clear();

    // Decoding ahead: a picture asked for before its first draw (a scene switch asks for the next
    // scene's as its cover starts) has its file read on this thread and is decoded by a worker,
    // and the picture takes the result when it is first needed, waiting for it if it is still
    // running. Off by default: a headless run draws no frame, so it decodes nothing; on where
    // each frame is drawn.
    void set_decode_ahead(bool on);
    bool decodes_ahead() const { return decode_ahead_; }
    // Paths already decoded, drawn, failed or asked for are passed over. Files are read in the
    // order asked, about `read_now` bytes of them at once (at least one file) and the rest by
    // read_ahead, so a switch can spread its reads over the frames of its cover. A file that
    // cannot be read is passed over (its first use says why, as without asking).
    void decode_ahead(const std::vector<std::string>& paths, size_t read_now = SIZE_MAX);
    // Reads about `bytes` more of the files asked for (at least one); true while some are left.
    bool read_ahead(size_t bytes);
    // The decode asked for this path, handed over once; nullptr when there is none (or its file
    // was not read yet: the first use then reads and decodes it, as without asking).
    std::shared_ptr<DecodeJob> take_decode_ahead(const std::string& path);
    // Forgets what was asked for and not taken (the switch has drawn its first frames).
    void forget_decode_ahead();

    // Pictures uploaded to this renderer drop their decoded pixels; nullptr keeps them all.
    void set_pixel_dropping_renderer(SDL_Renderer* renderer) { pixel_dropping_renderer_ = renderer; }
    SDL_Renderer* pixel_dropping_renderer() const { return pixel_dropping_renderer_; }

private:
    void forget_ahead_if(const std::function<bool(const std::string&)>& unwanted);

    std::unordered_map<std::string, TextureRef> loaded_;
    std::unordered_set<std::string> failed_;
    SDL_Renderer* pixel_dropping_renderer_ = nullptr;
    bool decode_ahead_ = false;
    // Asked for and not taken; a null job's file is not read yet (it waits in unread_).
    std::unordered_map<std::string, std::shared_ptr<DecodeJob>> ahead_;
    std::deque<std::string> unread_;
    std::unique_ptr<DecodePool> pool_;  // started with the first picture asked ahead
};

}  // namespace eng

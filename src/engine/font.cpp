#include "engine/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <algorithm>
#include <unordered_set>

#include "engine/files.h"
#include "engine/log.h"

namespace eng {
namespace {

constexpr int MIN_PIXEL_SIZE = 1;
constexpr int MAX_PIXEL_SIZE = 512;
constexpr int GLYPH_PADDING = 1;  // transparent border so linear filtering never bleeds a neighbour

struct AtlasPage {
    TextureRef texture;
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;
};

// A page never changes size once made: glyph coordinates are divided by it when text is drawn.
std::unique_ptr<AtlasPage> make_page(int size, int index) {
    auto page = std::make_unique<AtlasPage>();
    page->texture = Texture::create_blank(size, size, "glyph atlas " + std::to_string(index));
    SDL_Surface* pixels = page->texture->surface();
    if (!pixels) return nullptr;
    // Transparent white, like the glyphs' own empty pixels: filtering at a glyph's edge then mixes
    // in no black.
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 255, 255, 255, 0));
    page->nodes.resize(static_cast<size_t>(size));
    stbrp_init_target(&page->packer, size, size, page->nodes.data(), static_cast<int>(page->nodes.size()));
    return page;
}

bool pack_into(AtlasPage& page, int w, int h, int& x, int& y) {
    stbrp_rect r{};
    r.w = w;
    r.h = h;
    if (!stbrp_pack_rects(&page.packer, &r, 1) || !r.was_packed) return false;
    x = r.x;
    y = r.y;
    return true;
}

struct FontCache {
    std::unordered_map<std::string, std::unique_ptr<Font>> fonts;  // "path#size"
    // Viewed, not read: the face touches only the tables and glyphs it uses, so a mapped file
    // holds a few hundred kilobytes of a CJK font instead of all of it.
    std::unordered_map<std::string, std::shared_ptr<const FileBytes>> files;
    std::unordered_set<std::string> failed;
    // One set of atlas pages for every face and size: a screen with six text sizes fills one page
    // instead of clearing six, and its text draws in fewer batches.
    std::vector<std::unique_ptr<AtlasPage>> pages;  // stable addresses: stbrp keeps pointers into a page
};

FontCache& cache() {
    static FontCache c;
    return c;
}

bool is_absolute(std::string_view path) {
    return !path.empty() && (path[0] == '/' || path[0] == '\\' || (path.size() > 2 && path[1] == ':'));
}

bool ensure_ttf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() == 0) return true;
    log_error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
    return false;
}

bool is_invisible_control(char32_t cp) {
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || (cp >= 0x200B && cp <= 0x200F) ||
           cp == 0x2028 || cp == 0x2029 || cp == 0x2060 || cp == 0xFEFF;
}

}  // namespace

struct Font::Impl {
    std::shared_ptr<const FileBytes> bytes;  // TTF reads the face from these
    bool file_lost = false;
    TTF_Font* face = nullptr;
    std::string name;
    std::unordered_map<char32_t, Glyph> glyphs;
    bool has_notdef = false;
    Glyph notdef;

    Glyph render(char32_t cp, float ascent);
    bool file_readable();
    bool pack(int w, int h, int& x, int& y, AtlasPage*& page);
};

bool Font::Impl::pack(int w, int h, int& x, int& y, AtlasPage*& out) {
    if (w > ATLAS_PAGE_SIZE || h > ATLAS_PAGE_SIZE) return false;
    auto& pages = cache().pages;
    // Only the newest page is tried: older pages are (nearly) full.
    if (!pages.empty() && pack_into(*pages.back(), w, h, x, y)) {
        out = pages.back().get();
        return true;
    }
    int size =
        pages.empty() ? ATLAS_FIRST_PAGE_SIZE : std::min(2 * pages.back()->texture->width(), ATLAS_PAGE_SIZE);
    while (size < std::max(w, h)) size *= 2;
    std::unique_ptr<AtlasPage> page =
        make_page(std::min(size, ATLAS_PAGE_SIZE), static_cast<int>(pages.size()));
    if (!page || !pack_into(*page, w, h, x, y)) return false;
    out = page.get();
    pages.push_back(std::move(page));
    return true;
}

Glyph Font::Impl::render(char32_t cp, float ascent) {
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = static_cast<float>(advance);
    }
    SDL_Surface* raw =
        TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (!raw) return g;
    SDL_Surface* s = raw->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? raw
                         : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    if (s != raw) SDL_FreeSurface(raw);
    if (!s) return g;

    // The surface is a whole line box (pen at x = -minx when the glyph reaches left of it,
    // y = 0 at ascent above the baseline); only the inked part goes into the atlas.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    SDL_UnlockSurface(s);
    if (x1 < 0) {
        SDL_FreeSurface(s);
        return g;
    }
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    int px = 0, py = 0;
    AtlasPage* page = nullptr;
    if (!pack(w + 2 * GLYPH_PADDING, h + 2 * GLYPH_PADDING, px, py, page)) {
        char code[16];
        SDL_snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        log_error(std::string("Glyph ") + code + " of " + name + " does not fit an atlas page");
        SDL_FreeSurface(s);
        return g;
    }
    SDL_Rect src{x0, y0, w, h};
    SDL_Rect dst{px + GLYPH_PADDING, py + GLYPH_PADDING, w, h};
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(s, &src, page->texture->surface(), &dst);
    page->texture->mark_dirty(dst.x, dst.y, dst.w, dst.h);
    SDL_FreeSurface(s);

    g.page = page->texture.get();
    g.src = Rect2(static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(w),
                  static_cast<float>(h));
    const int pen_x = std::max(0, -minx);
    g.offset = Vec2(static_cast<float>(x0 - pen_x), static_cast<float>(y0) - ascent);
    return g;
}

Font* Font::get(int pixel_size, std::string_view path) {
    FontCache& c = cache();
    const std::string file(path);
    const int size = std::clamp(pixel_size, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
    const std::string key = file + "#" + std::to_string(size);
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second.get();
    if (c.failed.count(file)) return nullptr;
    if (size != pixel_size) {
        log_warn("Font size " + std::to_string(pixel_size) + " out of range, using " + std::to_string(size));
    }
    if (!ensure_ttf()) {
        c.failed.insert(file);
        return nullptr;
    }

    std::shared_ptr<const FileBytes> bytes;
    if (auto it = c.files.find(file); it != c.files.end()) {
        bytes = it->second;
    } else {
        FileView view =
            is_absolute(file) ? view_file(file, FileKind::FONT, 0) : view_data_file(file, FileKind::FONT, 0);
        if (!view.ok || view.text().empty()) {
            c.failed.insert(file);
            log_error("Font not found: " + file + (view.reason.empty() ? "" : ": " + view.reason));
            return nullptr;
        }
        bytes = std::move(view.bytes);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->text().data(), static_cast<int>(bytes->text().size()));
    TTF_Font* face = rw ? TTF_OpenFontIndexRW(rw, 1, size, 0) : nullptr;
    if (!face) {
        c.failed.insert(file);
        log_error("Cannot open font " + file + ": " + TTF_GetError());
        return nullptr;
    }
    c.files.emplace(file, bytes);
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);

    std::unique_ptr<Font> font(new Font());
    font->impl_ = std::make_unique<Impl>();
    font->impl_->bytes = std::move(bytes);
    font->impl_->face = face;
    font->impl_->name = key;
    font->pixel_size_ = size;
    font->ascent_ = static_cast<float>(TTF_FontAscent(face));
    font->descent_ = static_cast<float>(TTF_FontDescent(face));
    font->line_height_ = static_cast<float>(std::max(TTF_FontLineSkip(face), TTF_FontHeight(face)));
    Font* result = font.get();
    c.fonts.emplace(key, std::move(font));
    return result;
}

void Font::clear_cache() {
    FontCache& c = cache();
    c.fonts.clear();
    c.files.clear();
    c.failed.clear();
    c.pages.clear();
}

Font::~Font() {
    if (impl_ && impl_->face) TTF_CloseFont(impl_->face);
}

bool Font::Impl::file_readable() {
    if (file_lost) return false;
    if (bytes->intact()) return true;
    // A mapped file cut short since it was opened would fault on its lost pages: the face is
    // not touched again, and text needing new glyphs from it draws without them.
    file_lost = true;
    log_error("Font file changed while in use, no new glyphs from it: " + name);
    return false;
}

const Glyph& Font::glyph(char32_t cp) {
    Impl& im = *impl_;
    if (auto it = im.glyphs.find(cp); it != im.glyphs.end()) return it->second;
    Glyph g;
    if (!im.file_readable()) {
        // Cached: a lost file logs once, not once per frame.
    } else if (cp == U'\t') {
        g.advance = 4.0f * glyph(U' ').advance;
    } else if (TTF_GlyphIsProvided32(im.face, static_cast<Uint32>(cp))) {
        g = im.render(cp, ascent_);
    } else if (!is_invisible_control(cp)) {
        // TTF draws the face's .notdef box for a missing code point; render it once and share it.
        if (!im.has_notdef) {
            im.notdef = im.render(cp, ascent_);
            im.has_notdef = true;
        }
        g = im.notdef;
    }
    return im.glyphs.emplace(cp, g).first->second;
}

bool Font::has_glyph(char32_t cp) const {
    return impl_->file_readable() && TTF_GlyphIsProvided32(impl_->face, static_cast<Uint32>(cp)) != 0;
}

int Font::page_count() const {
    return static_cast<int>(cache().pages.size());
}

const Texture* Font::page(int index) const {
    if (index < 0 || index >= page_count()) return nullptr;
    return cache().pages[static_cast<size_t>(index)]->texture.get();
}

}  // namespace eng

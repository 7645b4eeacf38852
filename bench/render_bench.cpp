// Rendering costs: the software raster of a full 1080p frame (the screenshot path of headless
// runs), building its draw list, and laying out a paragraph with a warm glyph atlas.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/canvas.h"
#include "engine/font.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/text_layout.h"
#include "engine/texture.h"

namespace {

using namespace eng;

// About 200 characters of the kind of text the game shows.
const char* const PARAGRAPH =
    "案发当晚十一点，管家声称自己一直待在厨房里清点银器，可是女仆却说她在走廊上看见了他的身影。"
    "花园里的脚印从东侧的玫瑰丛一直延伸到书房的窗下，窗台上留着一小块泥土，"
    "而书房的门从里面反锁着。侦探仔细检查了壁炉、书架和那只停在十点四十分的怀表，"
    "又翻开了死者留下的日记：“如果我出了什么事，请去问问那位戴蓝色帽子的客人。”"
    "现在，请根据这些线索，在表格中排除不可能的组合，找出真正的凶手、凶器和作案地点。";

// The path is settled on the first call and kept. Without the shipped font a system one is used,
// so the benchmarks still run, but their timings then belong to a different face.
Font* bench_font(int size) {
    static const std::string path = [] {
        const std::string shipped = std::string(CASENOTES_TEST_ASSETS) + "/" + DEFAULT_FONT_PATH;
        if (std::filesystem::exists(shipped)) return shipped;
        return std::string("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    }();
    return Font::get(size, path);
}

// Painted on the first call and held by the static reference, so later calls return the same
// texture without drawing it again.
TextureRef sprite() {
    static TextureRef t = [] {
        TextureRef tex = Texture::create_blank(256, 256, "bench sprite");
        SDL_Surface* s = tex->surface();
        for (int y = 0; y < s->h; ++y) {
            // pitch is the row length in bytes and may exceed the width times 4, so the row
            // address is worked out in bytes before the cast to 32-bit pixels.
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                // Alpha alternates in a checkerboard of 32 px squares: (0, 0) gives 0 + 0, even,
                // so 160, while (40, 10) gives 1 + 0, odd, so 255. The sprite therefore mixes
                // opaque and translucent texels.
                row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x), static_cast<Uint8>(y), 128,
                                     static_cast<Uint8>(((x / 32 + y / 32) % 2) ? 255 : 160));
            }
        }
        return tex;
    }();
    return t;
}

// A full-screen background, 1,000 quads (half solid, half textured, all blended) with sides from
// 40% to 160% of mean_side, and a wrapped paragraph of text.
void build_frame(DrawList& list, Font* font, const TextLayout& text, int mean_side) {
    // Callers may pass the same list again; without the clear, the frames would pile up in it.
    list.clear();
    Canvas canvas(list);
    canvas.draw_rect({0, 0, DESIGN_WIDTH, DESIGN_HEIGHT}, Color(0.12f, 0.1f, 0.09f, 1));
    // The seed is fixed and local, so every call with the same mean_side builds the same frame and
    // passes can be compared.
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        // Unsigned overflow wraps, which the generator relies on. The shift drops the lowest 8
        // bits, the least random ones in a generator of this kind. The result is a whole number
        // from 0 to range - 1.
        return static_cast<float>((seed >> 8) % static_cast<uint32_t>(range));
    };
    // A raw pointer is enough, as the static reference inside sprite() keeps the texture alive.
    const Texture* tex = sprite().get();
    for (int i = 0; i < 1000; ++i) {
        // For a mean side of 60, lo is 24 and span 72, so sides run from 24 to 95. The furthest
        // right edge is then 1799 + 95 = 1894, inside the frame; at 100, sides reach 159 and some
        // quads may cross the edge.
        const int lo = mean_side * 2 / 5, span = mean_side * 6 / 5;
        const Rect2 r(next(1800), next(980), static_cast<float>(lo) + next(span),
                      static_cast<float>(lo) + next(span));
        if (i % 2 == 0) {
            canvas.draw_rect(r, Color(next(256) / 255.0f, next(256) / 255.0f, next(256) / 255.0f, 0.8f));
        } else {
            canvas.draw_texture(tex, r, Color(1, 1, 1, 0.9f));
        }
    }
    // Drawn last, so the text lies over the quads and its glyphs are blended with them.
    draw_text_layout(canvas, font, text, {200, 300}, Color(0.95f, 0.92f, 0.85f, 1));
}

void BM_SoftwareRaster1080p(benchmark::State& state) {
    set_log_echo(false);
    Font* font = bench_font(32);
    const TextLayout text = layout_text(font, PARAGRAPH, {1400});
    DrawList list;
    // The list is built before the loop, so only the raster is timed. The range is the mean side
    // given by Arg.
    build_frame(list, font, text, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SDL_Surface* frame = raster_to_surface(list, 1920, 1080, Color::black());
        benchmark::DoNotOptimize(frame);
        SDL_FreeSurface(frame);
    }
    state.counters["commands"] = static_cast<double>(list.commands().size());
    state.counters["triangles"] = static_cast<double>(list.indices().size() / 3);
}
// Mean sides of 60 px (quads cover about 1.8 frames) and 100 px (about 5 frames).
BENCHMARK(BM_SoftwareRaster1080p)->Arg(60)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_BuildFrameDrawList(benchmark::State& state) {
    Font* font = bench_font(32);
    // The layout is done once outside the loop; the timing covers turning it into draw commands,
    // not breaking it into lines.
    const TextLayout text = layout_text(font, PARAGRAPH, {1400});
    DrawList list;
    for (auto _ : state) {
        build_frame(list, font, text, 60);
        benchmark::DoNotOptimize(list.commands().data());
    }
}
BENCHMARK(BM_BuildFrameDrawList)->Unit(benchmark::kMicrosecond);

void BM_WarmLayout200Chars(benchmark::State& state) {
    Font* font = bench_font(32);
    // Cut after decoding to UTF-32, so 200 counts code points; in UTF-8 the cut could split a
    // character. A shorter text would be kept whole, which is why the item count below uses
    // text.size().
    const std::u32string text = utf8_to_u32(PARAGRAPH).substr(0, 200);
    layout_text(font, std::u32string_view(text), {1400});  // warms the atlas
    for (auto _ : state) {
        TextLayout layout = layout_text(font, std::u32string_view(text), {1400});
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
    // Makes the report show characters per second: 1,000 iterations over 200 characters count as
    // 200,000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WarmLayout200Chars)->Unit(benchmark::kMicrosecond);

// First use of a face size: every glyph rendered by FreeType and packed.
void BM_ColdGlyphs200Chars(benchmark::State& state) {
    const std::u32string text = utf8_to_u32(PARAGRAPH).substr(0, 200);
    for (auto _ : state) {
        // Emptying the cache and opening the font are kept out of the timing. The font is fetched
        // again on every pass, after the clear, and never carried over from the pass before.
        state.PauseTiming();
        Font::clear_cache();
        Font* font = bench_font(32);
        state.ResumeTiming();
        TextLayout layout = layout_text(font, std::u32string_view(text), {1400});
        benchmark::DoNotOptimize(layout.glyphs.data());
    }
}
BENCHMARK(BM_ColdGlyphs200Chars)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

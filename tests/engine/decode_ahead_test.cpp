// Pictures decoded ahead on worker threads: what a first use gets, what the log says and when,
// what the store forgets, and the pool itself.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/decode_pool.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/png_codec.h"
#include "engine/resource_store.h"
#include "engine/texture.h"
#include "picture_files_test.h"

namespace eng {
namespace {

class DecodeAhead : public PictureFilesTest {
protected:
    void SetUp() override {
        PictureFilesTest::SetUp();
        store_->set_decode_ahead(true);
    }
    void TearDown() override {
        store_.reset();
        clear_layout_cache();
        PictureFilesTest::TearDown();
    }
    // A w x h RGBA picture whose pixels depend on `seed`.
    std::string write_picture(const std::string& name, int w, int h, int seed) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = static_cast<Uint8>(x * 7 + seed);
                p[1] = static_cast<Uint8>(y * 13 + seed * 3);
                p[2] = static_cast<Uint8>(seed * 29);
                p[3] = static_cast<Uint8>((x + y + seed) * 5);
            }
        std::string error;
        const std::string path = "Textures/" + name + ".png";
        EXPECT_TRUE(write_png(s, (dir_ / path).string(), error)) << error;
        SDL_FreeSurface(s);
        return path;
    }
    void write_file(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories((dir_ / path).parent_path());
        std::ofstream(dir_ / path, std::ios::binary) << bytes;
    }
    // The pixels a first use decodes without asking ahead, row by row.
    static std::string reference_pixels(const std::string& path) {
        const FileData file = read_data_file(path, FileKind::PICTURE);
        std::string error;
        SDL_Surface* s = decode_png(file.bytes, error);
        std::string out = s ? rows_of(s) : std::string();
        if (s) SDL_FreeSurface(s);
        return out;
    }
    static std::string rows_of(const SDL_Surface* s) {
        std::string out;
        const int row = s->w * s->format->BytesPerPixel;
        for (int y = 0; y < s->h; ++y) out.append(static_cast<const char*>(s->pixels) + y * s->pitch, row);
        return out + std::to_string(s->format->format);
    }
};

// A PNG signature and header chunk claiming w x h, then whatever `rest` holds.
std::string png_head(uint32_t w, uint32_t h, const std::string& rest) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xff));
    return bytes + rest;
}

TEST_F(DecodeAhead, AFirstUseGetsWhatItWouldHaveDecodedItselfAndLogsTheSameLineThen) {
    write_picture("rgba", 33, 17, 1);
    // Grey without transparency: three bytes a pixel.
    std::filesystem::copy_file(std::string(CASENOTES_TEST_ASSETS) + "/Textures/transition/gradient.png",
                               dir_ / "Textures/grey.png");
    write_file("Textures/body.png", png_head(5, 7, std::string("\x08\x06\0\0\0 garbage", 14)));
    struct Case {
        const char* path;
        bool decodes;
    };
    const Case cases[] = {
        {"Textures/rgba.png", true}, {"Textures/grey.png", true}, {"Textures/body.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Without asking ahead: the line a broken picture logs at its first use.
        std::string inline_line;
        {
            LogCapture log;
            TextureRef t = load_texture(c.path);
            ASSERT_NE(t, nullptr);
            if (!c.decodes) {
                EXPECT_EQ(t->surface(), nullptr);
                ASSERT_EQ(log.lines().size(), 1u);
                inline_line = log.lines()[0].text;
            }
        }
        clear_texture_cache();

        LogCapture log;
        decode_pictures_ahead({c.path});
        EXPECT_EQ(log.lines().size(), 0u) << "asking ahead says nothing";
        TextureRef t = load_texture(c.path);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(log.lines().size(), 0u);
        for (int i = 0; i < 2; ++i) {
            SDL_Surface* s = t->surface();
            if (c.decodes) {
                ASSERT_NE(s, nullptr);
                EXPECT_EQ(rows_of(s), reference_pixels(c.path));
            } else {
                EXPECT_EQ(s, nullptr);
            }
        }
        if (c.decodes) {
            EXPECT_EQ(log.lines().size(), 0u);
        } else {
            ASSERT_EQ(log.lines().size(), 1u) << "one line, at the first use";
            EXPECT_EQ(log.lines()[0].text, inline_line);
        }
        EXPECT_EQ(texture_cache_stats().decoding_ahead, 0u);
        clear_texture_cache();
    }
}

TEST_F(DecodeAhead, WhatIsNotUsedIsForgottenAndWhatIsReadyIsNotAskedAgain) {
    const std::string held = write_picture("held", 8, 8, 2);
    const std::string unloaded = write_picture("unloaded", 8, 8, 3);
    const std::string decoded = write_picture("decoded", 8, 8, 4);
    TextureRef ready = load_texture(decoded);
    ASSERT_NE(ready->surface(), nullptr);

    decode_pictures_ahead({held, unloaded, decoded, "Textures/missing.png", ""});
    // Already decoded, missing or empty: nothing to do ahead (a missing file speaks when loaded).
    EXPECT_EQ(texture_cache_stats().decoding_ahead, 2u);
    TextureRef holder = load_texture(held);
    // The sweep after a switch forgets what no picture has; a held picture keeps its decode.
    sweep_texture_cache();
    EXPECT_EQ(texture_cache_stats().decoding_ahead, 1u);
    forget_pictures_ahead();
    EXPECT_EQ(texture_cache_stats().decoding_ahead, 0u);
    ASSERT_NE(holder->surface(), nullptr);  // decoded where it is first needed, as without asking
    EXPECT_EQ(rows_of(holder->surface()), reference_pixels(held));

    // Off, the store asks nothing ahead.
    store_->set_decode_ahead(false);
    EXPECT_FALSE(decodes_pictures_ahead());
    decode_pictures_ahead({unloaded});
    EXPECT_EQ(texture_cache_stats().decoding_ahead, 0u);
}

TEST_F(DecodeAhead, FilesAreReadAFewAtATimeAndAnUnreadOneDecodesAtItsFirstUse) {
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i) paths.push_back(write_picture("r" + std::to_string(i), 20, 20, i));
    decode_pictures_ahead(paths, 1);  // one file now
    EXPECT_EQ(texture_cache_stats().decoding_ahead, 4u);
    TextureRef last = load_texture(paths.back());
    ASSERT_NE(last->surface(), nullptr);  // not read yet: read and decoded here, as without asking
    EXPECT_EQ(rows_of(last->surface()), reference_pixels(paths.back()));
    EXPECT_TRUE(read_pictures_ahead(1));
    EXPECT_FALSE(read_pictures_ahead(1)) << "the last one was taken, so none is left";
    for (size_t i = 0; i + 1 < paths.size(); ++i) {
        TextureRef t = load_texture(paths[i]);
        ASSERT_NE(t->surface(), nullptr);
        EXPECT_EQ(rows_of(t->surface()), reference_pixels(paths[i]));
    }
    EXPECT_EQ(texture_cache_stats().decoding_ahead, 0u);
    EXPECT_FALSE(read_pictures_ahead(1));
}

// Asking ahead, first uses, sweeps and clears in every order, on many pictures at once: each
// picture is right and nothing is left over (the sanitizers watch the threads and the memory).
TEST_F(DecodeAhead, HammeredFromTheMainThreadEveryPictureIsRight) {
    constexpr int PICTURES = 24;
    std::vector<std::string> paths;
    std::vector<std::string> expected;
    for (int i = 0; i < PICTURES; ++i) {
        paths.push_back(write_picture("p" + std::to_string(i), 40 + i, 30 + i, i));
        expected.push_back(reference_pixels(paths.back()));
    }
    uint32_t rng = 12345;
    auto next = [&rng](uint32_t n) {
        rng = rng * 1664525u + 1013904223u;
        return (rng >> 8) % n;
    };
    for (int round = 0; round < 60; ++round) {
        decode_pictures_ahead(paths);
        std::vector<TextureRef> held;
        for (int i = 0; i < PICTURES; ++i) {
            if (next(3) == 0) continue;
            TextureRef t = load_texture(paths[static_cast<size_t>(i)]);
            ASSERT_NE(t, nullptr);
            if (next(2) == 0) {
                ASSERT_NE(t->surface(), nullptr);
                ASSERT_EQ(rows_of(t->surface()), expected[static_cast<size_t>(i)])
                    << paths[static_cast<size_t>(i)];
            }
            held.push_back(std::move(t));
        }
        switch (next(4)) {
            case 0:
                sweep_texture_cache();
                break;
            case 1:
                forget_pictures_ahead();
                break;
            case 2:
                clear_texture_cache();
                break;
            default:
                break;  // the next round asks again over what is pending
        }
        for (const TextureRef& t : held) {
            ASSERT_NE(t->surface(), nullptr);
            EXPECT_EQ(t->surface()->w, t->width());
        }
        held.clear();
        sweep_texture_cache();
    }
    EXPECT_EQ(texture_cache_stats().decoding_ahead, 0u);
    // A store that goes with decodes still queued or running joins its workers cleanly.
    decode_pictures_ahead(paths);
    store_.reset();
}

TEST(DecodePool, AJobIsTakenOnceWhereverItRanAndAGoingPoolSkipsTheRest) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    std::memset(s->pixels, 0x5a, static_cast<size_t>(s->pitch) * 16);
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("casenotes_pool_" + std::to_string(SDL_GetPerformanceCounter()) + ".png"))
                                 .string();
    std::string error;
    ASSERT_TRUE(write_png(s, file, error)) << error;
    SDL_FreeSurface(s);
    const std::string bytes = read_file(file, FileKind::PICTURE).bytes;
    std::filesystem::remove(file);

    // Never queued: the taker decodes it.
    DecodeJob alone(bytes);
    PngPixels pixels = alone.take(error);
    ASSERT_NE(pixels.pixels, nullptr) << error;
    EXPECT_EQ(pixels.width, 16);
    EXPECT_EQ(alone.take(error).pixels, nullptr);
    EXPECT_EQ(error, "taken already");

    // Queued: finished by a worker or by the taker, the same picture either way.
    std::vector<std::shared_ptr<DecodeJob>> jobs;
    {
        DecodePool pool(2);
        for (int i = 0; i < 32; ++i) {
            jobs.push_back(std::make_shared<DecodeJob>(bytes));
            pool.submit(jobs.back());
        }
        for (size_t i = 0; i < jobs.size(); i += 2) {
            PngPixels p = jobs[i]->take(error);
            ASSERT_NE(p.pixels, nullptr) << error;
            EXPECT_EQ(std::memcmp(p.pixels.get(), pixels.pixels.get(), 16 * 16 * 4), 0);
        }
        for (size_t i = 1; i < jobs.size(); i += 4) jobs[i]->cancel();
    }  // goes with jobs still queued: they are cancelled, the workers joined
    DecodeJob not_a_picture("not a picture");
    EXPECT_EQ(not_a_picture.take(error).pixels, nullptr);
    EXPECT_EQ(error, "not a PNG file");
}

TEST_F(DecodeAhead, ALayoutNamesThePicturesItsFirstFrameCanShow) {
    write_file("Scenes/part.json",
               R"({"type": "TextureRect", "props": {"texture": "Textures/part.png"},
                   "children": [{"type": "Control", "instance": "Scenes/loop"}]})");
    write_file("Scenes/loop.json", R"({"children": [{"instance": "Scenes/part"}]})");
    write_file("Scenes/hidden.json",
               R"({"type": "TextureRect", "props": {"texture": "Textures/hidden_part.png"}})");
    write_file("Textures/rig.json", R"({"slots": [{"image": "Textures/arm.png"}, {"image": 3}, {}]})");
    write_file("Scenes/screen.json", R"({
        "type": "Control",
        "props": {"texture": "Textures/not_a_picture.txt"},
        "children": [
          {"type": "TextureRect", "props": {"texture": "Textures/bg.png"}},
          {"type": "Button", "props": {"texture_normal": "Textures/b.png", "texture_pressed": "Textures/b_down.png",
                                       "texture_hover": "Textures/b_hover.png", "texture_disabled": "Textures/b_off.png"}},
          {"type": "Control", "props": {"visible": false},
           "children": [{"type": "TextureRect", "props": {"texture": "Textures/under_hidden.png"}}]},
          {"instance": "Scenes/hidden", "props": {"visible": false}},
          {"instance": "Scenes/part"},
          {"instance": "Scenes/part"},
          {"type": "SkeletonFigure", "props": {"rig": "Textures/rig.json"}},
          {"type": "TextureRect", "props": {"texture": "Textures/bg.png"}},
          {"instance": "Scenes/missing"}
        ]})");
    write_file("Scenes/broken.json", "{ not json");

    LogCapture log;
    EXPECT_EQ(layout_picture_paths("Scenes/screen"),
              (std::vector<std::string>{"Textures/bg.png", "Textures/b.png", "Textures/b_off.png",
                                        "Textures/part.png", "Textures/arm.png"}));
    EXPECT_TRUE(layout_picture_paths("Scenes/broken").empty());
    EXPECT_TRUE(layout_picture_paths("Scenes/nowhere").empty());
    EXPECT_EQ(log.lines().size(), 0u) << "faults are for the build to report";
    // The build still reports them, once each, as it always did.
    EXPECT_EQ(instantiate_layout("Scenes/broken"), nullptr);
    EXPECT_EQ(log.count("Layout Scenes/broken"), 1);
}

}  // namespace
}  // namespace eng

/*
 * Checks a picture's way from a PNG file to a renderer: decoding, the cache by path, and the
 * upload. Loading reads the size from the header; the pixels are decoded at the first call to
 * surface(), which is why errors can surface at two different moments. The cache is shared state:
 * it hands out the same texture for the same path, remembers failed paths so they are logged once,
 * and lets go of unheld pictures on a sweep. After pixels are edited, mark_dirty has to be called
 * before the next gpu_texture for the change to be seen.
 */
#include "engine/texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/png_codec.h"
#include "engine/resource_store.h"
#include "picture_files_test.h"

namespace eng {
namespace {

using TextureFiles = PictureFilesTest;

// Steps down by pitch, which is in bytes and may include padding, then across in four-byte pixels.
// It therefore suits 32-bit surfaces and expects x and y to be inside the picture.
Uint32 pixel_at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Pictures without transparency need no alpha channel in memory; the rest keep theirs.
TEST(PictureDecode, OpaquePicturesDecodeToThreeBytesAPixel) {
    struct Case {
        const char* path;
        Uint32 format;
    };
    const Case cases[] = {
        {"Textures/Images/bg/bg_main.png", SDL_PIXELFORMAT_RGB24},    // palette, no transparent entry
        {"Textures/transition/gradient.png", SDL_PIXELFORMAT_RGB24},  // grey
        {"Textures/Images/logo.png", SDL_PIXELFORMAT_RGBA32},         // palette with transparency
    };
    for (const Case& c : cases) {
        std::string error;
        SDL_Surface* s = decode_png_file(std::string(CASENOTES_TEST_ASSETS) + "/" + c.path, error);
        ASSERT_NE(s, nullptr) << c.path << ": " << error;
        EXPECT_EQ(s->format->format, c.format) << c.path;
        // Rows must be packed without padding, so a row takes exactly three bytes a pixel for
        // RGB24 and four for RGBA32.
        EXPECT_EQ(s->pitch, s->w * s->format->BytesPerPixel) << c.path;
        SDL_FreeSurface(s);
    }
}

TEST_F(TextureFiles, DecodesToRgba32AndCachesByPath) {
    // An RGB24 picture, so the loader has to convert it.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(src, nullptr);
    SDL_FillRect(src, nullptr, SDL_MapRGB(src->format, 10, 200, 30));
    std::string error;
    ASSERT_TRUE(write_png(src, (dir_ / "Textures/a.png").string(), error)) << error;
    SDL_FreeSurface(src);

    TextureRef t = load_texture("Textures/a.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    ASSERT_EQ(t->surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    Uint8 r, g, b, a;
    // Reads the last pixel of the last row, where a wrong pitch or a mistake in widening three
    // bytes to four would show.
    SDL_GetRGBA(pixel_at(t->surface(), 2, 1), t->surface()->format, &r, &g, &b, &a);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(g, 200);
    EXPECT_EQ(b, 30);
    EXPECT_EQ(a, 255);
    // Compares the refs themselves: the second load must return the same object, not an equal
    // copy.
    EXPECT_EQ(load_texture("Textures/a.png"), t);
    EXPECT_TRUE(texture_exists("Textures/a.png"));
    EXPECT_FALSE(texture_exists("Textures/none.png"));
}

TEST_F(TextureFiles, MissingOrUndecodableFileLogsOncePerPath) {
    std::ofstream(dir_ / "Textures/bad.png") << "not a picture";
    for (const char* path : {"Textures/missing.png", "Textures/bad.png"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(load_texture(path), nullptr);
        EXPECT_EQ(log.count(path), 1);
        EXPECT_TRUE(log.contains(LogLevel::ERROR, path));
    }
    // Each path is reported on its own, and a cleared cache reports again.
    LogCapture log;
    EXPECT_EQ(load_texture("Textures/other.png"), nullptr);
    // The loop above has already had missing.png reported. Without this clear, the request below
    // would add no line and its count would be 0.
    clear_texture_cache();
    EXPECT_EQ(load_texture("Textures/missing.png"), nullptr);
    EXPECT_EQ(log.count("Textures/other.png"), 1);
    EXPECT_EQ(log.count("Textures/missing.png"), 1);
}

// A PNG signature and header chunk claiming w x h, then whatever `rest` holds.
std::string png_head(uint32_t w, uint32_t h, const std::string& rest) {
    // The length is given because the literal contains zero bytes, at which a plain C string would
    // end. The 16 bytes are the signature (8), the chunk length 13 (4) and the chunk type (4).
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the high byte first, so a width of 5 is written as 00 00 00 05,
    // followed by the height.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xff));
    return bytes + rest;
}

TEST_F(TextureFiles, PixelsWaitForFirstUseAndABrokenBodyLogsThen) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32);
    std::string error;
    ASSERT_TRUE(write_png(src, (dir_ / "Textures/a.png").string(), error)) << error;
    SDL_FreeSurface(src);
    std::ofstream(dir_ / "Textures/body.png", std::ios::binary) << png_head(5, 7, "\x08\x06\0\0\0 garbage");
    // At four bytes a pixel this size would need 40,000,000,000 bytes.
    std::ofstream(dir_ / "Textures/huge.png", std::ios::binary) << png_head(100000, 100000, "");

    LogCapture log;
    TextureRef a = load_texture("Textures/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 4);  // from the header alone
    EXPECT_EQ(a->height(), 3);
    EXPECT_FALSE(a->has_pixels());
    EXPECT_EQ(texture_cache_stats().decoded, 0u);
    ASSERT_NE(a->surface(), nullptr);
    EXPECT_TRUE(a->has_pixels());
    // 48 bytes, as the decoded picture is kept at four bytes a pixel.
    EXPECT_EQ(texture_cache_stats().decoded_bytes, 4u * 3u * 4u);

    // A good header over a broken body: sized at load, one error line when first drawn, then none.
    TextureRef body = load_texture("Textures/body.png");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->width(), 5);
    EXPECT_EQ(log.lines().size(), 0u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(body->surface(), nullptr);
    EXPECT_EQ(log.count("Cannot decode texture Textures/body.png"), 1);

    // A size no device could hold is refused from the header, before any memory is asked for.
    EXPECT_EQ(load_texture("Textures/huge.png"), nullptr);
    EXPECT_EQ(log.count("Cannot decode texture Textures/huge.png"), 1);
}

TEST_F(TextureFiles, SweepForgetsWhatNoOneHolds) {
    for (const char* name : {"a", "b"}) {
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        std::string error;
        ASSERT_TRUE(write_png(src, (dir_ / "Textures" / (std::string(name) + ".png")).string(), error));
        SDL_FreeSurface(src);
    }
    TextureRef held = load_texture("Textures/a.png");
    // The ref is a temporary that goes at the end of the statement, so b is decoded but held by
    // the cache alone, and the sweep may drop it.
    load_texture("Textures/b.png")->surface();
    EXPECT_EQ(texture_cache_stats().pictures, 2u);
    sweep_texture_cache();
    EXPECT_EQ(texture_cache_stats().pictures, 1u);
    EXPECT_EQ(load_texture("Textures/a.png"), held);
    TextureRef again = load_texture("Textures/b.png");  // loads anew, pixels not decoded yet
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->has_pixels());
}

TEST(Texture, UploadsPerRendererAndRefreshesOnNewVersion) {
    TextureRef t = Texture::create_blank(2, 2, "blank");
    ASSERT_NE(t->surface(), nullptr);
    EXPECT_EQ(t->gpu_texture(nullptr), nullptr);  // headless: nothing to upload to

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    // Returns the alpha that reaches the target. Blending is off so that the texture's alpha is
    // copied as it is, and the flush is needed because SDL may queue the copy until then.
    auto copy_and_read = [&]() {
        SDL_Texture* gpu = t->gpu_texture(renderer);
        SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, gpu, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        Uint8 r, g, b, a;
        SDL_GetRGBA(pixel_at(target, 1, 1), target->format, &r, &g, &b, &a);
        return a;
    };
    SDL_Texture* first = t->gpu_texture(renderer);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(t->gpu_texture(renderer), first);
    EXPECT_EQ(copy_and_read(), 0);

    SDL_FillRect(t->surface(), nullptr, SDL_MapRGBA(t->surface()->format, 255, 255, 255, 255));
    // The fill writes straight to the surface, which the texture can't notice; without this call
    // the earlier upload would be used again.
    t->mark_dirty();
    EXPECT_EQ(copy_and_read(), 255);
    EXPECT_EQ(t->gpu_texture(renderer), first);  // refreshed in place

    // Destroying an SDL renderer also frees its textures, so t, which outlives it, has to give up
    // its handle first. The target goes last because the software renderer draws into it.
    release_gpu_textures(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace eng

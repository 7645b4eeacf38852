// The shipped font must open with SDL_ttf and draw Chinese text, not only exist.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

namespace {

const std::string FONT_PATH = std::string(CASENOTES_TEST_ASSETS) + "/Fonts/NotoSansSC-CaseNotes.otf";

class FontOpen : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }
};

TEST_F(FontOpen, OpensAndProvidesTheGlyphsTheGameReliesOn) {
    TTF_Font* font = TTF_OpenFont(FONT_PATH.c_str(), 32);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // ASCII, Chinese punctuation and a GB2312 level-1 sample.
    for (Uint32 ch :
         {Uint32('A'), Uint32('9'), 0x3002u, 0xFF0Cu, 0x300Au, 0x8C1Cu, 0x6848u, 0x7B14u, 0x8BB0u}) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, ch)) << "U+" << std::hex << ch;
    }
    // A character outside the subset is reported as absent, so the check above means something.
    EXPECT_FALSE(TTF_GlyphIsProvided32(font, 0x1F600u));
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, "谜案笔记，开始！", SDL_Color{0, 0, 0, 255});
    ASSERT_NE(s, nullptr) << TTF_GetError();
    EXPECT_GT(s->w, 8 * 16);
    SDL_FreeSurface(s);
    TTF_CloseFont(font);
}

}  // namespace

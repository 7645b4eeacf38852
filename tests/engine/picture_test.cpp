/*
 * Checks how pictures and plain colours turn into rectangles and vertices. The stretch rule is
 * tested alone, from mode, box and picture size to a destination and a source rectangle, and then
 * through the vertices a TextureRect adds when its scene tree builds a draw list. Sprite2D is used
 * without a tree, since its rectangles follow from its properties. Many properties are set by
 * name, the route a tween also takes to fade one colour component.
 */
#include <gtest/gtest.h>

#include "engine/color_rect.h"
#include "engine/draw_list.h"
#include "engine/scene_tree.h"
#include "engine/sprite_2d.h"
#include "engine/texture_rect.h"
#include "engine/tween.h"
#include "ui_test_util.h"

namespace eng {
namespace {

TEST(Stretch, ModesPlaceAPictureInABox) {
    // A 50x50 picture in a 200x100 box.
    struct Case {
        const char* mode;
        Rect2 dest, src;
    };
    // Covering takes the larger of the scales 200/50 = 4 and 100/50 = 2, so 200/4 = 50 by 100/4 =
    // 25 of the picture shows, starting (50 - 25) / 2 = 12.5 down. The other two keep_aspect modes
    // take the smaller scale, 2.
    const Case cases[] = {
        {"scale", {0, 0, 200, 100}, {0, 0, 50, 50}},
        {"tile", {0, 0, 200, 100}, {0, 0, 50, 50}},
        {"keep", {0, 0, 50, 50}, {0, 0, 50, 50}},
        {"keep_centered", {75, 25, 50, 50}, {0, 0, 50, 50}},
        {"keep_aspect", {0, 0, 100, 100}, {0, 0, 50, 50}},
        {"keep_aspect_centered", {50, 0, 100, 100}, {0, 0, 50, 50}},
        {"keep_aspect_covered", {0, 0, 200, 100}, {0, 12.5f, 50, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const StretchMode mode = stretch_mode_from(std::string(c.mode), StretchMode::SCALE);
        const StretchRects r = compute_stretch(mode, {200, 100}, {50, 50});
        EXPECT_EQ(r.dest, c.dest);
        EXPECT_EQ(r.src, c.src);
    }
    // A mode can also come as a number; a name that matches no mode gives back the fallback.
    EXPECT_EQ(stretch_mode_from(5, StretchMode::SCALE), StretchMode::KEEP_ASPECT_CENTERED);
    EXPECT_EQ(stretch_mode_from(std::string("stretchy"), StretchMode::KEEP), StretchMode::KEEP);
}

TEST(TextureRect, TilesFlipsAndMinimumSize) {
    SceneTree tree;
    auto* rect = tree.root()->make_child<TextureRect>();
    auto tex = Texture::create_blank(50, 40, "tile");
    rect->set_texture(tex);
    EXPECT_EQ(rect->content_minimum_size(), Vec2(50, 40));
    rect->set_expand(true);
    EXPECT_EQ(rect->content_minimum_size(), Vec2());
    rect->set_size({120, 40});
    rect->set_stretch_mode(StretchMode::TILE);
    DrawList list;
    tree.build_draw_list(list);
    ASSERT_EQ(list.vertices().size(), 3u * 4u);  // 50 + 50 + a 20-wide part
    // Vertex 8 starts the third quad at 2 * 50 = 100. Vertex 9 is its right corner, where u ends
    // at 0.4, so the last tile is cut and not squeezed.
    EXPECT_FLOAT_EQ(list.vertices()[8].position.x, 100.0f);
    EXPECT_FLOAT_EQ(list.vertices()[9].uv.x, 20.0f / 50.0f);

    rect->set_stretch_mode(StretchMode::SCALE);
    rect->set_flip(true, false);
    // The same list is filled again: 4 vertices and not 12 + 4, because building replaces the old
    // content.
    tree.build_draw_list(list);
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_FLOAT_EQ(list.vertices()[0].uv.x, 1.0f) << "flipped: the left edge shows the picture's right";
    EXPECT_FLOAT_EQ(list.vertices()[1].uv.x, 0.0f);
}

TEST(TextureRect, TexturePropertyLoadsByPathAndAMissingOneDrawsNothing) {
    test::DataRootScope root;
    LogCapture log;
    SceneTree tree;
    auto* rect = tree.root()->make_child<TextureRect>();
    rect->set_size({100, 100});
    // Setting succeeds although no texture loads; the path is kept so that it can be read back.
    ASSERT_TRUE(rect->set_property("texture", std::string("Textures/none/missing.png")));
    EXPECT_EQ(rect->texture(), nullptr);
    EXPECT_EQ(rect->get_property("texture"), Variant(std::string("Textures/none/missing.png")));
    EXPECT_TRUE(log.contains("Textures/none/missing.png"));
    DrawList list;
    tree.build_draw_list(list);
    EXPECT_TRUE(list.vertices().empty());
    ASSERT_TRUE(rect->set_property("texture", std::string()));
    EXPECT_EQ(rect->get_property("texture"), Variant(std::string()));
}

TEST(Sprite2D, FramesRegionsAndCentring) {
    Sprite2D sprite;
    sprite.set_texture(Texture::create_blank(400, 200, "sheet"));
    EXPECT_EQ(sprite.local_rect(), Rect2(-200, -100, 400, 200));
    ASSERT_TRUE(sprite.set_property("hframes", 4));
    ASSERT_TRUE(sprite.set_property("vframes", 2));
    // Cells are 400/4 = 100 by 200/2 = 100, and frame 5 is column 5 % 4 = 1, row 5 / 4 = 1.
    ASSERT_TRUE(sprite.set_property("frame", 5));
    EXPECT_EQ(sprite.source_rect(), Rect2(100, 100, 100, 100));
    EXPECT_TRUE(sprite.set_property("frame", 99));
    EXPECT_EQ(sprite.frame(), 7) << "clamped to the last frame";
    EXPECT_TRUE(sprite.set_property("frame_coords", Vec2(1, 0)));
    EXPECT_EQ(sprite.frame(), 1);
    EXPECT_TRUE(sprite.set_property("centered", false));
    EXPECT_TRUE(sprite.set_property("offset", Vec2(10, 20)));
    EXPECT_EQ(sprite.local_rect(), Rect2(10, 20, 100, 100));
    EXPECT_TRUE(sprite.set_property("region_enabled", true));
    // The rectangle travels as a Color's four components. The frame grid now divides the region,
    // so a cell is 200/4 = 50 by 100/2 = 50 and frame 1 starts at x = 50.
    EXPECT_TRUE(sprite.set_property("region_rect", Color(0, 0, 200, 100)));
    EXPECT_EQ(sprite.source_rect(), Rect2(50, 0, 50, 50));
}

TEST(ColorRect, DrawsItsColourAndAnimatesByName) {
    SceneTree tree;
    auto* rect = tree.root()->make_child<ColorRect>();
    rect->set_size({10, 10});
    ASSERT_TRUE(rect->set_property("color", std::string("#ff000080")));
    DrawList list;
    tree.build_draw_list(list);
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_FLOAT_EQ(list.vertices()[0].color.r, 1.0f);
    EXPECT_NEAR(list.vertices()[0].color.a, 128 / 255.0f, 1e-3f);
    auto tween = rect->create_tween();
    // The tween must be over after the 30 steps below, which takes steps of at least 1/60 s.
    tween->tween_property(rect, "color:a", 0.0f, 0.5);
    for (int i = 0; i < 30; ++i) tree.step();
    EXPECT_FLOAT_EQ(to_float(rect->get_property("color:a")), 0.0f);
}

}  // namespace
}  // namespace eng

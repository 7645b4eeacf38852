/*
 * Draws through a Canvas into a DrawList, then reads back the recorded commands, vertices and
 * indices. The canvas applies its stacked transform and colour before geometry reaches the list,
 * and clips given in local space end up as design-space rectangles on the commands. Pushes and
 * pops must nest, and surplus pops are expected to do nothing. The last test hands triangles
 * straight to the list to check how it rejects bad indices.
 */
#include "engine/draw_list.h"

#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace eng {
namespace {

// Signed area covered by a command's triangles.
float covered_area(const DrawList& list, const DrawCommand& cmd) {
    float area = 0.0f;
    // Three indices make a triangle, and they index the list's whole vertex array rather than a
    // range private to the command.
    for (uint32_t i = cmd.first_index; i < cmd.first_index + cmd.index_count; i += 3) {
        const Vec2 a = list.vertices()[list.indices()[i]].position;
        const Vec2 b = list.vertices()[list.indices()[i + 1]].position;
        const Vec2 c = list.vertices()[list.indices()[i + 2]].position;
        // Half the cross product is a triangle's area. Taking the absolute value per triangle
        // makes winding irrelevant, and overlapping triangles add up instead of cancelling, so
        // excess coverage shows as a larger total.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(DrawList, MergesConsecutiveTrianglesWithSameTextureAndClip) {
    // Both textures have the same size, so only their identity can split a batch. The refs stay in
    // scope because the commands are compared by raw pointer.
    TextureRef a = Texture::create_blank(4, 4), b = Texture::create_blank(4, 4);
    DrawList list;
    Canvas canvas(list);
    canvas.draw_rect({0, 0, 10, 10}, Color::white());
    canvas.draw_rect({20, 0, 10, 10}, Color::black());  // colour does not split a batch
    canvas.draw_texture(a.get(), {0, 0, 4, 4});
    canvas.draw_texture(a.get(), {8, 0, 4, 4});
    canvas.draw_texture(b.get(), {0, 8, 4, 4});
    canvas.draw_texture(a.get(), {8, 8, 4, 4});  // same as two back, but order must hold
    canvas.push_clip_local({0, 0, 5, 5});
    // The texture matches the draws before and after, but the clip differs from both, so this quad
    // needs a command of its own.
    canvas.draw_texture(a.get(), {0, 0, 4, 4});
    canvas.pop_clip();
    canvas.draw_texture(a.get(), {0, 0, 4, 4});

    const auto& cmds = list.commands();
    ASSERT_EQ(cmds.size(), 6u);
    const Texture* expected[] = {nullptr, a.get(), b.get(), a.get(), a.get(), a.get()};
    // A quad is two triangles, or 6 indices. The two plain rects merge into 12, as do the first
    // two draws of texture a; each later draw stands alone.
    const uint32_t counts[] = {12, 12, 6, 6, 6, 6};
    uint32_t next = 0;
    for (size_t i = 0; i < cmds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cmds[i].texture, expected[i]);
        EXPECT_EQ(cmds[i].index_count, counts[i]);
        EXPECT_EQ(cmds[i].first_index, next);  // commands tile the index buffer in draw order
        next += cmds[i].index_count;
    }
    EXPECT_TRUE(cmds[4].clipped);
    EXPECT_FALSE(cmds[5].clipped);
    EXPECT_EQ(list.indices().size(), next);
    EXPECT_FLOAT_EQ(covered_area(list, cmds[0]), 200.0f);

    list.clear();
    EXPECT_TRUE(list.commands().empty());
    EXPECT_TRUE(list.vertices().empty());
}

TEST(DrawList, NestedClipsIntersectAndEmptyClipsDrawNothing) {
    DrawList list;
    Canvas canvas(list);
    canvas.push_clip_local({0, 0, 100, 100});
    // The translation also moves clips pushed after it, which is why the next local clip starts at
    // 50 in design space.
    canvas.push(Transform2D::translation({50, 50}), Color::white());
    canvas.push_clip_local({0, 0, 100, 100});  // design 50..150: meets the outer clip in 50..100
    canvas.draw_rect({0, 0, 10, 10}, Color::white());
    canvas.push_clip_local({100, 0, 10, 10});  // design 150..160: outside, so empty
    canvas.draw_rect({0, 0, 10, 10}, Color::white());
    canvas.pop_clip();
    canvas.pop_clip();
    canvas.pop();
    canvas.draw_rect({0, 0, 10, 10}, Color::white());
    canvas.pop_clip();
    canvas.draw_rect({0, 0, 10, 10}, Color::white());
    canvas.pop_clip();  // unmatched: ignored

    const auto& cmds = list.commands();
    // Four rects were drawn, but the one under the empty clip adds no command. The other three
    // each have a different clip state, so they do not merge.
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_TRUE(cmds[0].clipped);
    EXPECT_EQ(cmds[0].clip, Rect2(50, 50, 50, 50));
    EXPECT_TRUE(cmds[1].clipped);
    EXPECT_EQ(cmds[1].clip, Rect2(0, 0, 100, 100));
    EXPECT_FALSE(cmds[2].clipped);
    EXPECT_FALSE(list.clipped());
}

TEST(Canvas, AppliesTransformModulateAndRotatedClipBounds) {
    DrawList list;
    Canvas canvas(list);
    // Scaling applies first, then translation. The rect's corner (1, 1) becomes (100 + 2, 50 + 3)
    // = (102, 53), and the opposite corner (11, 11) becomes (122, 83).
    canvas.push(Transform2D::translation({100, 50}) * Transform2D::scaling({2, 3}), Color(1, 0.5f, 1, 0.5f));
    canvas.push(Transform2D(), Color(0.5f, 1, 1, 1));
    canvas.draw_rect({1, 1, 10, 10}, Color(1, 1, 0, 1));
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(list.vertices()[0].position, Vec2(102, 53));
    EXPECT_EQ(list.vertices()[2].position, Vec2(122, 83));
    // Colours multiply channel by channel through both pushes and the draw: red 1 * 0.5 * 1, green
    // 0.5 * 1 * 1, blue 1 * 1 * 0, alpha 0.5 * 1 * 1.
    EXPECT_EQ(list.vertices()[0].color, Color(0.5f, 0.5f, 0, 0.5f));
    canvas.pop();
    canvas.pop();
    canvas.pop();  // unmatched: ignored
    EXPECT_EQ(canvas.transform().origin, Vec2(0, 0));
    EXPECT_EQ(canvas.modulate(), Color::white());

    // A clip under rotation becomes its axis-aligned bounds in design space.
    canvas.push(Transform2D::translation({100, 100}) * Transform2D::rotation(PI / 4), Color::white());
    canvas.push_clip_local({-10, -10, 20, 20});
    // Turned by 45 degrees, the corners of the 20-wide square land on the axes, 10 * sqrt(2) or
    // about 14.14 from the centre, so the bounds are about 28.28 wide.
    const float half = 10.0f * std::sqrt(2.0f);
    const Rect2 clip = list.current_clip();
    EXPECT_NEAR(clip.position.x, 100 - half, 1e-3);
    EXPECT_NEAR(clip.position.y, 100 - half, 1e-3);
    EXPECT_NEAR(clip.size.x, 2 * half, 1e-3);
    EXPECT_NEAR(clip.size.y, 2 * half, 1e-3);
}

TEST(Canvas, ConcavePolygonAndNinePatchCoverTheirArea) {
    DrawList list;
    Canvas canvas(list);
    // An L shape (area 400), given clockwise on screen; a fan from vertex 0 would cover outside it.
    canvas.draw_polygon({{0, 0}, {10, 0}, {10, 20}, {20, 20}, {20, 30}, {0, 30}}, Color::white());
    ASSERT_EQ(list.commands().size(), 1u);
    // A fan from vertex 0 would total 600 here: 100 + 100 + 100 + 300, with one triangle lying
    // partly outside the L. Only triangles that stay inside without overlapping give 400.
    EXPECT_FLOAT_EQ(covered_area(list, list.commands()[0]), 400.0f);

    list.clear();
    TextureRef t = Texture::create_blank(30, 30);
    canvas.draw_nine_patch(t.get(), {0, 0, 100, 50}, 10, 10, 10, 10);
    ASSERT_EQ(list.commands().size(), 1u);
    // Nine patches of two triangles each share one texture and clip, so they stay in a single
    // command.
    EXPECT_EQ(list.commands()[0].index_count, 9u * 6u);
    EXPECT_FLOAT_EQ(covered_area(list, list.commands()[0]), 5000.0f);
    // Top-left corner: 10x10 on screen, uv 0..1/3.
    EXPECT_EQ(list.vertices()[2].position, Vec2(10, 10));
    EXPECT_FLOAT_EQ(list.vertices()[2].uv.x, 1.0f / 3.0f);

    // Margins larger than the destination shrink together instead of overlapping.
    list.clear();
    // Left and right margins ask for 20 of a width of 10, and likewise top and bottom. Patches
    // kept at full size would overlap and push the summed area above 100.
    canvas.draw_nine_patch(t.get(), {0, 0, 10, 10}, 10, 10, 10, 10);
    EXPECT_FLOAT_EQ(covered_area(list, list.commands()[0]), 100.0f);
}

TEST(DrawList, DropsBatchWithIndexOutOfRange) {
    DrawList list;
    const Vertex v[3] = {};
    // Three vertices allow indices 0 to 2, so the 3 is just past the end. One bad index rejects
    // the whole batch, and its vertices must not be left in the list either.
    const int bad[3] = {0, 1, 3};
    // Echo is switched off around the expected error and back on afterwards, since the setting is
    // not tied to this test's scope. LogCapture still receives the line.
    set_log_echo(false);
    LogCapture log;
    list.add_triangles(nullptr, v, 3, bad, 3);
    set_log_echo(true);
    EXPECT_TRUE(list.commands().empty());
    EXPECT_TRUE(list.vertices().empty());
    EXPECT_TRUE(log.contains(LogLevel::ERROR, "out of range"));
}

}  // namespace
}  // namespace eng

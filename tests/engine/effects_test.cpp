/*
 * Drives four effects (card face, guide mask, transition pattern and sweep shine) through their
 * named parameters and checks what reaches the draw list or the screen. A test sets parameters on
 * an effect, lets a one-control scene build a draw list, then either reads the vertices or rasters
 * the list at a tenth of the design size and compares pixels. The effect stays shared between the
 * test and the scene, so a parameter changed later takes hold at the next build. Geometry is
 * checked on vertices, coverage on pixels, and the guide mask's drawing also against its own hit
 * test.
 */
#include "engine/effects/effects.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/canvas.h"
#include "engine/control.h"
#include "engine/draw_list.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_tree.h"
#include "engine/texture.h"

namespace eng {
namespace {

// A control that fills its rectangle, as a face or a full-screen overlay would.
class Box : public Control {
public:
    explicit Box(Color color = Color::white()) : Control("Box"), color_(color) {}
    void draw(Canvas& canvas) override { canvas.draw_rect(local_rect(), color_); }

private:
    Color color_;
};

// A scene with one Box under the root, built again on demand. The box pointer refers to a node of
// the tree, so it must not be used after the Frame is gone.
struct Frame {
    SceneTree tree;
    DrawList list;
    Box* box = nullptr;

    Frame(Rect2 rect, EffectRef effect, Color color = Color::white()) {
        box = tree.root()->make_child<Box>(color);
        box->set_position(rect.position);
        box->set_size(rect.size);
        box->set_effect(std::move(effect));
    }
    // Returns a reference to the member list, not a copy. The next build() changes what an earlier
    // reference shows, and the reference ends with the Frame.
    const DrawList& build() {
        tree.build_draw_list(list);
        return list;
    }
};

// A software raster at a tenth of the design size: one output pixel is 10x10 design pixels.
struct Raster {
    static constexpr int W = 192, H = 108;
    SDL_Surface* surface = nullptr;
    explicit Raster(const DrawList& list, Color clear = Color::white()) {
        // The surface belongs to this object from here on and is freed in the destructor. Copying
        // is deleted because two owners would free the same surface twice. Tests that could get a
        // null surface assert on it before reading pixels.
        surface = raster_to_surface(list, W, H, clear);
    }
    ~Raster() { SDL_FreeSurface(surface); }
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;
    // Rows are found by the surface's pitch, which may exceed W * 4 when rows are padded. There is
    // no bounds check, so x must stay in 0 to 191 and y in 0 to 107.
    const uint8_t* at(int x, int y) const {
        return static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    }
    // Compares red, green and blue with a tolerance of 2 to absorb rounding in blending: 253
    // passes for 255, 252 does not. Alpha is not looked at.
    bool is(int x, int y, int r, int g, int b) const {
        const uint8_t* p = at(x, y);
        return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
    }
};

// The full design area, ten times the raster in both directions, so design point (960, 540) falls
// on output pixel (96, 54).
constexpr Rect2 SCREEN{0, 0, 1920, 1080};

// --- parameters ---------------------------------------------------------------------------

TEST(Effects, ParametersRoundTripUnderTheirNames) {
    struct Case {
        const char* effect;
        const char* name;
        Variant value;
    };
    // The values cover floats, vectors, colours, a bool and strings, because the round trip has to
    // keep the type of a Variant as well as its number. Names are matched as spelled here,
    // including "shape_treshold".
    const Case cases[] = {
        {"card_face", "inset", 0.3f},
        {"card_face", "x_rot", -2.5f},
        {"card_face", "y_rot", 3.0f},
        {"guide_mask", "hole_pos", Vec2(0.25f, 0.75f)},
        {"guide_mask", "hole_size", Vec2(0.1f, 0.05f)},
        {"guide_mask", "is_circle", 1.0f},
        {"guide_mask", "mask_color", Color(0, 0, 0, 0.7f)},
        {"transition_pattern", "base_color", Color(0.2f, 0.1f, 0.0f, 1)},
        {"transition_pattern", "factor", 0.42f},
        {"transition_pattern", "width", 0.1f},
        {"transition_pattern", "gradient_texture", std::string("Textures/gradient.png")},
        {"transition_pattern", "gradient_fixed", true},
        {"transition_pattern", "shape_texture", std::string("Textures/shape.png")},
        {"transition_pattern", "shape_tiling", 16.0f},
        {"transition_pattern", "shape_rotation", 45.0f},
        {"transition_pattern", "shape_scroll", Vec2(1, -1)},
        {"transition_pattern", "shape_feathering", 0.2f},
        {"transition_pattern", "shape_treshold", 0.8f},
        {"transition_pattern", "node_resolution", Vec2(1920, 1080)},
        {"sweep_shine", "progress", 1.35f},
        {"sweep_shine", "color", Color(1, 1, 1, 0.5f)},
        {"sweep_shine", "width", 0.3f},
        {"sweep_shine", "angle", 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.effect) + " " + c.name);
        EffectRef e = create_effect(std::string("Shader/") + c.effect);
        // Ends the test before the null reference would be used below. The effect is created with
        // the "Shader/" prefix but reports its name without it.
        ASSERT_TRUE(e);
        EXPECT_STREQ(e->effect_name(), c.effect);
        e->set_shader_parameter(c.name, c.value);
        EXPECT_EQ(e->get_shader_parameter(c.name), c.value);
    }
    // The capture has to exist before the failing call, or the message would be missed.
    LogCapture log;
    EXPECT_EQ(create_effect("Shader/nothing"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::ERROR, "Unknown effect: Shader/nothing"));
}

TEST(Effects, DefaultsFollowTheOverlayAndPuzzleContracts) {
    // Nothing is set on this object, so each read shows the value that an unset parameter falls
    // back to.
    TransitionPatternEffect t;
    EXPECT_EQ(t.get_shader_parameter("base_color"), Variant(Color::black()));
    EXPECT_FLOAT_EQ(t.param_float("factor"), 0.5f);
    EXPECT_FLOAT_EQ(t.param_float("width"), 0.3f);
    EXPECT_FLOAT_EQ(t.param_float("shape_tiling"), 32.0f);
    EXPECT_FLOAT_EQ(t.param_float("shape_treshold"), 1.0f);
    EXPECT_EQ(t.get_shader_parameter("shape_scroll"), Variant(Vec2(0, 0)));
    // Half a length before the start is a rest position: the sweep test below finds that at -0.5
    // no band is drawn, so a fresh effect shows nothing.
    EXPECT_FLOAT_EQ(SweepShineEffect().param_float("progress"), -0.5f);
    // A mask whose hole was never set has no hole, as its hit test says.
    GuideMaskEffect g;
    EXPECT_FALSE(g.has_hole());
    // The point is the centre of the screen, where a hole that defaulted to the middle would show
    // up.
    EXPECT_FALSE(g.point_in_hole({960, 540}, SCREEN));
}

TEST(Effects, DuplicateIsIndependent) {
    for (const char* name : {"card_face", "guide_mask", "transition_pattern", "sweep_shine"}) {
        SCOPED_TRACE(name);
        EffectRef original = create_effect(name);
        // "probe" is none of the effects' own parameters. Storing it relies on unknown names being
        // kept, which lets one name serve all four effects.
        original->set_shader_parameter("probe", 1.0f);
        EffectRef copy = original->duplicate();
        ASSERT_TRUE(copy);
        EXPECT_NE(copy.get(), original.get());
        EXPECT_STREQ(copy->effect_name(), name);
        EXPECT_FLOAT_EQ(copy->param_float("probe"), 1.0f);  // same values at the moment of copying
        // Writes go in both directions after the copy: a change in the copy must not reach the
        // original, and a name added to the original must not appear in the copy.
        copy->set_shader_parameter("probe", 2.0f);
        original->set_shader_parameter("other", 3.0f);
        EXPECT_FLOAT_EQ(original->param_float("probe"), 1.0f);
        EXPECT_FALSE(copy->has_shader_parameter("other"));
    }
}

// --- card face ----------------------------------------------------------------------------

constexpr Rect2 CARD{400, 200, 200, 300};

// Runs one card through the effect and returns its corner positions in drawing order: top-left,
// top-right, bottom-right, bottom-left. The positions are copied out because the Frame and its
// list end with this call.
std::vector<Vec2> card_vertices(float inset, float x_rot, float y_rot) {
    auto effect = std::make_shared<CardFaceEffect>();
    effect->set_shader_parameter("inset", inset);
    effect->set_shader_parameter("x_rot", x_rot);
    effect->set_shader_parameter("y_rot", y_rot);
    Frame f(CARD, effect);
    std::vector<Vec2> out;
    for (const Vertex& v : f.build().vertices()) out.push_back(v.position);
    return out;
}

TEST(CardFace, NoTiltAndNoInsetLeaveTheFaceUntouched) {
    // The reference is the same box without an effect. The comparison is exact rather than within
    // a tolerance, so zero parameters have to leave the corners bit for bit as they were.
    Frame plain(CARD, nullptr);
    const auto& expected = plain.build().vertices();
    const std::vector<Vec2> got = card_vertices(0, 0, 0);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i].position);
}

TEST(CardFace, InsetShrinksTowardTheCentre) {
    const std::vector<Vec2> v = card_vertices(0.3f, 0, 0);
    ASSERT_EQ(v.size(), 4u);
    const Vec2 c = CARD.center();
    // Corners top-left, top-right, bottom-right, bottom-left at 70% of the half size.
    const Vec2 half = CARD.size * 0.5f * 0.7f;
    // The centre is (500, 350) and the half size (100, 150), which becomes (70, 105) after an
    // inset of 0.3. The corners therefore run from (430, 245) to (570, 455).
    const Vec2 want[4] = {c - half, {c.x + half.x, c.y - half.y}, c + half, {c.x - half.x, c.y + half.y}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].x, want[i].x, 1e-3f);
        EXPECT_NEAR(v[i].y, want[i].y, 1e-3f);
    }
}

TEST(CardFace, TiltForeshortensOneSideInPerspective) {
    // x_rot turns the face about the horizontal axis: top and bottom edges differ in width.
    const std::vector<Vec2> x = card_vertices(0, 3, 0);
    const float top = x[1].x - x[0].x, bottom = x[2].x - x[3].x;
    // For the 200 wide card the two edges must differ by more than 10 and less than 80 units:
    // enough to be seen as perspective, not so much that the face collapses.
    EXPECT_GT(std::abs(top - bottom), 0.05f * CARD.size.x);
    EXPECT_LT(std::abs(top - bottom), 0.4f * CARD.size.x);  // gentle
    // y_rot turns it about the vertical axis: left and right edges differ in height.
    const std::vector<Vec2> y = card_vertices(0, 0, 3);
    // Vertices 0 and 3 form the left edge, 1 and 2 the right. With a height of 300 the limits are
    // 15 and 120.
    const float left = y[3].y - y[0].y, right = y[2].y - y[1].y;
    EXPECT_GT(std::abs(left - right), 0.05f * CARD.size.y);
    EXPECT_LT(std::abs(left - right), 0.4f * CARD.size.y);
    // The sign of the tilt picks the side that recedes.
    const std::vector<Vec2> back = card_vertices(0, -3, 0);
    // The product is negative just when the two width differences have opposite signs, so this
    // holds whichever edge recedes for a positive tilt.
    EXPECT_LT((top - bottom) * ((back[1].x - back[0].x) - (back[2].x - back[3].x)), 0.0f);
}

TEST(CardFace, EachCardWarpsOnlyItsOwnFace) {
    SceneTree tree;
    auto shared = std::make_shared<CardFaceEffect>();
    Box* a = tree.root()->make_child<Box>();
    Box* b = tree.root()->make_child<Box>();
    a->set_size({100, 100});
    b->set_position({300, 0});
    b->set_size({100, 100});
    // Each box gets its own duplicate. If both held the shared object, the inset set through a
    // would shrink b as well.
    a->set_effect(shared->duplicate());
    b->set_effect(shared->duplicate());
    a->set_shader_parameter("inset", 0.3f);
    DrawList list;
    tree.build_draw_list(list);
    // Four vertices per box in child order: a has 0 to 3 and b has 4 to 7. For a the centre is 50
    // and the half size 50 * 0.7 = 35, so its left edge lands at 15.
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_NEAR(list.vertices()[0].position.x, 15.0f, 1e-3f);  // a shrunk
    EXPECT_EQ(list.vertices()[4].position, Vec2(300, 0));      // b untouched
    EXPECT_FLOAT_EQ(shared->param_float("inset"), 0.0f);
}

// --- guide mask ---------------------------------------------------------------------------

TEST(GuideMask, DrawnCutOutMatchesTheHitTestPixelForPixel) {
    // Positions and sizes are fractions of the screen; softness is in design pixels. The cases
    // include a hole that runs over the screen edge and a circle whose height is 0, since a circle
    // takes its size from x alone.
    struct Case {
        const char* what;
        Vec2 pos, size;
        bool circle;
        float softness;
    };
    const Case cases[] = {
        {"rectangle", {0.5f, 0.5f}, {0.1f, 0.2f}, false, 0},
        {"rectangle over the edge", {0.05f, 0.9f}, {0.1f, 0.2f}, false, 0},
        {"circle, an ellipse in pixels", {0.3f, 0.6f}, {0.12f, 0.12f}, true, 0},
        {"circle with a soft edge", {0.7f, 0.4f}, {0.1f, 0.0f}, true, 25},
        {"rectangle with a soft edge", {0.5f, 0.5f}, {0.2f, 0.1f}, false, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto effect = std::make_shared<GuideMaskEffect>();
        effect->set_shader_parameter("hole_pos", c.pos);
        effect->set_shader_parameter("hole_size", c.size);
        effect->set_shader_parameter("is_circle", c.circle ? 1.0f : 0.0f);
        // Opaque red over the white clear colour gives two outcomes that cannot be confused: white
        // means cut out, red means covered.
        effect->set_shader_parameter("mask_color", Color(1, 0, 0, 1));
        effect->set_shader_parameter("edge_softness", c.softness);
        Frame f(SCREEN, effect);
        Raster r(f.build());
        ASSERT_TRUE(r.surface);
        int inside = 0, outside = 0;
        for (int y = 0; y < Raster::H; ++y) {
            for (int x = 0; x < Raster::W; ++x) {
                // The centre of the output pixel in design units, so x = 0 gives 5 and x = 96
                // gives 965. Testing a corner instead would shift the comparison by half a pixel.
                const Vec2 p((x + 0.5f) * 10, (y + 0.5f) * 10);
                // Only pixels whose verdict holds 15 design pixels around them (plus the soft ramp).
                const float m = 15.0f + c.softness;
                // The hit test takes fractions of the mask's rectangle, hence the division. It has
                // no softness argument, so its answer is a hard edge even where the drawing fades.
                auto hit = [&](Vec2 q) {
                    return GuideMaskEffect::hole_contains(c.pos, c.size, c.circle, q / SCREEN.size);
                };
                const bool here = hit(p);
                // Eight points around the pixel must agree with it, m away along the axes and m in
                // both x and y on the diagonals. Without softness m is 15, or 1.5 output pixels;
                // with a softness of 25 it is 40, or 4 output pixels.
                bool stable = true;
                for (Vec2 d : {Vec2(m, 0), Vec2(-m, 0), Vec2(0, m), Vec2(0, -m), Vec2(m, m), Vec2(-m, -m),
                               Vec2(m, -m), Vec2(-m, m)})
                    stable = stable && hit(p + d) == here;
                // Near the edge the raster may blend or round either way, so those pixels are not
                // judged.
                if (!stable) continue;
                if (here) {
                    ++inside;
                    ASSERT_TRUE(r.is(x, y, 255, 255, 255))
                        << "covered inside the cut-out at " << x << "," << y;
                } else {
                    ++outside;
                    ASSERT_TRUE(r.is(x, y, 255, 0, 0)) << "clear outside the cut-out at " << x << "," << y;
                }
            }
        }
        // Guards against passing with nothing compared, as would happen if every pixel were
        // skipped as unstable or the hole were missing. The raster has 192 * 108 = 20736 pixels in
        // all.
        EXPECT_GT(inside, 50);
        EXPECT_GT(outside, 5000);
    }
}

TEST(GuideMask, CircleIsMeasuredInScreenFractions) {
    GuideMaskEffect e;
    e.set_shader_parameter("hole_pos", Vec2(0.5f, 0.5f));
    e.set_shader_parameter("hole_size", Vec2(0.1f, 0.9f));  // only x matters for a circle
    e.set_shader_parameter("is_circle", 1.0f);
    // 0.1 of 1920 across, 0.1 of 1080 down.
    EXPECT_TRUE(e.point_in_hole({960 + 190, 540}, SCREEN));
    // The pairs straddle the edge by two units: the hole reaches 192 across, so 190 is inside and
    // 194 outside, and 108 down, so 106 is inside and 110 outside. The height of 0.9 would have
    // let 110 pass.
    EXPECT_FALSE(e.point_in_hole({960 + 194, 540}, SCREEN));
    EXPECT_TRUE(e.point_in_hole({960, 540 + 106}, SCREEN));
    EXPECT_FALSE(e.point_in_hole({960, 540 + 110}, SCREEN));
    // Without any hole parameters the whole mask is solid.
    GuideMaskEffect solid;
    Frame f(SCREEN, std::make_shared<GuideMaskEffect>(solid));
    Raster r(f.build());
    // The mask colour is unset here, so two dims are accepted: solid black, or 102, which is the
    // 40% of white left under black at 0.6 alpha. Pure white would mean that a hole was drawn.
    EXPECT_TRUE(r.is(96, 54, 0, 0, 0) || r.is(96, 54, 102, 102, 102));  // default dim over white
    EXPECT_FALSE(r.is(96, 54, 255, 255, 255));
}

// --- transition pattern -------------------------------------------------------------------

TEST(TransitionPattern, FactorZeroDrawsNothingAndOneCoversTheRect) {
    auto effect = std::make_shared<TransitionPatternEffect>();
    effect->set_shader_parameter("base_color", Color(0, 0, 1, 1));
    effect->set_shader_parameter("shape_rotation", 30.0f);
    // The box is red and the pattern blue, so red in the raster would betray the control's own
    // drawing.
    Frame f(SCREEN, effect, Color(1, 0, 0, 1));

    effect->set_shader_parameter("factor", 0.0f);
    EXPECT_TRUE(f.build().vertices().empty());  // and the item's own draw is replaced

    effect->set_shader_parameter("factor", 1.0f);
    Raster r(f.build());
    // Checks every third pixel both ways, 64 * 36 = 2304 points. The rotation of 30 degrees set
    // above makes this also a test that turned cells leave no gaps, above all in the corners.
    for (int y = 0; y < Raster::H; y += 3)
        for (int x = 0; x < Raster::W; x += 3) ASSERT_TRUE(r.is(x, y, 0, 0, 255)) << x << "," << y;
}

TEST(TransitionPattern, WipeTravelsAlongTheGradient) {
    struct Case {
        const char* what;
        bool reversed;  // a code-made right-to-left gradient instead of the built-in one
        const char* shape;
    };
    const Case cases[] = {{"built-in gradient, diamonds", false, "diamond"},
                          {"built-in gradient, circles", false, "circle"},
                          {"gradient picture, right to left", true, "diamond"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto effect = std::make_shared<TransitionPatternEffect>();
        effect->set_shader_parameter("builtin_shape", std::string(c.shape));
        effect->set_shader_parameter("shape_tiling", 16.0f);
        if (c.reversed) {
            // The picture runs from 255 at the left to 3 at the right (255 - 63 * 4). Low gradient
            // values are passed first, so the front starts from the dark right side.
            TextureRef g = Texture::create_blank(64, 4);
            auto* px = static_cast<uint8_t*>(g->surface()->pixels);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 64; ++x) {
                    uint8_t* p = px + y * g->surface()->pitch + x * 4;
                    p[0] = p[1] = p[2] = static_cast<uint8_t>(255 - x * 4);
                    p[3] = 255;
                }
            effect->set_gradient_texture(g);
        }
        effect->set_shader_parameter("factor", 0.5f);
        // The box and the clear colour are white and the pattern keeps its default black, so a
        // black pixel is a covered one.
        Frame f(SCREEN, effect);
        Raster r(f.build());
        // Counts black pixels in the outer 30 columns on both sides, which are 300 design pixels
        // each.
        int left = 0, right = 0, rows = 0;
        for (int y = 0; y < Raster::H; ++y, ++rows) {
            for (int x = 0; x < 30; ++x) left += r.is(x, y, 0, 0, 0);
            for (int x = Raster::W - 30; x < Raster::W; ++x) right += r.is(x, y, 0, 0, 0);
        }
        // With 108 rows this is 3240 pixels. The reversed case swaps the roles of the two sides,
        // so the same two checks serve both directions.
        const int full = 30 * rows;
        const int leading = c.reversed ? right : left, trailing = c.reversed ? left : right;
        EXPECT_EQ(leading, full);  // passed by the front: solid
        EXPECT_EQ(trailing, 0);    // not reached yet: clear
        // Part-grown shapes in the middle leave some of the screen clear and some covered.
        int middle = 0;
        for (int y = 0; y < Raster::H; ++y)
            for (int x = 80; x < 112; ++x) middle += r.is(x, y, 0, 0, 0);
        // The middle band is 32 columns wide, 3456 pixels. Neither none nor all of them may be
        // black, which shows that the front is made of growing shapes and not a hard line or a
        // blank.
        EXPECT_GT(middle, 0);
        EXPECT_LT(middle, 32 * Raster::H);
    }
}

TEST(TransitionPattern, ShapePictureIsSampledAndAMissingOneLogsOnce) {
    // A shape picture that is bright only in its left half: growing cells cover that half first.
    TextureRef shape = Texture::create_blank(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p =
                static_cast<uint8_t*>(shape->surface()->pixels) + y * shape->surface()->pitch + x * 4;
            // Columns 0 to 3 are white and 4 to 7 black.
            p[0] = p[1] = p[2] = x < 4 ? 255 : 0;
            p[3] = 255;
        }
    auto effect = std::make_shared<TransitionPatternEffect>();
    effect->set_shape_texture(shape);
    effect->set_shader_parameter("shape_tiling", 4.0f);  // cells of 480 design pixels, 48 output pixels
    // A width of 1 spreads the growth of the shapes so widely that the cell examined below is
    // caught half grown.
    effect->set_shader_parameter("width", 1.0f);
    // Cell 1 of 4 (gradient 0.375): progress (0.5*2 - 0.375)/1 = 0.625 > 0 but < 1.
    effect->set_shader_parameter("factor", 0.5f);
    Frame f(SCREEN, effect);
    Raster r(f.build());
    // Cell 1 starts at output column 48 and is 48 wide. Offset 10 falls on texel 10 * 8 / 48 = 1,
    // which is bright, and offset 38 on texel 6, which is dark. The gradient of 0.375 is the
    // cell's middle, 1.5 / 4.
    EXPECT_TRUE(r.is(48 + 10, 20, 0, 0, 0));        // bright half of the shape: covered
    EXPECT_TRUE(r.is(48 + 38, 20, 255, 255, 255));  // dark half: not yet

    LogCapture log;
    // Naming a picture replaces the one handed over as a texture. Two builds follow so that a
    // warning repeated on each frame would be counted twice.
    effect->set_shader_parameter("shape_texture", std::string("Textures/none/missing_shape.png"));
    f.build();
    f.build();
    EXPECT_EQ(log.count("missing_shape.png"), 1);
    EXPECT_FALSE(f.list.vertices().empty());  // falls back to the built-in shape
}

// --- sweep shine --------------------------------------------------------------------------

TEST(SweepShine, BandCrossesTheRectAndStaysInsideIt) {
    const Rect2 photo{600, 300, 400, 300};
    auto effect = std::make_shared<SweepShineEffect>();
    effect->set_shader_parameter("color", Color(1, 1, 0, 1));
    // The photo is blue and the band yellow, so the band raises red and green and lowers blue
    // where it covers.
    Frame f(photo, effect, Color(0, 0, 1, 1));

    for (float rest : {-0.5f, 1.5f}) {
        effect->set_shader_parameter("progress", rest);
        // The four vertices are the box's own quad: unlike the transition, this effect adds to the
        // control's drawing. The same count on the second pass also shows that a build replaces
        // the list's earlier contents.
        EXPECT_EQ(f.build().vertices().size(), 4u) << "only the photo itself at " << rest;
    }
    // Its centre goes from the top-left corner at 0 to the bottom-right at 1.
    float last = -1e9f;
    for (float p : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        SCOPED_TRACE(p);
        effect->set_shader_parameter("progress", p);
        const DrawList& list = f.build();
        ASSERT_GT(list.vertices().size(), 4u);
        Vec2 brightest;
        float best = -1;
        // Starts at 4 to skip the photo's own quad, whose full alpha would otherwise win. Where
        // several vertices share the highest alpha the first is kept.
        for (size_t i = 4; i < list.vertices().size(); ++i) {
            const Vertex& v = list.vertices()[i];
            EXPECT_GE(v.position.x, photo.position.x - 1e-3f);
            EXPECT_LE(v.position.x, photo.end().x + 1e-3f);
            EXPECT_GE(v.position.y, photo.position.y - 1e-3f);
            EXPECT_LE(v.position.y, photo.end().y + 1e-3f);
            if (v.color.a > best) best = v.color.a, brightest = v.position;
        }
        // Projects the brightest vertex onto a direction 30 degrees from the x axis. The photo's
        // top-left gives about 670 and its bottom-right about 1166, so a band that moves forward
        // gives growing values.
        const float along = brightest.dot(Vec2(std::cos(PI / 6), std::sin(PI / 6)));
        EXPECT_GT(along, last);
        last = along;
    }
    effect->set_shader_parameter("progress", 0.5f);
    Raster r(f.build());
    // Pixel (80, 45) covers design units 800 to 810 by 450 to 460, right beside the photo's centre
    // at (800, 450). Limits are used instead of exact values because the band need not be fully
    // opaque there.
    const uint8_t* mid = r.at(80, 45);  // centre of the photo: the band's bright middle
    EXPECT_GT(mid[0], 200);
    EXPECT_GT(mid[1], 200);
    EXPECT_LT(mid[2], 60);
    EXPECT_TRUE(r.is(61, 31, 0, 0, 255));      // its corner: untouched
    EXPECT_TRUE(r.is(55, 45, 255, 255, 255));  // outside the photo: nothing drawn
}

}  // namespace
}  // namespace eng

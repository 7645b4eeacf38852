// The puzzle popups as a player meets them: the shipped layouts of cases 6 to 10 on screen,
// pressed through the real input path. The frame's contract for every kind, the reward paths,
// layouts that lack a named element, the jigsaw drag in a scaled panel and the chest's shake.
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/scene_tree.h"
#include "engine/texture_rect.h"
#include "engine/ui_test_util.h"
#include "puzzles/combination_lock_puzzle.h"
#include "puzzles/miti_popup_base.h"
#include "puzzles/photo_jigsaw_puzzle.h"
#include "puzzles/sliding_tile_puzzle.h"
#include "services/ads_manager.h"
#include "services/services.h"
#include "services/sound_manager.h"
#include "support/headless_app.h"

namespace {

using State = MitiPopupBase::State;

// A case's puzzle popup alone on an empty screen, as the game screen builds it.
class PuzzleApp : public test_support::HeadlessApp {
public:
    // Tests that leave the platform at "Linux" get the reward as soon as its button is pressed;
    // passing "Android" sends the same press to the advertisement service instead.
    explicit PuzzleApp(int level_index, const std::string& platform = "Linux")
        : HeadlessApp(options(platform)) {
        frames(1);
        // The case is chosen before any popup is built, so a puzzle set up from its case's data,
        // such as the lock of case 9 with its target 7, 3, 5, finds the right one.
        level().set_current_level_index(level_index);
        scene_ = &show_empty_control_scene("PuzzleScene");
        frames(1);
    }
    static Options options(const std::string& platform) {
        Options o = test_support::headless_options("puzzle");
        o.platform = platform;
        o.seed = 12;  // the same boards on every run
        return o;
    }

    // Builds Scenes/miti/miti_<n>, lets `edit` change it before it enters the tree, and adds it.
    MitiPopupBase* build(int n, const std::function<void(eng::Node&)>& edit = {}) {
        std::unique_ptr<eng::Node> made = eng::instantiate_layout("Scenes/miti/miti_" + std::to_string(n));
        // A plain pointer to the node that `made` owns. It stays good after the move below,
        // because moving a unique_ptr hands over the same object.
        auto* popup = dynamic_cast<MitiPopupBase*>(made.get());
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        // Changes have to come before add_child: a popup that looks up its elements on entering
        // the tree must already find the altered layout.
        if (edit) edit(*made);
        scene_->add_child(std::move(made));
        frames(1);
        return popup;
    }
    // Builds the popup and waits until it can be played; the callers expect State::SHOWN right
    // after. Null when build() failed, so callers assert on the result first.
    MitiPopupBase* open(int n, const std::function<void(eng::Node&)>& edit = {}) {
        MitiPopupBase* popup = build(n, edit);
        if (!popup) return nullptr;
        popup->show_node();
        wait(0.4);
        return popup;
    }
    // Presses the screen position of the control's centre, not the control itself, so whatever
    // lies on top there takes the press. A failed ASSERT leaves only this helper, and the calling
    // test runs on.
    void click(const eng::Control* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->is_visible_in_tree()) << c->name();
        eng::test::click(tree(), c->global_center());
        frames(1);
    }
    // A running total since the app started. Tests take it before an action and compare the
    // difference afterwards.
    int presses() const { return app_sound().get_sfx_play_count("UIPress"); }
    const SoundManager& app_sound() const { return *const_cast<PuzzleApp*>(this)->services().sound; }

private:
    // Not owned: the tree holds the scene, and build() hangs each popup below it.
    eng::Control* scene_ = nullptr;
};

// Counts lines, not occurrences, and only those at WARN level; the same text logged at another
// level does not count.
int warnings(const eng::LogCapture& log, std::string_view fragment) {
    int n = 0;
    for (const auto& line : log.lines())
        if (line.level == eng::LogLevel::WARN && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// Null reads as not visible, so EXPECT_FALSE(visible(p)) also passes for an element that does not
// exist, while EXPECT_TRUE fails on it.
bool visible(const eng::Control* c) {
    return c && c->is_visible_in_tree();
}

// Removes the node at a path below the root (the layout's own names).
void remove_at(eng::Node& root, const std::string& name) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is used.
    // "Pingtu3/Button" gives "Button", which at this point may be found under any holder.
    eng::Node* node = eng::find_by_name(root, name.substr(name.rfind('/') + 1));
    // With a slash the search is repeated inside the holder named before it, so "Pingtu3/Button"
    // ends at the button of Pingtu3 and not at the first Button in the layout.
    if (name.find('/') != std::string::npos)
        if (eng::Node* holder = eng::find_by_name(root, name.substr(0, name.find('/'))))
            node = eng::find_by_name(*holder, name.substr(name.rfind('/') + 1));
    ASSERT_NE(node, nullptr) << name;
    ASSERT_NE(node->parent(), nullptr);
    node->parent()->remove_child(node);
}

// One puzzle under test. `level` serves both as the case index and as the number of the miti
// layout; `type` is the expected type_name().
struct Kind {
    int level;
    const char* type;
    // GoogleTest finds this by argument lookup and prints the type name for a failing parameter
    // instead of its raw bytes.
    friend void PrintTo(const Kind& k, std::ostream* os) { *os << k.type; }
};

// Holds no app of its own, because each test picks the platform when it constructs one.
class EveryPuzzle : public ::testing::TestWithParam<Kind> {};

}  // namespace

// Follows one popup through its states: SHOWN, SOLVED by the reward, FINISHED by the complete
// button, and SHOWN again. The close and complete buttons swap places on solving, and so do the
// hint and the solved tip.
TEST_P(EveryPuzzle, ShowsAFreshBoardAndTheRewardSolvesItOnceOffAndroid) {
    const Kind& kind = GetParam();
    PuzzleApp app(kind.level);
    MitiPopupBase* popup = app.open(kind.level);
    ASSERT_NE(popup, nullptr);
    EXPECT_STREQ(popup->type_name(), kind.type);
    EXPECT_EQ(popup->state(), State::SHOWN);
    EXPECT_TRUE(visible(popup->close_button));
    EXPECT_FALSE(visible(popup->complete_button));
    EXPECT_TRUE(visible(popup->ad_button));

    // Opened after the popup is shown, so the counts below cover only what the reward press and
    // later steps log.
    eng::LogCapture log;
    int finished = 0;
    popup->miti_finished.connect(popup->lifetime(), [&] { ++finished; });
    app.click(popup->ad_button);
    EXPECT_TRUE(log.contains("广告按钮点击"));
    EXPECT_FALSE(visible(popup->ad_button));
    app.wait(0.6);  // the jigsaw glides in first
    EXPECT_EQ(log.count("谜题内容完成"), 1);
    EXPECT_EQ(popup->state(), State::SOLVED);
    EXPECT_TRUE(visible(popup->complete_button));
    EXPECT_FALSE(visible(popup->close_button));
    // Solved at a glance: the how-to line gives way to the solved one.
    EXPECT_TRUE(visible(popup->solved_tip));
    EXPECT_FALSE(visible(popup->hint_label));
    // A second reward (one granted late) changes nothing.
    popup->quick_complete();
    // As long as the first wait, so that a second completion, even one delayed by a glide, would
    // have been logged before the count is checked again.
    app.wait(0.6);
    EXPECT_EQ(log.count("谜题内容完成"), 1);

    app.click(popup->complete_button);
    EXPECT_TRUE(log.contains("谜题完成按钮点击"));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(popup->state(), State::FINISHED);
    // The next showing starts over.
    popup->show_node();
    app.wait(0.4);
    EXPECT_EQ(popup->state(), State::SHOWN);
    EXPECT_FALSE(visible(popup->complete_button));
    EXPECT_TRUE(visible(popup->close_button));
    EXPECT_FALSE(visible(popup->solved_tip));
    EXPECT_TRUE(visible(popup->hint_label));
}

// The counterpart of the test above: the same press on Android may only send a request, and the
// board stays unsolved until a reward arrives.
TEST_P(EveryPuzzle, OnAndroidTheRewardButtonAsksForAnAdvertisementAndSolvesNothing) {
    const Kind& kind = GetParam();
    PuzzleApp app(kind.level, "Android");
    // Stands in for the advertisement service. It notes the context of each request and never
    // grants a reward, so a solved board here could only come from the press itself.
    struct RecordingAds : AdsManager {
        std::vector<std::string> requests;
        void show_ads(const std::string& context) override { requests.push_back(context); }
    };
    auto* ads = app.tree().root()->make_child<RecordingAds>();
    AdsManager* real = app.services().ads;
    // Swapped before the popup opens, so it makes no difference whether the popup looks the
    // service up on opening or on the press. The real one is put back at the end.
    app.services().ads = ads;
    MitiPopupBase* popup = app.open(kind.level);
    ASSERT_NE(popup, nullptr);
    const int before = app.presses();
    app.click(popup->ad_button);
    // Comparing the whole list checks the context string and also that there was exactly one
    // request.
    EXPECT_EQ(ads->requests, std::vector<std::string>{"谜题快速完成"});
    EXPECT_EQ(app.presses(), before + 1);
    app.wait(0.6);
    EXPECT_EQ(popup->state(), State::SHOWN);
    EXPECT_FALSE(visible(popup->complete_button));
    app.services().ads = real;
}

TEST_P(EveryPuzzle, ClosingUnsolvedRaisesTheEventOnceAndAnotherShowingDealsAgain) {
    const Kind& kind = GetParam();
    PuzzleApp app(kind.level);
    MitiPopupBase* popup = app.open(kind.level);
    ASSERT_NE(popup, nullptr);
    int closed = 0;
    // The listener hides the popup from inside the signal, so the second press below falls into
    // the hide animation.
    popup->close_button_pressed.connect(popup->lifetime(), [&] {
        ++closed;
        popup->hide_node();
    });
    eng::LogCapture log;
    app.click(popup->close_button);
    EXPECT_TRUE(log.contains("关闭按钮点击"));
    EXPECT_EQ(closed, 1);
    // A second press during the hide animation does not close twice.
    if (visible(popup->close_button)) app.click(popup->close_button);
    // Holds whether the button was already gone, and the press skipped, or still there and pressed
    // again. click() asserts visibility, hence the condition before it.
    EXPECT_EQ(closed, 1);
    app.wait(0.4);
    EXPECT_FALSE(popup->is_visible());
    popup->show_node();
    app.wait(0.4);
    EXPECT_EQ(popup->state(), State::SHOWN);
}

// Three tests for each of five puzzles, 15 runs in all.
INSTANTIATE_TEST_SUITE_P(Cases, EveryPuzzle,
                         ::testing::Values(Kind{6, "SlidingTilePuzzle"}, Kind{7, "PatternOrderPuzzle"},
                                           Kind{8, "RuneFlipPuzzle"}, Kind{9, "CombinationLockPuzzle"},
                                           Kind{10, "PhotoJigsawPuzzle"}));

namespace {

// One damaged layout. `removed` is a bare name or "holder/name", as remove_at() takes it;
// `warning` is a fragment of the expected log line.
struct Broken {
    int level;
    const char* removed;  // the element the layout lacks
    const char* warning;
    friend void PrintTo(const Broken& b, std::ostream* os) { *os << b.level << " without " << b.removed; }
};

class BrokenLayout : public ::testing::TestWithParam<Broken> {};

}  // namespace

TEST_P(BrokenLayout, LeavesThePieceInertWithOneWarningAndThePopupStillCloses) {
    const Broken& b = GetParam();
    PuzzleApp app(b.level);
    // Opened before the popup is built, since the warning may come while the layout enters the
    // tree.
    eng::LogCapture log;
    MitiPopupBase* popup = app.open(b.level, [&](eng::Node& root) { remove_at(root, b.removed); });
    ASSERT_NE(popup, nullptr);
    // Exactly one: a piece looked up repeatedly must not warn each time. It is checked before the
    // second showing, whose log lines are therefore not counted.
    EXPECT_EQ(warnings(log, b.warning), 1) << b.warning;
    // Every other piece is still played; the reward still solves what there is.
    popup->quick_complete();
    app.wait(0.6);
    EXPECT_EQ(popup->state(), State::SOLVED);
    // Solving hides the close button, so the popup has to be shown afresh before closing can be
    // tried.
    popup->show_node();
    app.wait(0.4);
    int closed = 0;
    popup->close_button_pressed.connect(popup->lifetime(), [&] { ++closed; });
    app.click(popup->close_button);
    EXPECT_EQ(closed, 1);
}

// Pingtu3 keeps its node and loses only the button inside it, while the other rows remove a whole
// element. A missing jigsaw fragment is reported for the set as a whole, hence its different text.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BrokenLayout,
    ::testing::Values(Broken{6, "Pingtu3/Button", "Pingtu3 缺少 Button"},
                      Broken{6, "MitiContent", "缺少元素 MitiContent"},
                      Broken{7, "Yuanpan2", "缺少元素 Yuanpan2"}, Broken{7, "Btn4", "缺少元素 Btn4"},
                      Broken{8, "Fuwen4", "缺少元素 Fuwen4"}, Broken{9, "Mima_2", "缺少元素 Mima_2"},
                      Broken{9, "Baoxiang", "缺少元素 Baoxiang"}, Broken{10, "Suipian3", "照片碎片不全"},
                      Broken{10, "Zhaopian", "缺少元素 Zhaopian"}));

TEST(SlidingTilePuzzle, APressBesideTheEmptyPlaceSwapsWithOneSoundAndAFarOneDoesNothing) {
    PuzzleApp app(6);
    auto* popup = dynamic_cast<SlidingTilePuzzle*>(app.open(6));
    ASSERT_NE(popup, nullptr);
    // A reference, so it follows each move, whereas `empty` below keeps the place from before the
    // presses.
    const SlidingTileBoard& board = popup->board();
    const int empty = board.empty_place();
    // The loop keeps the last match of each sort. With the empty place at 8, `near` is the tile at
    // 7 and `far` the one at 6. Both always exist, since a place has two to four neighbours among
    // the eight others.
    int far = -1, near = -1;
    for (int p = 0; p < 9; ++p) {
        if (p == empty) continue;
        (SlidingTileBoard::adjacent(p, empty) ? near : far) = board.tile_at(p);
    }
    ASSERT_NE(far, -1);
    const int before = app.presses();
    app.click(popup->tile(far));
    EXPECT_EQ(app.presses(), before);
    EXPECT_EQ(board.empty_place(), empty);
    app.click(popup->tile(near));
    EXPECT_EQ(app.presses(), before + 1);
    EXPECT_EQ(board.tile_at(empty), near);
    // The grid shows the board: a tile's place is its position among the grid's children.
    for (int p = 0; p < 9; ++p) EXPECT_EQ(popup->tile(board.tile_at(p))->index_in_parent(), p);
}

TEST(CombinationLockPuzzle, EveryPressShakesTheChestFromRestAndTheTargetComesFromTheCase) {
    PuzzleApp app(9);
    auto* popup = dynamic_cast<CombinationLockPuzzle*>(app.open(9));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->board().target(), (CombinationLockBoard::Digits{7, 3, 5}));
    // The lookup goes through Mima_1 first, so the Button found belongs to the first digit and the
    // press turns it from 1 to 2.
    auto* up = dynamic_cast<eng::Button*>(eng::find_by_name(*eng::find_by_name(*popup, "Mima_1"), "Button"));
    ASSERT_NE(up, nullptr);
    app.click(up);
    // click() runs only one frame, so this reads the chest in mid-shake; 0.2 seconds later it must
    // be back at exactly zero.
    EXPECT_NE(popup->chest()->rotation(), 0.0f);
    app.wait(0.2);
    EXPECT_EQ(popup->chest()->rotation(), 0.0f);
    EXPECT_EQ(popup->board().digit(0), 2);
    auto* digit = dynamic_cast<eng::Label*>(eng::find_by_name(*eng::find_by_name(*popup, "Mima_1"), "Digit"));
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->text(), "2");
    // Reopening before solving puts every digit back to 1.
    popup->show_node();
    app.wait(0.4);
    EXPECT_EQ(digit->text(), "1");
    // Solved, the chest stands open; the next showing closes it again.
    auto* chest = dynamic_cast<eng::TextureRect*>(popup->chest());
    ASSERT_NE(chest, nullptr);
    popup->quick_complete();
    // Checked without running a frame: the picture and the digits change within quick_complete(),
    // and the closed chest returns within show_node() in the same way.
    EXPECT_EQ(chest->texture_path(), "Textures/miti/chest/baoxiang_open.png");
    EXPECT_EQ(digit->text(), "7");
    popup->show_node();
    EXPECT_EQ(chest->texture_path(), "Textures/miti/chest/baoxiang.png");
}

TEST(PhotoJigsawPuzzle, ADraggedFragmentStaysUnderThePointerInAScaledPanel) {
    PuzzleApp app(10);
    auto* popup = dynamic_cast<PhotoJigsawPuzzle*>(app.open(10));
    ASSERT_NE(popup, nullptr);
    // As a window scaled from the design size scales everything: the panel at half size.
    auto* panel = eng::find_by_name_as<eng::Control>(*popup, "PanelBg");
    // At half scale a pointer move of 120 pixels is 240 panel units. A drag that took screen
    // pixels for panel units would carry the fragment only 60 pixels.
    panel->set_scale({0.5f, 0.5f});
    app.frames(1);
    // The topmost fragment, pressed at its centre and moved by (120, 40) design pixels.
    eng::Control* top = nullptr;
    // Later siblings are drawn above earlier ones, so the fragment with the highest index is the
    // one a press at its centre reaches.
    for (int i = 0; i < 9; ++i)
        if (!top || popup->fragment(i)->index_in_parent() > top->index_in_parent()) top = popup->fragment(i);
    const eng::Vec2 start = top->global_center();
    const int before = app.presses();
    eng::test::press(app.tree(), start);
    app.frames(1);
    EXPECT_EQ(app.presses(), before + 1);
    for (int step = 1; step <= 4; ++step) {
        eng::test::move(app.tree(), start + eng::Vec2(30.0f * static_cast<float>(step),
                                                      10.0f * static_cast<float>(step)));
        app.frames(1);
    }
    // Measured before the release, because the drop may snap the fragment to a neighbour and shift
    // it.
    const eng::Vec2 moved = top->global_center() - start;
    EXPECT_NEAR(moved.x, 120.0f, 0.5f);
    EXPECT_NEAR(moved.y, 40.0f, 0.5f);
    eng::test::release(app.tree(), start + eng::Vec2(120, 40));
    app.frames(1);
    EXPECT_FALSE(popup->board().dragging());
}

TEST(PhotoJigsawPuzzle, APressedFragmentIsDrawnAboveTheOthersAndTheRevealComesAfterTheGlide) {
    PuzzleApp app(10);
    auto* popup = dynamic_cast<PhotoJigsawPuzzle*>(app.open(10));
    ASSERT_NE(popup, nullptr);
    // Whichever fragment lies on top at fragment 0's centre takes the press there.
    const eng::Vec2 at = popup->fragment(0)->global_center();
    // Asks the tree which control takes a press at that point, as fragments may overlap after the
    // shuffle; it need not be fragment 0.
    eng::Control* hit = app.tree().control_at(at);
    ASSERT_NE(hit, nullptr);
    eng::test::press(app.tree(), at);
    app.frames(1);
    eng::test::release(app.tree(), at);
    app.frames(1);
    int last_fragment = -1;
    for (int i = 0; i < 9; ++i)
        last_fragment = std::max(last_fragment, popup->fragment(i)->index_in_parent());
    // Only the fragments are compared, so other children of the same parent do not matter. The
    // order is read after the release: a raised fragment stays on top.
    EXPECT_EQ(hit->index_in_parent(), last_fragment);

    eng::LogCapture log;
    popup->quick_complete();
    app.wait(0.3);  // mid-glide: not revealed, no finished button
    EXPECT_FALSE(popup->photo()->is_visible());
    EXPECT_FALSE(log.contains("谜题内容完成"));
    EXPECT_FALSE(visible(popup->complete_button));
    app.wait(0.3);
    EXPECT_TRUE(popup->photo()->is_visible());
    EXPECT_FALSE(popup->fragment(4)->is_visible());
    EXPECT_TRUE(log.contains("谜题内容完成"));
    // Exact equality, not nearness: the glide has to end on the correct positions themselves.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(popup->fragment(i)->position(), popup->board().correct_position(i));
    // The photo covers the frame exactly where the fragments lay, at its picture's own size.
    EXPECT_EQ(popup->photo()->global_rect().position, popup->fragment(0)->global_rect().position);
    // 480 x 360 is three by three cells of 160 x 120, the cell size the board tests use.
    EXPECT_EQ(popup->photo()->size(), eng::Vec2(480, 360));
}

// The card row and its cards in a headless app: dealing order and logs, the centre selection and
// its ties, glides (clamped, replaced), header clicks, the wobble and inset parameters of each
// card's own face effect, and the faces' contents.
#include <gtest/gtest.h>

#include <cmath>

#include "board/card.h"
#include "board/card_node.h"
#include "board/grid_node.h"
#include "board_test_support.h"
#include "engine/effect.h"
#include "engine/label.h"
#include "engine/texture_rect.h"

namespace {

using board_test::BoardApp;

// Level indices handed to BoardApp. Index 1 is a case with three categories and index 7 one with
// four; the first test asserts this against the size of the case's juese_list.
constexpr int CASE_3 = 1;
constexpr int CASE_4 = 7;

// Fixture that puts a row into the app at a fixed place and size but leaves dealing to the test,
// so a test can connect listeners or swap the level data first. The row pointer is borrowed: the
// struct does not delete it.
struct Row {
    explicit Row(int level_index) : app(level_index) {
        row = app.add<CardNode>("Scenes/ui/card_node");
        row->set_position({40, 200});
        row->set_size({920, 480});
        // One frame lays the row out before a deal. The spacers are made half as wide as the
        // scroll container, so its width has to be known by then.
        app.frames(1);
    }
    void deal() { row->init_paidui(app.level().get_current_level_data()); }
    // Half a second is the time the tests allow for the selection, the centring and the inset
    // animations to reach their end values.
    void deal_and_settle() {
        deal();
        app.wait(0.5);
    }
    // Searches the row's current list, so after another deal the card has to be looked up again. A
    // pair that was not dealt gives nullptr, and most callers use the result unchecked, so they
    // ask for cards the case has.
    Card* card(CardType type, int id) const {
        for (Card* c : row->card_node_list)
            if (c->current_card_type == type && c->card_id == id) return c;
        return nullptr;
    }
    // Middle of the visible part in the row's content coordinates, the same ones card_center_x
    // uses. A view 920 wide scrolled to 100 gives 100 + 460 = 560.
    float view_middle() const {
        return static_cast<float>(row->scroll_container()->scroll_horizontal()) +
               row->scroll_container()->size().x * 0.5f;
    }
    BoardApp app;
    CardNode* row = nullptr;
};

// Reads the value back from the effect instead of the card's own fields, which proves that it was
// really handed on. The fallback -999 lies far from every value expected here, so a missing
// parameter cannot pass for a zero.
float param(const Card& card, const char* name) {
    return eng::to_float(card.card_texture->effect()->get_shader_parameter(name), -999.0f);
}

TEST(CardNode, DealsEveryCategoryInOrderBetweenTwoSpacers) {
    for (const auto& [level_index, categories] : {std::pair{CASE_3, 3}, std::pair{CASE_4, 4}}) {
        Row r(level_index);
        eng::LogCapture log;
        // Set by the listener and read right after deal() with no frame between, so the event has
        // to be raised inside init_paidui itself.
        bool finished_before_return = false;
        // Declared after the flag and therefore destroyed before it, because the connected lambda
        // holds the flag by reference.
        eng::Lifetime life;
        r.row->cards_sent_finished.connect(life, [&] { finished_before_return = true; });
        r.deal();
        EXPECT_TRUE(finished_before_return);
        const int n = static_cast<int>(r.app.level().get_current_level_data().juese_list.size());
        ASSERT_EQ(n, categories);  // these cases have as many cards per category as categories
        EXPECT_EQ(r.row->single_card_num, n);
        ASSERT_EQ(r.row->card_node_list.size(), static_cast<size_t>(n * categories));
        const CardType order[] = {CardType::JUESE, CardType::DIDIAN, CardType::WUQI, CardType::DONGJI};
        // Cards lie category by category, with numbers from 1 inside each. With n = 4, k = 6 gives
        // order[6 / 4] = DIDIAN and number 6 % 4 + 1 = 3.
        for (int k = 0; k < n * categories; ++k) {
            EXPECT_EQ(r.row->card_node_list[static_cast<size_t>(k)]->current_card_type, order[k / n]) << k;
            EXPECT_EQ(r.row->card_node_list[static_cast<size_t>(k)]->card_id, k % n + 1) << k;
        }
        // The row holds the same cards, with a half-view spacer at each end.
        eng::BoxContainer* box = r.row->card_row();
        // Three categories give 9 cards and 11 children, so the spacers are children 0 and 10.
        ASSERT_EQ(box->child_count(), n * categories + 2);
        for (int end : {0, n * categories + 1}) {
            auto* spacer = dynamic_cast<eng::Control*>(box->child(end));
            EXPECT_EQ(dynamic_cast<Card*>(spacer), nullptr);
            // Half a view is the room an end card needs: at scroll offset 0 the middle of the view
            // falls on the inner edge of the first spacer, so the first card's centre can still be
            // scrolled there.
            EXPECT_FLOAT_EQ(spacer->minimum_size().x, r.row->scroll_container()->size().x * 0.5f);
        }
        // The first spacer takes child 0, which shifts every card's child index one above its
        // index in card_node_list.
        for (int k = 0; k < n * categories; ++k)
            EXPECT_EQ(box->child(k + 1), r.row->card_node_list[static_cast<size_t>(k)]);
        for (const char* line : {"创建角色卡片1", "创建地点卡片2", "创建武器卡片3"})
            EXPECT_EQ(log.count(line), 1) << line;
        // The fourth category is dealt in the four-category case alone; with three categories its
        // log line must not appear.
        EXPECT_EQ(log.count("创建动机卡片1"), categories == 4 ? 1 : 0);
        // Every card starts still and shrinking; nothing is selected until the next frame.
        EXPECT_EQ(r.row->selected_card_node, nullptr);
        for (Card* c : r.row->card_node_list) {
            EXPECT_FALSE(c->is_wobbling());
            EXPECT_TRUE(c->is_inset_animating());
        }
    }
}

TEST(CardNode, AfterTheDealTheFirstCharacterIsCentredSelectedAndWobbling) {
    Row r(CASE_4);
    r.deal_and_settle();
    // Scroll far right, then deal again: the row still comes back to the first character.
    r.row->scroll_container()->set_scroll_horizontal(r.row->scroll_container()->get_max_scroll());
    // Two frames let the selection follow the scroll. The next assertion makes sure it really left
    // the first character, otherwise the return after the second deal would prove nothing.
    r.app.frames(2);
    ASSERT_EQ(r.row->selected_card_node, r.card(CardType::DONGJI, 4));
    r.deal();
    // A new deal clears the selection before it returns, so nobody can read a card of the previous
    // deal through it.
    EXPECT_EQ(r.row->selected_card_node, nullptr);
    r.app.wait(0.5);
    Card* first = r.card(CardType::JUESE, 1);
    EXPECT_EQ(r.row->selected_card_node, first);
    // The scroll offset is a whole number of pixels while a card's centre may fall on a fraction,
    // hence the tolerance of one pixel.
    EXPECT_NEAR(r.row->card_center_x(*first), r.view_middle(), 1.0f);
    EXPECT_TRUE(first->is_wobbling());
    EXPECT_NEAR(first->inset(), 0.0f, 1e-4f);
    // Only the centred card grows back to inset 0 and wobbles; each other card rests at its own
    // card_inset, the end value of the shrink started by the deal.
    for (Card* c : r.row->card_node_list) {
        if (c == first) continue;
        EXPECT_FALSE(c->is_wobbling());
        EXPECT_NEAR(c->inset(), c->card_inset, 1e-4f);
    }
}

TEST(CardNode, OnEqualDistancesTheEarlierCardWins) {
    Row r(CASE_3);
    r.row->set_size({920, 480});  // an even view width: the middle falls on whole pixels
    r.deal_and_settle();
    Card* a = r.card(CardType::JUESE, 2);
    Card* b = r.card(CardType::JUESE, 3);
    // The midpoint between two neighbours is equally far from both. For centres 600 and 800 in a
    // view 920 wide it is 700, the scroll offset is 700 - 460 = 240, and each card is 100 away.
    const float between = (r.row->card_center_x(*a) + r.row->card_center_x(*b)) * 0.5f;
    // The offset is passed as an int, so a fractional midpoint would be cut off and one card would
    // end up nearer, leaving no tie to test.
    ASSERT_FLOAT_EQ(between, std::round(between));
    r.row->scroll_container()->set_scroll_horizontal(
        static_cast<int>(between - r.row->scroll_container()->size().x * 0.5f));
    ASSERT_FLOAT_EQ(std::abs(r.row->card_center_x(*a) - r.view_middle()),
                    std::abs(r.row->card_center_x(*b) - r.view_middle()));
    // No frame runs after the scroll, so the selection has to be updated by the scroll call
    // itself. Before it the first card was selected, so this result is not a leftover.
    EXPECT_EQ(r.row->selected_card_node, a);
}

TEST(CardNode, ScrollingWithinOneCardsReachDoesNotRestartItsWobble) {
    Row r(CASE_3);
    r.deal_and_settle();
    Card* first = r.row->selected_card_node;
    ASSERT_NE(first, nullptr);
    // The wobble began somewhere in the half second of settling, so it has now run for about 0.8
    // to 1.3 s of its 3.2 s loop. The angle is well past 1.0 and far from the end of the loop,
    // where it would start over.
    r.app.wait(0.8);
    const float theta = first->rotation_theta();
    ASSERT_GT(theta, 1.0f);
    auto* view = r.row->scroll_container();
    // 30 pixels move the row without bringing the next card nearer to the middle, so the scroll is
    // handled but the selected card stays the same.
    view->set_scroll_horizontal(view->scroll_horizontal() + 30);
    r.app.frames(1);
    EXPECT_EQ(r.row->selected_card_node, first);
    // A restart would put the angle back to 0; it must have grown instead.
    EXPECT_GT(first->rotation_theta(), theta);
}

TEST(CardNode, AHeaderClickGlidesToItsCardAndNoneLeavesTheRowAlone) {
    Row r(CASE_4);
    r.deal_and_settle();
    Card* motive = r.card(CardType::DONGJI, 2);
    r.row->scroll_container_to_position(CLUE_TYPE::DONGJI, 2);
    EXPECT_TRUE(r.row->is_gliding());
    // Long enough for a glide to finish, which the cleared is_gliding() confirms before the
    // position is measured.
    r.app.wait(0.3);
    EXPECT_FALSE(r.row->is_gliding());
    EXPECT_EQ(r.row->selected_card_node, motive);
    EXPECT_NEAR(r.row->card_center_x(*motive), r.view_middle(), 1.0f);
    const int offset = r.row->scroll_container()->scroll_horizontal();
    // Neither a NONE header nor a number that was not dealt may start a glide. The wait that
    // follows gives a wrong one time to move the offset.
    r.row->scroll_container_to_position(CLUE_TYPE::NONE, 2);
    r.row->scroll_container_to_position(CLUE_TYPE::DONGJI, 9);  // no such card
    r.app.wait(0.3);
    EXPECT_EQ(r.row->scroll_container()->scroll_horizontal(), offset);
}

TEST(CardNode, TheBoardsHeaderClickReachesTheRowThroughItsEvent) {
    Row r(CASE_4);
    GridNode* board = r.app.add<GridNode>("Scenes/ui/grid_node");
    board->set_position({1000, 100});
    board->init_grid_node();
    eng::Lifetime life;
    // The board and the row do not know each other: the host connects the event to the row, and
    // here the test plays the host.
    board->clue_selected.connect(life,
                                 [&r](CLUE_TYPE t, int id) { r.row->scroll_container_to_position(t, id); });
    r.deal_and_settle();
    // The top row of the 13-column board is a corner, four characters and then the motives, so
    // child 5 is M1 and child 6 is M2.
    r.app.click(*static_cast<eng::Control*>(board->clue_grid->child(6)));  // top header M2
    r.app.wait(0.3);
    EXPECT_EQ(r.row->selected_card_node, r.card(CardType::DONGJI, 2));
}

TEST(CardNode, ANewGlideReplacesTheRunningOneAndTheClampStopsAtEitherEnd) {
    Row r(CASE_4);
    r.deal_and_settle();
    r.row->scroll_container_to_position(CLUE_TYPE::DONGJI, 4);
    // Three frames leave the first glide under way, so the second call has to replace it. If both
    // kept running they would pull the offset to different places.
    r.app.frames(3);
    r.row->scroll_container_to_position(CLUE_TYPE::DIDIAN, 1);
    r.app.wait(0.3);
    Card* place = r.card(CardType::DIDIAN, 1);
    EXPECT_EQ(r.row->selected_card_node, place);
    EXPECT_NEAR(r.row->card_center_x(*place), r.view_middle(), 1.0f);
    // Without the spacers' room the end cards cannot reach the middle: the glide stops at the ends.
    for (eng::Node* end : {r.row->card_row()->child(0), r.row->card_row()->child(-1)})
        static_cast<eng::Control*>(end)->set_custom_minimum_size({0, 0});
    // Lays the row out again with zero-width spacers, because the glide's target is computed from
    // the cards' positions.
    r.app.frames(1);
    r.row->scroll_container_to_position(CLUE_TYPE::JUESE, 1);
    r.app.wait(0.3);
    // Centring the first card would now need a negative offset, so the glide ends at 0; for the
    // last card the limit is the maximum scroll.
    EXPECT_EQ(r.row->scroll_container()->scroll_horizontal(), 0);
    r.row->scroll_container_to_position(CLUE_TYPE::DONGJI, 4);
    r.app.wait(0.3);
    EXPECT_EQ(r.row->scroll_container()->scroll_horizontal(), r.row->scroll_container()->get_max_scroll());
}

TEST(CardNode, ADealAgainDuringTheOneFrameWaitSkipsTheOldFirstCard) {
    Row r(CASE_3);
    r.deal();
    // Called with no frame in between, while the first deal is still waiting its one frame to pick
    // its first card. That card has been replaced, so the pending step must not act on it.
    r.deal();
    r.app.wait(0.5);
    EXPECT_EQ(r.row->selected_card_node, r.card(CardType::JUESE, 1));
    // 3 x 3 cards of the second deal, not 18: the list is emptied before it is filled again.
    EXPECT_EQ(r.row->card_node_list.size(), 9u);
}

TEST(CardNode, CategoriesWithoutALayoutDealNothing) {
    Row r(CASE_3);
    // Replaces the loaded cases with a single one that claims five categories, a number the row
    // has no layout for. The index set next counts from 1.
    r.app.level().load_level_list_text(
        R"([{"id": 1, "differentCluesNum": 5, "jueseList": [{"jueseName": "甲"}]}])");
    r.app.level().set_current_level_index(1);
    int finished = 0;
    eng::Lifetime life;
    r.row->cards_sent_finished.connect(life, [&finished] { ++finished; });
    eng::LogCapture log;
    r.deal_and_settle();
    EXPECT_EQ(log.count("没有卡片可发"), 1);
    for (const eng::LogLine& line : log.lines()) EXPECT_NE(line.level, eng::LogLevel::WARN) << line.text;
    // The finished event is not raised for an empty deal, so a host cannot take it as a sign that
    // every deal call has ended.
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(r.row->card_node_list.empty());
    EXPECT_EQ(r.row->card_row()->child_count(), 0);
    // With no cards the lookup finds nothing, and the call just has to return.
    r.row->scroll_container_to_position(CLUE_TYPE::JUESE, 1);
}

TEST(CardNode, MissingRecordsGiveEmptyFacesInEveryCategory) {
    Row r(CASE_3);
    // Three characters, one place and no weapons. Each category still gets three cards, nine in
    // all, and those without a record keep an empty picture and name.
    r.app.level().load_level_list_text(R"([{"id": 2, "differentCluesNum": 3,
        "jueseList": [{"jueseName": "甲"}, {"jueseName": "乙"}, {"jueseName": "丙"}],
        "didianList": [{"didianName": "茶楼"}], "wuqiList": []}])");
    r.app.level().set_current_level_index(1);
    eng::LogCapture log;
    r.deal_and_settle();
    ASSERT_EQ(r.row->card_node_list.size(), 9u);
    Card* empty = r.card(CardType::DIDIAN, 2);
    auto* pic = eng::find_by_name_as<eng::TextureRect>(*empty, "DidianPic");
    EXPECT_EQ(pic->texture(), nullptr);
    EXPECT_EQ(eng::find_by_name_as<eng::Label>(*empty, "DidianName")->text(), "");
    EXPECT_EQ(eng::find_by_name_as<eng::Label>(*r.card(CardType::DIDIAN, 1), "DidianName")->text(), "茶楼");
    EXPECT_EQ(log.count("卡面留空"), 5);  // places 2, 3 and weapons 1 to 3
}

// --- the card on its own ---

struct OneCard {
    // A card without a row, so no selection starts or stops its animations. The default case has
    // four categories, which gives every card type a record.
    explicit OneCard(int level_index = CASE_4) : app(level_index) { card = app.add<Card>("Scenes/ui/card"); }
    BoardApp app;
    Card* card = nullptr;
};

TEST(Card, WobbleRunsTheTiltAroundACircleEveryLoop) {
    for (float scale : {1.0f, 1.5f}) {
        OneCard c;
        c.card->init_card(CardType::JUESE, c.app.level().get_current_level_data(), 1, scale);
        c.card->start_rotation_animation();
        // Read before any frame has run: starting the wobble writes the first tilt at once.
        EXPECT_FLOAT_EQ(param(*c.card, "x_rot"), 3.0f * scale);
        EXPECT_FLOAT_EQ(param(*c.card, "y_rot"), 0.0f);
        c.app.wait(0.8);  // a quarter loop
        EXPECT_NEAR(param(*c.card, "x_rot"), 0.0f, 1e-3f);
        EXPECT_NEAR(param(*c.card, "y_rot"), 3.0f * scale, 1e-3f);
        c.app.wait(0.8);  // half a loop
        EXPECT_NEAR(param(*c.card, "x_rot"), -3.0f * scale, 1e-3f);
        EXPECT_NEAR(param(*c.card, "y_rot"), 0.0f, 1e-3f);
        c.app.wait(1.6 * 3);  // one and a half loops later: the start of a loop again
        EXPECT_NEAR(param(*c.card, "x_rot"), 3.0f * scale, 1e-3f);
        EXPECT_NEAR(param(*c.card, "y_rot"), 0.0f, 1e-3f);
    }
}

TEST(Card, ResetAllRotationsStopsTheWobbleAndKeepsTheTiltAtZero) {
    OneCard c;
    c.card->init_card(CardType::WUQI, c.app.level().get_current_level_data(), 2, 1.0f);
    c.card->start_rotation_animation();
    c.app.wait(0.5);
    // This is the control's own rotation, separate from the tilt parameters of the effect; the
    // reset has to clear both.
    c.card->card_texture->set_rotation(0.3f);
    c.card->reset_all_rotations();
    EXPECT_FALSE(c.card->is_wobbling());
    // A wobble that was still running would have moved the parameters away from zero within this
    // second.
    c.app.wait(1.0);
    EXPECT_FLOAT_EQ(param(*c.card, "x_rot"), 0.0f);
    EXPECT_FLOAT_EQ(param(*c.card, "y_rot"), 0.0f);
    EXPECT_FLOAT_EQ(c.card->rotation_theta(), 0.0f);
    EXPECT_FLOAT_EQ(c.card->card_texture->rotation(), 0.0f);
}

TEST(Card, GrowingBackDuringAShrinkEndsAtZeroFromWhereTheShrinkHadReached) {
    OneCard c;
    c.card->init_card(CardType::DIDIAN, c.app.level().get_current_level_data(), 1, 1.0f);
    EXPECT_FLOAT_EQ(param(*c.card, "inset"), 0.0f);
    c.card->shrink_card_inset();
    // Stops part of the way through the shrink; the two bounds below make sure the inset has left
    // 0 and is not yet near its end.
    c.app.wait(0.1);
    const float reached = c.card->inset();
    EXPECT_GT(reached, 0.05f);
    EXPECT_LT(reached, 0.3f);
    c.card->reset_card_inset();
    float previous = reached;
    for (int f = 0; f < 15; ++f) {
        c.app.frames(1);
        // Growing back starts from the value reached, so the inset may only fall. A start from the
        // full card_inset would show up here as a jump upwards.
        EXPECT_LE(c.card->inset(), previous + 1e-6f);
        previous = c.card->inset();
    }
    EXPECT_FLOAT_EQ(c.card->inset(), 0.0f);
    EXPECT_FLOAT_EQ(param(*c.card, "inset"), 0.0f);
    c.card->shrink_card_inset();
    c.app.wait(0.3);
    EXPECT_FLOAT_EQ(param(*c.card, "inset"), c.card->card_inset);
}

TEST(Card, TwoCardsFromOneElementKeepTheirOwnParameters) {
    OneCard c;
    Card* other = c.app.add<Card>("Scenes/ui/card");
    const LevelData& data = c.app.level().get_current_level_data();
    c.card->init_card(CardType::JUESE, data, 1, 1.0f);
    other->init_card(CardType::JUESE, data, 2, 1.0f);
    ASSERT_NE(c.card->card_texture->effect(), nullptr);
    // Both cards come from the same layout, so each needs an effect object of its own. With a
    // shared one, the writes to the first card below would change the second as well.
    EXPECT_NE(c.card->card_texture->effect(), other->card_texture->effect());
    EXPECT_STREQ(c.card->card_texture->effect()->effect_name(), "card_face");
    c.card->set_inset(0.25f);
    c.card->set_rotation_theta(1.0f);
    EXPECT_FLOAT_EQ(param(*other, "inset"), 0.0f);
    EXPECT_FLOAT_EQ(param(*other, "x_rot"), 0.0f);
    EXPECT_FLOAT_EQ(param(*c.card, "inset"), 0.25f);
}

TEST(Card, FacesShowTheRecordOfTheirCategoryAndNumber) {
    OneCard c(CASE_4);
    const LevelData& data = c.app.level().get_current_level_data();
    c.card->init_card(CardType::DIDIAN, data, 2, 1.0f);
    EXPECT_EQ(c.card->current_card_type, CardType::DIDIAN);
    EXPECT_EQ(c.card->card_id, 2);
    // card_texture points at the face of the current type, which is why param() reads the effect
    // of the face that is shown.
    EXPECT_EQ(c.card->card_texture, c.card->face(CardType::DIDIAN));
    auto* pic = eng::find_by_name_as<eng::TextureRect>(*c.card, "DidianPic");
    // The picture path uses the card's number as it is, while the record sits one lower in the
    // list: card 2 shows didian_2.png and didian_list[1].
    EXPECT_EQ(pic->texture_path(), "Textures/level/" + std::to_string(data.id) + "/didian_2.png");
    EXPECT_NE(pic->texture(), nullptr);
    EXPECT_EQ(eng::find_by_name_as<eng::Label>(*c.card, "DidianName")->text(),
              data.didian_list[1].didian_name);
    EXPECT_EQ(eng::find_by_name_as<eng::Label>(*c.card, "DidianSet1")->text(),
              data.didian_list[1].didian_set_1);
    EXPECT_EQ(eng::find_by_name_as<eng::Label>(*c.card, "DidianSet2")->text(),
              data.didian_list[1].didian_set_2);
    for (CardType t : {CardType::JUESE, CardType::WUQI, CardType::DONGJI})
        EXPECT_FALSE(c.card->face(t)->is_visible());
    EXPECT_TRUE(c.card->face(CardType::DIDIAN)->is_visible());
    c.card->hide_all_cards();
    EXPECT_FALSE(c.card->face(CardType::DIDIAN)->is_visible());
}

TEST(Card, TheFolderIsTheRecordsIdNotTheCasePosition) {
    OneCard c(CASE_3);
    // A copy, so the changed id stays in this test. The app is still at position 1, and a path
    // built from the position would not contain 7.
    LevelData data = c.app.level().get_current_level_data();
    data.id = 7;
    c.card->init_card(CardType::DIDIAN, data, 2, 1.0f);
    EXPECT_EQ(eng::find_by_name_as<eng::TextureRect>(*c.card, "DidianPic")->texture_path(),
              "Textures/level/7/didian_2.png");
}

TEST(Card, AMotiveCardHasAPictureOneLineAndATitleThatCountsIt) {
    // A motive has no name in the record; like the other kinds its card still carries a title.
    OneCard c(CASE_4);
    const LevelData& data = c.app.level().get_current_level_data();
    c.card->init_card(CardType::DONGJI, data, 3, 1.0f);
    eng::Control* face = c.card->face(CardType::DONGJI);
    // The title is made from the card's number, written as a Chinese numeral: number 3 gives 动机三.
    EXPECT_EQ(eng::find_by_name_as<eng::Label>(*face, "DongjiName")->text(), "动机三");
    EXPECT_EQ(eng::find_by_name(*face, "DongjiSet2"), nullptr);
    EXPECT_EQ(eng::find_by_name_as<eng::Label>(*face, "DongjiSet1")->text(),
              data.dongji_list[2].dongji_set_1);
    EXPECT_NE(eng::find_by_name_as<eng::TextureRect>(*face, "DongjiPic")->texture(), nullptr);
}

TEST(Card, PressesOnTheFaceReachTheCard) {
    OneCard c;
    c.card->init_card(CardType::JUESE, c.app.level().get_current_level_data(), 1, 1.0f);
    c.app.frames(1);
    EXPECT_EQ(c.app.tree().control_at(c.card->global_center()), c.card);
    // A second point away from the centre, so that pictures and labels lying on the face are shown
    // not to take the press from the card.
    EXPECT_EQ(c.app.tree().control_at(c.card->global_position() + eng::Vec2(140, 140)), c.card);
}

}  // namespace

// The briefing panels: the evidence browser's paging, kinds and locks (off Android the reward
// button unlocks at once), the dialogue box's speaker slots and nod, and the previously-on panel.
#include <gtest/gtest.h>

#include "briefing/duibai_node.h"
#include "briefing/previously_on_node.h"
#include "briefing/zhengju_node.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/rich_text_label.h"
#include "engine/texture_rect.h"
#include "panel_test_support.h"

namespace {

// One case built from a small case list, so each test names exactly the evidence and lines it needs.
void load_case(panel_test::PanelApp& a, const std::string& zhengju, const std::string& duihua = "[]") {
    // Both arguments are pasted into the record as raw JSON, so each must already be a complete
    // array. A failed ASSERT_TRUE returns only from this helper: the test is marked failed, but
    // its caller carries on.
    ASSERT_TRUE(a.level().load_level_list_text(R"([{"id": 5, "zhengjuList": )" + zhengju +
                                               R"(, "duihuaList": )" + duihua + "}]"));
    // The index counts the case's place in the list, and the list has a single record. The
    // record's own id is 5, so a mix-up of index and id shows, for example in the portrait path of
    // folder 5.
    a.level().set_current_level_index(1);
}

// Runs one browser in a headless app. Tests call fill to load a case and then page through it with
// real clicks.
class ZhengjuTest : public ::testing::Test {
protected:
    // The default argument lets gtest build the fixture without parameters, while a derived
    // fixture can hand over another platform name before the app is built.
    explicit ZhengjuTest(const std::string& platform = "Linux") : a(0, platform) {
        browser = a.add<ZhengjuNode>("Scenes/ui/zhengju");
        a.frames(1);
    }
    // Loads the case first, because the browser builds its pages from the current case. Calling it
    // again within a test starts over at page 0 with the locks closed.
    void fill(const std::string& zhengju) {
        load_case(a, zhengju);
        browser->init_zhengju_text_list();
    }
    // Reads only the text panel, whose strings carry the "[wave]" tag. Role evidence is written to
    // jieshao_txt instead.
    std::string page_text() const { return browser->zhengju_txt->text(); }

    panel_test::PanelApp a;
    ZhengjuNode* browser = nullptr;
};

// Covers the state before any fill and the state after a fill with an empty list. With a count of
// 0 there is no page to wrap to, so both arrows have to leave the index at 0.
TEST_F(ZhengjuTest, EmptyBrowserShowsNothingAndItsButtonsDoNothing) {
    EXPECT_FALSE(browser->shown_panel().has_value());
    fill("[]");
    EXPECT_FALSE(browser->shown_panel().has_value());
    EXPECT_EQ(browser->zhengju_num_label->text(), "");
    a.click(*browser->r_button);
    a.click(*browser->l_button);
    EXPECT_EQ(browser->current_zhengju_index, 0);
}

// With three pages, left from 0 wraps to 2, right from 2 wraps to 0, and one more right gives 1.
TEST_F(ZhengjuTest, PagingWrapsAroundBothWays) {
    fill(R"([{"id": 1, "text": "甲"}, {"id": 1, "text": "乙"}, {"id": 1, "text": "丙"}])");
    EXPECT_EQ(browser->zhengju_num, 3);
    EXPECT_EQ(page_text(), "[wave]甲");
    a.click(*browser->l_button);
    EXPECT_EQ(browser->current_zhengju_index, 2);
    EXPECT_EQ(page_text(), "[wave]丙");
    a.click(*browser->r_button);
    EXPECT_EQ(browser->current_zhengju_index, 0);
    a.click(*browser->r_button);
    EXPECT_EQ(page_text(), "[wave]乙");

    // A single page is its own neighbour on both sides: either arrow wraps 0 back to 0, and the
    // text must still be there afterwards.
    fill(R"([{"id": 1, "text": "独"}])");
    for (eng::Button* b : {browser->l_button, browser->r_button}) {
        a.click(*b);
        EXPECT_EQ(browser->current_zhengju_index, 0);
        EXPECT_EQ(page_text(), "[wave]独");
    }
}

TEST_F(ZhengjuTest, EachKindHasItsTitlePictureAndPanel) {
    struct Case {
        int kind;
        const char* title;
        const char* picture;
        ZhengjuPanel panel;
    };
    // Kinds 4 to 6 differ in title but share picture 4. Kind 9 has no title of its own and falls
    // back to that of kind 0, yet its picture still follows its number.
    const Case cases[] = {
        {0, "死因证据", "Textures/Images/ZJLX_0.png", ZhengjuPanel::TEXT},
        {1, "线索证据", "Textures/Images/ZJLX_1.png", ZhengjuPanel::TEXT},
        {2, "额外提示", "Textures/Images/ZJLX_2.png", ZhengjuPanel::AD_BUTTON},
        {3, "谜题证据", "Textures/Images/ZJLX_3.png", ZhengjuPanel::VIEW_MITI},
        {4, "角色1证据", "Textures/Images/ZJLX_4.png", ZhengjuPanel::ROLE_PANEL},
        {5, "角色2证据", "Textures/Images/ZJLX_4.png", ZhengjuPanel::ROLE_PANEL},
        {6, "角色3证据", "Textures/Images/ZJLX_4.png", ZhengjuPanel::ROLE_PANEL},
        {9, "死因证据", "Textures/Images/ZJLX_9.png", ZhengjuPanel::TEXT},
    };
    for (const Case& c : cases) {
        fill(R"([{"id": )" + std::to_string(c.kind) + R"(, "text": "证词"}])");
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(browser->zhengju_num_label->text(), c.title);
        EXPECT_EQ(browser->zjlx->texture_path(), c.picture);
        ASSERT_TRUE(browser->shown_panel().has_value());
        EXPECT_EQ(*browser->shown_panel(), c.panel);
        // The same browser goes through all the kinds, so a panel left over from the previous kind
        // would raise this count to 2.
        int visible = 0;
        for (eng::Control* p : browser->panels) visible += p->is_visible() ? 1 : 0;
        EXPECT_EQ(visible, 1);
    }
    // Kind 9 borrows the title of kind 0 but not its death colour. Kind 5 is the second role (4, 5
    // and 6 are titled roles 1, 2 and 3), hence portrait file 2.
    fill(R"([{"id": 0, "text": "死"}, {"id": 9, "text": "九"}, {"id": 5, "text": "她说"}])");
    EXPECT_EQ(browser->zhengju_txt->default_color(), ZhengjuNode::COLOR_TEXT_DEATH);
    a.click(*browser->r_button);
    EXPECT_EQ(browser->zhengju_txt->default_color(), ZhengjuNode::COLOR_TEXT_NORMAL);
    EXPECT_EQ(page_text(), "[wave]九");
    a.click(*browser->r_button);
    EXPECT_EQ(browser->jieshao_txt->text(), "[wave]她说");
    EXPECT_EQ(browser->juese->texture_path(), "Textures/level/5/juese_2.png");  // the case record's id
}

// The unlock is one flag for the whole list, not one per page. After the press on page 0, left
// wraps to page 2, the other hint, which opens without a second press.
TEST_F(ZhengjuTest, RewardButtonOffAndroidUnlocksEveryExtraHintAtOnce) {
    fill(R"([{"id": 2, "text": "提示一"}, {"id": 1, "text": "线索"}, {"id": 2, "text": "提示二"}])");
    EXPECT_EQ(*browser->shown_panel(), ZhengjuPanel::AD_BUTTON);
    a.click(*browser->ad_button);
    EXPECT_TRUE(browser->is_tip_unlocked);
    EXPECT_EQ(*browser->shown_panel(), ZhengjuPanel::TEXT);
    EXPECT_EQ(page_text(), "[wave]提示一");
    a.click(*browser->l_button);
    EXPECT_EQ(page_text(), "[wave]提示二");
    EXPECT_EQ(browser->zhengju_txt->default_color(), ZhengjuNode::COLOR_TEXT_NORMAL);
}

TEST_F(ZhengjuTest, AGrantWhileAnotherPageShowsLeavesItAndEveryFillLocksAgain) {
    fill(R"([{"id": 1, "text": "线索"}, {"id": 2, "text": "提示"}, {"id": 3, "text": "谜底"}])");
    // The grant arrives while page 0, a plain clue, is showing. It must not turn the page or
    // change its text, yet the hint on page 1 is already open when the player gets there.
    browser->show_tips_evidence();
    EXPECT_EQ(page_text(), "[wave]线索");
    a.click(*browser->r_button);
    EXPECT_EQ(page_text(), "[wave]提示");
    a.click(*browser->r_button);
    EXPECT_EQ(*browser->shown_panel(), ZhengjuPanel::VIEW_MITI);
    int miti_requests = 0;
    // The button only raises the signal. The test then calls set_miti_completed itself, and that
    // call has to redraw the puzzle page that is already showing.
    browser->show_miti_signal.connect(a.scene().lifetime(), [&] { ++miti_requests; });
    a.click(*browser->chakan_button);
    EXPECT_EQ(miti_requests, 1);
    browser->set_miti_completed();
    EXPECT_EQ(page_text(), "[wave]谜底");

    browser->init_zhengju_text_list();  // a retry
    EXPECT_FALSE(browser->is_tip_unlocked);
    EXPECT_FALSE(browser->is_miti_completed);
    // The refill also went back to page 0, so one press right reaches the hint and a second
    // reaches the puzzle. Both show their locked panels again although they were open before.
    a.click(*browser->r_button);
    EXPECT_EQ(*browser->shown_panel(), ZhengjuPanel::AD_BUTTON);
    a.click(*browser->r_button);
    EXPECT_EQ(*browser->shown_panel(), ZhengjuPanel::VIEW_MITI);
}

TEST_F(ZhengjuTest, ClearingEmptiesThePageAndDropsTheColour) {
    fill(R"([{"id": 0, "text": "死因"}])");
    browser->clear_resource();
    EXPECT_EQ(browser->zhengju_num, 0);
    EXPECT_EQ(page_text(), "");
    // The kind 0 page had given the label its death colour, so this fails if clearing empties the
    // text but leaves that colour behind.
    EXPECT_EQ(browser->zhengju_txt->default_color(), eng::Color::from_hex("#241D1B"));
    EXPECT_FALSE(browser->shown_panel().has_value());
    EXPECT_EQ(browser->zjlx->texture_path(), "Textures/Images/ZJLX_0.png");  // the picture stays
}

// The platform is fixed when the app is constructed, so Android needs a fixture of its own and
// cannot be switched on inside a test.
class AndroidZhengjuTest : public ZhengjuTest {
protected:
    AndroidZhengjuTest() : ZhengjuTest("Android") {}
};

// Nothing here grants the reward after the press, so the flag stays false and the page keeps its
// button panel.
TEST_F(AndroidZhengjuTest, RewardButtonOnAndroidOnlyAsks) {
    fill(R"([{"id": 2, "text": "提示"}])");
    a.click(*browser->ad_button);
    EXPECT_FALSE(browser->is_tip_unlocked);
    EXPECT_EQ(*browser->shown_panel(), ZhengjuPanel::AD_BUTTON);
}

// Runs one dialogue box and counts how often it reports its end. The handler captures the fixture,
// which outlives the scene because the app is a member of it.
class DuibaiTest : public ::testing::Test {
protected:
    DuibaiTest() : a(0) {
        box = a.add<DuibaiNode>("Scenes/ui/duibai");
        a.frames(1);
        box->duibai_finished.connect(a.scene().lifetime(), [this] { ++finished; });
    }
    // Swaps in a case that has only dialogue. The box takes the new lines up at the next
    // show_node.
    void lines(const std::string& duihua) { load_case(a, "[]", duihua); }
    // Slots are numbered from 1, since speaker 0 has none. A result of 0 is therefore normal for a
    // line without a speaker.
    int shown_slots() const {
        int n = 0;
        for (int k = 1; k <= DuibaiNode::SLOT_COUNT; ++k) n += box->lihui(k)->is_visible() ? 1 : 0;
        return n;
    }
    panel_test::PanelApp a;
    DuibaiNode* box = nullptr;
    int finished = 0;
};

TEST_F(DuibaiTest, EachLineShowsOnlyItsSpeakersSlot) {
    lines(
        R"([{"duihuaId": 3, "duihua": "一"}, {"duihuaId": 0, "duihua": "二"}, {"duihua": "三"}, {"duihuaId": 7, "duihua": "四"}])");
    EXPECT_EQ(shown_slots(), 0);  // none once set up
    eng::LogCapture log;
    box->show_node();
    EXPECT_TRUE(log.contains("设置对白文本：一"));
    EXPECT_EQ(box->duibai_label()->text(), "一");
    // The three controls numbered k switch as one set, so for speaker 3 exactly the third of each
    // is visible.
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(box->lihui(k)->is_visible(), k == 3);
        EXPECT_EQ(box->duihuabg(k)->is_visible(), k == 3);
        EXPECT_EQ(box->juesemingzi(k)->is_visible(), k == 3);
    }
    a.click(*box->button());
    EXPECT_EQ(box->current_juese, 0);
    EXPECT_EQ(shown_slots(), 0);
    EXPECT_FALSE(box->is_nodding());
    a.click(*box->button());  // no duihuaId: speaker 0
    EXPECT_EQ(shown_slots(), 0);
    a.click(*box->button());
    EXPECT_TRUE(box->lihui(7)->is_visible());
    EXPECT_EQ(finished, 0);
    // Four lines take four presses: the first three move on, and the press on the last line
    // reports the end without clearing the text.
    a.click(*box->button());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(box->duibai_label()->text(), "四");  // the last line stays
}

TEST_F(DuibaiTest, PortraitNodsDownAndBackFromItsRestHeightOnEveryLine) {
    lines(R"([{"duihuaId": 2, "duihua": "一"}, {"duihuaId": 2, "duihua": "二"}])");
    eng::Control* portrait = box->lihui(2);
    // Read before the box is shown, because the nod moves the portrait away from this height.
    const float rest = box->rest_height(2);
    box->show_node();
    // y grows downwards, so a larger y is a lower portrait. At 0.05 s it is on its way down, and
    // at 0.1 s it is at its lowest, SHAKE_OFFSET below rest.
    a.wait(0.05);
    EXPECT_GT(portrait->position().y, rest);
    a.wait(0.05);
    EXPECT_NEAR(portrait->position().y, rest + DuibaiNode::SHAKE_OFFSET, 0.5f);
    a.click(*box->button());  // mid-nod: the next nod starts again from rest
    // If the new nod began at the lowered position instead, quick presses would push the portrait
    // further down each time.
    EXPECT_FLOAT_EQ(portrait->position().y, rest);
    EXPECT_TRUE(box->is_nodding());
    a.wait(0.1);
    EXPECT_NEAR(portrait->position().y, rest + DuibaiNode::SHAKE_OFFSET, 0.5f);
    // 0.1 + 0.12 = 0.22 s since the press, just past the end of the whole nod, down and back.
    a.wait(0.12);
    EXPECT_FLOAT_EQ(portrait->position().y, rest);
    EXPECT_FALSE(box->is_nodding());
}

TEST_F(DuibaiTest, EveryShowingStartsAgainAtLineZeroAndHidingIsImmediate) {
    lines(R"([{"duihuaId": 1, "duihua": "一"}, {"duihuaId": 4, "duihua": "二"}])");
    box->show_node();
    a.click(*box->button());
    // Hiding comes right after a press that started a nod for speaker 4. With no wait in between,
    // the nod must stop and the portrait be back at rest within the call itself.
    box->hide_node();
    EXPECT_FALSE(box->is_visible());
    EXPECT_FALSE(box->is_nodding());
    EXPECT_FLOAT_EQ(box->lihui(4)->position().y, box->rest_height(4));
    box->show_node();
    EXPECT_EQ(box->duibai_id, 0);
    EXPECT_EQ(box->duibai_label()->text(), "一");
}

// A case without lines, and speaker codes outside 0 to 7, must not break the dialogue.
TEST_F(DuibaiTest, NoLinesFinishAtTheFirstPressAndUnknownSpeakersShowNoSlot) {
    lines("[]");
    box->show_node();
    EXPECT_EQ(box->duibai_label()->text(), "");
    EXPECT_EQ(shown_slots(), 0);
    a.click(*box->button());
    EXPECT_EQ(finished, 1);

    // Slots run from 1 to 7, so 9 lies above the range and -2 below it. The text is still shown;
    // only the slot and the nod are left out, and a warning names the code.
    lines(R"([{"duihuaId": 9, "duihua": "谁"}, {"duihuaId": -2, "duihua": "在说"}])");
    eng::LogCapture log;
    box->show_node();
    EXPECT_EQ(box->duibai_label()->text(), "谁");
    EXPECT_EQ(shown_slots(), 0);
    EXPECT_FALSE(box->is_nodding());
    EXPECT_TRUE(log.contains(eng::LogLevel::WARN, "9"));
    a.click(*box->button());
    EXPECT_EQ(shown_slots(), 0);
}

TEST(PreviouslyOnTest, WavesTheSummaryAndStaysUpThroughItsHideAnimation) {
    panel_test::PanelApp a(1);
    auto* panel = a.add<PreviouslyOnNode>("Scenes/ui/previously_on");
    a.frames(1);
    EXPECT_FALSE(panel->is_visible());
    int confirms = 0;
    panel->confirm_button_clicked.connect(a.scene().lifetime(), [&] { ++confirms; });
    panel->set_previously_on_text("");
    // The tag is added even to an empty summary, so the raw text is never quite empty here.
    // get_parsed_text below gives the text without the tag.
    EXPECT_EQ(panel->previously_on_text->text(), "[wave]");
    panel->set_previously_on_text("雨夜");
    EXPECT_EQ(panel->previously_on_text->text(), "[wave]雨夜");
    EXPECT_EQ(panel->previously_on_text->get_parsed_text(), "雨夜");
    eng::LogCapture log;
    panel->show_node();
    EXPECT_TRUE(panel->is_visible());
    a.wait(0.4);
    EXPECT_TRUE(log.contains("显示动画播放完毕"));
    a.click(*panel->yes_btn);
    // Each press is reported; the panel does not lock its button after the first one.
    a.click(*panel->yes_btn);
    EXPECT_EQ(confirms, 2);
    panel->hide_node();
    // The hide animation ends between 0.15 s and 0.3 s. Until then the panel has to stay visible,
    // or the animation would not be seen.
    a.wait(0.15);
    EXPECT_TRUE(panel->is_visible());
    EXPECT_FALSE(log.contains("隐藏动画播放完毕"));
    a.wait(0.15);
    EXPECT_FALSE(panel->is_visible());
    EXPECT_TRUE(log.contains("隐藏动画播放完毕"));
}

}  // namespace

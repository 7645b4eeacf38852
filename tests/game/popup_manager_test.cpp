// The popup queue: one current panel, priority replaces, equal priority waits, the queue leaves
// highest priority first, and the pause state lets only pausable panels up.
#include "services/popup_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scene_tree.h"

namespace {

// A panel that records the queue's calls on a shared journal ("A+" shown, "A-" hidden).
class FakePanel : public eng::Node {
public:
    // The panel keeps a reference to the caller's journal, so all panels of a test write into one
    // list and the order of calls between panels can be checked.
    FakePanel(std::string name, std::vector<std::string>& journal)
        : eng::Node(std::move(name)), journal_(journal) {}
    ENG_CLASS_INFO()

private:
    std::vector<std::string>& journal_;
};

// The queue takes plain nodes and knows nothing of FakePanel, so it can reach these two operations
// only through the names registered here. The lambdas may touch the private journal because they
// sit inside a member function. The table is built once, on first use.
const eng::ClassInfo& FakePanel::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<FakePanel>("FakePanel", &eng::Node::static_class_info())
            .method("show_node",
                    [](FakePanel& self) {
                        self.journal_.push_back(self.name() + "+");
                        self.show();
                    })
            .method("hide_node",
                    [](FakePanel& self) {
                        // This entry is what separates a hide requested through hide_node from a
                        // direct hide() on the node, which leaves no trace in the journal.
                        self.journal_.push_back(self.name() + "-");
                        self.hide();
                    })
            .build();
    return info;
}

class PopupQueueTest : public ::testing::Test {
protected:
    // The echo setting is global, so TearDown turns it back on for the tests that follow.
    // LogCapture still sees the messages while it is off.
    void SetUp() override { eng::set_log_echo(false); }
    void TearDown() override { eng::set_log_echo(true); }

    FakePanel* panel(const std::string& name) { return tree.root()->make_child<FakePanel>(name, journal); }
    // Gives "-" when nothing is current, so a failed comparison prints a readable value instead of
    // following a null pointer.
    std::string current() const {
        return queue->current_popup ? queue->current_popup->popup_node->name() : std::string("-");
    }

    // The tree must be declared before the queue, whose initializer creates it as a child of the
    // tree's root.
    eng::SceneTree tree;
    PopupManager* queue = tree.root()->make_child<PopupManager>();
    std::vector<std::string> journal;
};

using J = std::vector<std::string>;

TEST_F(PopupQueueTest, EqualPriorityWaitsAndComesUpWhenTheCurrentHides) {
    FakePanel* a = panel("A");
    FakePanel* b = panel("B");
    eng::LogCapture log;
    queue->show_popup(a);
    queue->show_popup(b);
    EXPECT_EQ(current(), "A");
    EXPECT_EQ(journal, J({"A+"}));
    EXPECT_TRUE(log.contains("可以显示"));
    // The number at the end tells two ways into the queue apart: 222 for a request that does not
    // outrank the current panel, 111 in the pause test below.
    EXPECT_TRUE(log.contains("加入队列222"));
    // A request made with the panel alone counts as NORMAL and not pausable; the third field is
    // the flag passed as show_popup's third argument.
    EXPECT_TRUE(log.contains("当前弹窗对象：PopupInfo(A, NORMAL, false)"));
    EXPECT_TRUE(log.contains("新弹窗信息：PopupInfo(B, NORMAL, false)"));
    // No frame runs between this call and the checks, so hiding A and raising B both happen inside
    // it.
    queue->hide_current_popup();
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(journal, J({"A+", "A-", "B+"}));
    queue->hide_current_popup();
    EXPECT_FALSE(queue->has_active_popup());
    EXPECT_EQ(journal, J({"A+", "A-", "B+", "B-"}));
}

TEST_F(PopupQueueTest, HigherPriorityReplacesTheCurrentForGood) {
    FakePanel* a = panel("A");
    FakePanel* b = panel("B");
    queue->show_popup(a, PopupPriority::NORMAL);
    queue->show_popup(b, PopupPriority::HIGH);
    EXPECT_EQ(current(), "B");
    // A was hidden when B replaced it and was not put back in the queue, so nothing is left to
    // come up after B.
    queue->hide_current_popup();
    EXPECT_FALSE(queue->has_active_popup());
    EXPECT_EQ(journal, J({"A+", "A-", "B+", "B-"}));
}

TEST_F(PopupQueueTest, QueueLeavesHighestPriorityFirstAndEqualOnesInArrivalOrder) {
    // The CRITICAL panel goes first to hold the place while the others gather. Had Low gone first,
    // High would have replaced it and Low would be missing from the order.
    queue->show_popup(panel("Top"), PopupPriority::CRITICAL);
    queue->show_popup(panel("Low"), PopupPriority::LOW);
    queue->show_popup(panel("High"), PopupPriority::HIGH);
    queue->show_popup(panel("Normal1"), PopupPriority::NORMAL);
    queue->show_popup(panel("Normal2"), PopupPriority::NORMAL);
    std::vector<std::string> order;
    // Each hide ends one panel and raises the next, so the five requests give five rounds.
    while (queue->has_active_popup()) {
        order.push_back(current());
        queue->hide_current_popup();
    }
    EXPECT_EQ(order, J({"Top", "High", "Normal1", "Normal2", "Low"}));
}

TEST_F(PopupQueueTest, TheSamePanelCanWaitTwice) {
    FakePanel* a = panel("A");
    FakePanel* b = panel("B");
    queue->show_popup(a);
    queue->show_popup(b);
    queue->show_popup(b);
    // Requests are not merged by panel: both of B's stay in the queue, and each later gets its own
    // show.
    EXPECT_EQ(queue->popup_queue.size(), 2u);
    queue->hide_current_popup();
    queue->hide_current_popup();
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(journal, J({"A+", "A-", "B+", "B-", "B+"}));
}

TEST_F(PopupQueueTest, PauseQueuesUnpausableRequestsAndHidingWithNothingCurrentShowsNothing) {
    queue->set_game_paused(true);
    eng::LogCapture log;
    queue->show_popup(panel("A"));
    EXPECT_TRUE(log.contains("加入队列111"));
    EXPECT_FALSE(queue->has_active_popup());
    // With nothing current the call must not pull from the queue; A keeps waiting, as the size of
    // 1 and the empty journal show.
    queue->hide_current_popup();
    EXPECT_FALSE(queue->has_active_popup());
    EXPECT_EQ(queue->popup_queue.size(), 1u);
    EXPECT_TRUE(journal.empty());
    // Leaving the pause raises the waiting panel by itself, with no new show_popup call.
    queue->set_game_paused(false);
    EXPECT_EQ(current(), "A");
    EXPECT_EQ(journal, J({"A+"}));
}

TEST_F(PopupQueueTest, PausingDropsAnUnpausableCurrentAndBringsUpAPausableOne) {
    FakePanel* menu = panel("Menu");
    queue->show_popup(panel("A"));
    queue->show_popup(panel("B"));
    // All three have equal priority, so A is current and B and Menu wait in that order. Only Menu
    // may come up while paused.
    queue->show_popup(menu, PopupPriority::NORMAL, true);
    eng::LogCapture log;
    queue->set_game_paused(true);
    // A is hidden and dropped, B is passed over but keeps its place, and Menu comes up although it
    // arrived last.
    EXPECT_EQ(current(), "Menu");
    EXPECT_TRUE(log.contains("不能显示111"));  // B, first in the queue, may not come up while paused
    EXPECT_EQ(menu->meta[PROCESS_MODE_META], eng::Variant(std::string("when_paused")));
    queue->set_game_paused(true);  // no change: nothing happens
    EXPECT_EQ(journal, J({"A+", "A-", "Menu+"}));
    // B is still waiting, but the pause goes on, so this leaves nothing current. B comes up only
    // after the resume below.
    queue->hide_current_popup();
    EXPECT_FALSE(queue->has_active_popup());
    queue->set_game_paused(false);
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(journal, J({"A+", "A-", "Menu+", "Menu-", "B+"}));
}

TEST_F(PopupQueueTest, ResumingLetsAHigherQueuedRequestReplaceAPausablePanel) {
    queue->set_game_paused(true);
    queue->show_popup(panel("Menu"), PopupPriority::NORMAL, true);
    // Alert outranks Menu but is not pausable, so during the pause it waits instead of replacing
    // it.
    queue->show_popup(panel("Alert"), PopupPriority::HIGH);
    EXPECT_EQ(current(), "Menu");
    // The resume compares the queue with the current panel: HIGH beats NORMAL, so Menu is hidden
    // and Alert takes over.
    queue->set_game_paused(false);
    EXPECT_EQ(current(), "Alert");
    EXPECT_EQ(journal, J({"Menu+", "Menu-", "Alert+"}));
}

TEST_F(PopupQueueTest, APanelWithoutTheContractCanStillBeCurrentAndDropped) {
    // A plain node registers neither show_node nor hide_node. The queue must still record it as
    // current and let it go again.
    eng::Node* plain = tree.root()->make_child<eng::Node>("Plain");
    queue->show_popup(plain);
    EXPECT_TRUE(queue->has_active_popup());
    queue->hide_current_popup();
    EXPECT_FALSE(queue->has_active_popup());
}

TEST_F(PopupQueueTest, ClearingHidesAtOnceWithoutTheHideOperation) {
    FakePanel* a = panel("A");
    queue->show_popup(a);
    queue->show_popup(panel("B"));
    queue->clear_all_popups();
    EXPECT_FALSE(a->is_visible());
    EXPECT_FALSE(queue->has_active_popup());
    EXPECT_TRUE(queue->popup_queue.empty());
    // A ends up hidden, yet there is no "A-": clearing hides the node directly. B was only waiting
    // and never appears.
    EXPECT_EQ(journal, J({"A+"}));
}

TEST_F(PopupQueueTest, ForgettingReferencesTouchesNoPanel) {
    FakePanel* a = panel("A");
    queue->show_popup(a);
    queue->show_popup(panel("B"));
    queue->clear_all_popup_references();
    // Unlike clear_all_popups, this drops the queue's records only, so A stays on screen and
    // hiding it is left to others.
    EXPECT_TRUE(a->is_visible());
    EXPECT_FALSE(queue->has_active_popup());
    EXPECT_TRUE(queue->popup_queue.empty());
    // With the reference forgotten there is nothing to hide, so the journal gains no "A-".
    queue->hide_current_popup();
    EXPECT_EQ(journal, J({"A+"}));
}

TEST_F(PopupQueueTest, NoPanelOnlyLogs) {
    eng::LogCapture log;
    queue->show_popup(nullptr);
    EXPECT_TRUE(log.contains("弹窗为空"));
    EXPECT_FALSE(queue->has_active_popup());
}

// A panel freed while it waited (or while current) is never called again.
TEST_F(PopupQueueTest, FreedPanelsAreSkipped) {
    FakePanel* a = panel("A");
    FakePanel* gone = panel("Gone");
    queue->show_popup(a);
    queue->show_popup(gone);
    queue->show_popup(panel("C"));
    // Gone is first in the queue when it is freed, so hiding A has to step over its entry to reach
    // C.
    tree.root()->remove_child(gone);
    queue->hide_current_popup();
    EXPECT_EQ(current(), "C");
    tree.root()->remove_child(queue->current_popup->popup_node);
    queue->hide_current_popup();  // the freed current panel is not called
    EXPECT_FALSE(queue->has_active_popup());
    // C has no "C-" because it was freed while current; the hide only cleared the record.
    EXPECT_EQ(journal, J({"A+", "A-", "C+"}));
}

}  // namespace

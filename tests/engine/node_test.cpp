// Node lifetime: a freed node's owned work never runs, lookups, and the ready order.
#include "engine/node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene_tree.h"
#include "engine/tween.h"

using namespace eng;

namespace {

// Writes its lifecycle calls to a shared list, which gives the order across several nodes. The
// events pointer must be set before the node enters a tree, because the handlers use it without a
// check.
struct Recorder : Node {
    using Node::Node;
    std::vector<std::string>* events = nullptr;
    void enter_tree() override { events->push_back("enter " + name()); }
    void ready() override { events->push_back("ready " + name()); }
    void exit_tree() override { events->push_back("exit " + name()); }
};

void step_frames(SceneTree& tree, int n) {
    for (int i = 0; i < n; ++i) tree.step(FIXED_STEP);
}

}  // namespace

// Runs the same scenario for several kinds of pending work: schedule it on a node, free the node
// before a frame has passed, then let time run. A single hit means a callback outlived its owner.
TEST(NodeLifetime, FreedNodeOwnedWorkNeverRuns) {
    struct Case {
        const char* what;
        std::function<void(Node&, int&)> schedule;
    };
    // Lives outside the trees, so it still exists after a node is gone and could call into it if
    // the connection were not tied to the node's lifetime.
    Signal<> external;
    const std::vector<Case> cases = {
        {"timer", [](Node& n, int& hits) { n.after(0.1, [&hits] { ++hits; }); }},
        {"frame wait", [](Node& n, int& hits) { n.next_frame([&hits] { ++hits; }, 2); }},
        {"deferred call", [](Node& n, int& hits) { n.call_deferred([&hits] { ++hits; }); }},
        {"tween callback",
         [](Node& n, int& hits) {
             auto t = n.create_tween();
             t->tween_interval(0.05);
             t->tween_callback([&hits] { ++hits; });
         }},
        {"connection",
         [&external](Node& n, int& hits) { external.connect(n.lifetime(), [&hits] { ++hits; }); }},
        {"connect once",
         [&external](Node& n, int& hits) { external.once(n.lifetime(), [&hits] { ++hits; }); }},
    };
    for (const Case& c : cases) {
        // A new tree per case keeps work left over from one case out of the next one's count.
        SceneTree tree;
        int hits = 0;
        Node* node = tree.root()->make_child<Node>("Doomed");
        c.schedule(*node, hits);
        node->queue_free();
        // Outlasts the longest delay scheduled above, so work that was not cancelled would have
        // had its chance to run.
        step_frames(tree, 30);
        external.emit();
        EXPECT_EQ(hits, 0) << c.what;
        EXPECT_EQ(tree.root()->find("Doomed"), nullptr) << c.what;
    }
}

// The parent owns the child, so deleting the parent deletes the child too. With both queued,
// neither may be deleted twice, whichever is handled first.
TEST(NodeLifetime, FreeingParentAndChildInOneFrameIsSafe) {
    SceneTree tree;
    Node* parent = tree.root()->make_child<Node>("Parent");
    Node* child = parent->make_child<Node>("Child");
    child->queue_free();
    parent->queue_free();
    tree.step();
    EXPECT_EQ(tree.root()->child_count(), 0);
}

TEST(NodeLifetime, WorkScheduledBeforeEnteringTheTreeRunsAfterEntry) {
    SceneTree tree;
    int hits = 0;
    auto node = std::make_unique<Node>("Late");
    // The node belongs to no tree yet, so there is nothing to drive its work: the ten frames that
    // follow must pass without a hit, and both calls must be kept for later.
    node->call_deferred([&] { ++hits; });
    node->after(0.05, [&] { ++hits; });
    step_frames(tree, 10);
    EXPECT_EQ(hits, 0);
    tree.root()->add_child(std::move(node));
    step_frames(tree, 10);
    // One hit from the deferred call and one from the timer, which counts from entry and not from
    // when it was set up.
    EXPECT_EQ(hits, 2);
}

TEST(NodeTree, EnterParentFirstReadyChildrenFirstExitChildrenFirst) {
    std::vector<std::string> events;  // outlives the tree, whose teardown still reports exits
    SceneTree tree;
    auto parent = std::make_unique<Recorder>("P");
    parent->events = &events;
    auto child = std::make_unique<Recorder>("C");
    child->events = &events;
    // Kept because the unique_ptr is moved into the tree below, while remove_child needs to name
    // the node.
    Recorder* p = parent.get();
    // Attached before the parent enters the tree, so a single add_child brings in both nodes and
    // shows the order between them.
    parent->add_child(std::move(child));
    tree.root()->add_child(std::move(parent));
    // The returned ownership is dropped, so both nodes are destroyed here; their exit events have
    // to be recorded before that.
    tree.root()->remove_child(p);
    EXPECT_EQ(events,
              (std::vector<std::string>{"enter P", "enter C", "ready C", "ready P", "exit C", "exit P"}));
}

// The node is taken out and put back as the same object. Setup done in ready() can therefore rely
// on running once, even when a node moves.
TEST(NodeTree, ReadyRunsOnceAcrossReparenting) {
    std::vector<std::string> events;  // outlives the tree, whose teardown still reports exits
    SceneTree tree;
    auto node = std::make_unique<Recorder>("N");
    node->events = &events;
    Recorder* raw = node.get();
    tree.root()->add_child(std::move(node));
    // Holding the result keeps the node alive between the two parents; dropping it would destroy
    // the node.
    auto detached = tree.root()->remove_child(raw);
    tree.root()->add_child(std::move(detached));
    EXPECT_EQ(std::count(events.begin(), events.end(), "ready N"), 1);
}

TEST(NodeTree, FindByRelativePath) {
    SceneTree tree;
    Node* a = tree.root()->make_child<Node>("A");
    Node* b = a->make_child<Node>("B");
    Node* c = b->make_child<Node>("C");
    EXPECT_EQ(tree.root()->find("A/B/C"), c);
    // Paths start at the node that is asked: from C, the first step up is B and the second is A.
    EXPECT_EQ(c->find("../.."), a);
    EXPECT_EQ(b->find("./C"), c);
    EXPECT_EQ(a->find("B/Missing"), nullptr);
    // Searches by name at any depth, where find() needs the path to it.
    EXPECT_EQ(tree.root()->find_descendant("C"), c);
    EXPECT_EQ(c->path_string(), "root/A/B/C");
}

TEST(NodeTree, VisibilityFollowsAncestors) {
    SceneTree tree;
    Node* a = tree.root()->make_child<Node>("A");
    Node* b = a->make_child<Node>("B");
    EXPECT_TRUE(b->is_visible_in_tree());
    a->hide();
    // Hiding a parent does not touch the child's own flag, so showing the parent again restores
    // the child's earlier state.
    EXPECT_TRUE(b->is_visible());
    EXPECT_FALSE(b->is_visible_in_tree());
    Node detached("D");
    // A node outside a tree does not count as visible there, even though it was never hidden.
    EXPECT_FALSE(detached.is_visible_in_tree());
}

TEST(SignalTest, OnceFiresOnceAndConnectUniqueDoesNotDuplicate) {
    Signal<int> signal;
    Lifetime owner;
    int once_hits = 0, unique_hits = 0;
    signal.once(owner, [&](int) { ++once_hits; });
    signal.connect_unique(
        owner, [&](int) { ++unique_hits; }, "k");
    // The same owner and key are already connected, so the new handler is refused and 0 comes back
    // in place of a connection id.
    EXPECT_EQ(signal.connect_unique(
                  owner, [&](int) { ++unique_hits; }, "k"),
              0u);
    signal.emit(1);
    signal.emit(2);
    EXPECT_EQ(once_hits, 1);
    // Two emissions with one surviving connection give 2; a duplicate would have given 4.
    EXPECT_EQ(unique_hits, 2);
    EXPECT_TRUE(signal.is_connected(owner, "k"));
}

TEST(SignalTest, EmitSurvivesReceiversDyingAndDisconnectingMidway) {
    Signal<> signal;
    std::vector<std::string> calls;
    auto first = std::make_unique<Lifetime>();
    auto second = std::make_unique<Lifetime>();
    // Declared ahead of the first handler, which captures it by reference; the real id is filled
    // in once the third connection exists, before the signal is emitted.
    ConnectionId third_id = 0;
    Lifetime third;
    signal.connect(*first, [&] {
        calls.push_back("first");
        second.reset();               // a later receiver dies during the emission
        signal.disconnect(third_id);  // and another is disconnected
    });
    signal.connect(*second, [&] { calls.push_back("second"); });
    third_id = signal.connect(third, [&] { calls.push_back("third"); });
    signal.emit();
    // Receivers removed during an emission must be skipped in that same emission, not only from
    // the next one on.
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    first.reset();
    signal.emit();
    // The first and second receivers have died and the third was disconnected, so no entry may
    // remain after this further emission.
    EXPECT_EQ(signal.connection_count(), 0u);
}

TEST(SignalTest, ReceiverFreedByItsOwnHandlerIsSafe) {
    SceneTree tree;
    Signal<> signal;
    Node* node = tree.root()->make_child<Node>("Self");
    int hits = 0;
    signal.connect(node->lifetime(), [&] {
        ++hits;
        // The returned ownership is dropped, so the node and its lifetime end here. The handler
        // uses only captured locals of the test, and the second emit must find no receiver, which
        // leaves hits at 1.
        tree.root()->remove_child(node);  // frees the receiver while its handler runs
    });
    signal.emit();
    signal.emit();
    EXPECT_EQ(hits, 1);
}

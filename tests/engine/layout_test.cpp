/*
 * Drives the layout loader end to end: JSON files are written under a temporary data root, turned
 * into node trees by a LayoutFactory, and the trees and captured log lines are then checked. The
 * fixture supplies the root, the factory and an emptied parse cache; that cache outlives a single
 * factory, so it has to be cleared whenever a path is rewritten with new content. CardView stands
 * for a class that a game registers, and shows meta, instance overrides and method tracks reaching
 * real code. The last two tests need no files and cover the numbered-name lookups.
 */
#include "engine/layout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation_player.h"
#include "engine/button.h"
#include "engine/containers.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "ui_test_util.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A game class as the game registers one: it reads its layout's meta in ready().
class CardView : public Control {
public:
    // The static_class_info() defined below the class belongs to this line; the class body has no
    // other declaration for it.
    ENG_CLASS_INFO()
    int kind = -1;
    // The meta list turned back into text, so a test can compare nested values as one string: [1,
    // "a"] in the layout is expected here as [1,"a"].
    std::string list_json;
    int flips = 0;
    void ready() override {
        // The fallback equals the field's initial value, so a card without usable meta cannot pass
        // for kind 2 or 3.
        kind = to_int(get_meta("kind"), -1);
        list_json = to_string(get_meta("list"));
    }
};

// Built once, on the first call, and chained to Control's info so that Control's properties such
// as custom_minimum_size also work on a card. The name "flip" is what a method track in an
// animation calls; renaming it here breaks the "show" animation below.
const ClassInfo& CardView::static_class_info() {
    static const ClassInfo info = ClassBuilder<CardView>("CardView", &Control::static_class_info())
                                      .method("flip", [](CardView& self) { ++self.flips; })
                                      .build();
    return info;
}

// Gives each test its own data root, named after the test, so files of one test are not seen by
// another. Tests call write() first and instantiate() second.
class LayoutTest : public ::testing::Test {
protected:
    fs::path dir;
    // Held by pointer because it can only be made once dir is known, and must be released before
    // the folder is deleted.
    std::unique_ptr<test::DataRootScope> root;
    LayoutFactory factory;

    // Leftovers of an aborted run are removed first. The cache is cleared because layouts parsed
    // by an earlier test in this process could otherwise answer for the same path. CardView is
    // registered by the name that layouts give under "class".
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("casenotes_layout_" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        root = std::make_unique<test::DataRootScope>(dir.string());
        clear_layout_cache();
        register_engine_types(factory);
        factory.register_type<CardView>("CardView");
    }
    // Undoes SetUp: cached layouts go first, then the data root is given up, and only then is its
    // folder deleted.
    void TearDown() override {
        clear_layout_cache();
        root.reset();
        fs::remove_all(dir);
    }
    // Takes a layout path as instantiate() does, without extension: "Scenes/ui/card" becomes
    // Scenes/ui/card.json under dir. The stream is a temporary, so the text is flushed and closed
    // when the statement ends and can be read straight away.
    void write(const std::string& path, const std::string& text) {
        const fs::path file = dir / (path + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};

// A file that cannot be used gives a null node and exactly one ERROR line naming the path, whether
// it is absent, cut short, empty or valid JSON that is not an object.
TEST_F(LayoutTest, MissingOrMalformedLayoutsLogOneLineAndYieldNothing) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
    };
    const Case cases[] = {
        {"missing", nullptr}, {"truncated", "{ \"type\": "},   {"root is a list", "[1, 2]"},
        {"empty file", ""},   {"root is text", "\"Control\""},
    };
    // Numbers the paths (case0, case1, ...) so that a result remembered for one case cannot answer
    // the next.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "Scenes/bad/case" + std::to_string(n++);
        // A null content leaves the file unwritten, while "" still creates an empty one; the two
        // are separate cases.
        if (c.content) write(path, c.content);
        LogCapture log;
        EXPECT_EQ(factory.instantiate(path), nullptr);
        // Fatal on purpose: the next lines index the first entry, which must exist.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::ERROR);
        EXPECT_NE(log.lines()[0].text.find(path), std::string::npos) << log.lines()[0].text;
    }
}

// Card is a layout of its own that Game instances three times: Card1 as written, Card2 with other
// meta, Card3 with another size and an added child. This shows that overrides stay with the one
// instance.
TEST_F(LayoutTest, ClassMetaInstanceAndAnimations) {
    write("Scenes/ui/card", R"({
        "type": "Control", "class": "CardView", "name": "Card",
        "meta": {"kind": 2, "list": [1, "a"]},
        "props": {"custom_minimum_size": [120, 160]},
        "children": [{"type": "Label", "name": "Title", "props": {"text": "角色"}}]
    })");
    // The root leaves out "type" and is expected to become a plain Control. Track paths start at
    // the player's parent, so "Row" names a sibling of "Anim". The "_comment" key must not be
    // logged as unknown.
    write("Scenes/game", R"({
        "name": "Game",
        "_comment": "keys starting with an underscore are notes",
        "children": [
            {"type": "HBoxContainer", "name": "Row", "props": {"separation": 8}, "children": [
                {"instance": "Scenes/ui/card", "name": "Card1"},
                {"instance": "Scenes/ui/card", "name": "Card2", "meta": {"kind": 3}},
                {"instance": "Scenes/ui/card", "name": "Card3", "props": {"custom_minimum_size": [200, 160]},
                 "children": [{"type": "ColorRect", "name": "Badge"}]}
            ]},
            {"type": "AnimationPlayer", "name": "Anim", "animations": {
                "show": {"length": 0.5, "tracks": [
                    {"type": "value", "path": "Row:modulate:a", "keys": [[0, 0.0], [0.5, 1.0]]},
                    {"type": "method", "path": "Row/Card1", "keys": [[0.25, "flip"]]}
                ]}
            }}
        ]
    })");
    LogCapture log;
    SceneTree tree;
    std::unique_ptr<Node> scene = factory.instantiate("Scenes/game");
    ASSERT_NE(scene, nullptr);
    // Entering the tree runs ready(), where the cards read their meta, so kind and list_json are
    // only valid after this line. The tree now owns the scene and game is a borrowed pointer.
    Node* game = tree.root()->add_child(std::move(scene));
    // The message is evaluated only when the check fails, so the first line is not read from an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;

    EXPECT_EQ(game->name(), "Game");
    EXPECT_STREQ(game->type_name(), "Control");
    const std::vector<CardView*> cards = find_numbered_as<CardView>(*game, "Card%d", 1, 3);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->kind, 2);
    EXPECT_EQ(cards[1]->kind, 3) << "meta on the instance overrides its root's";
    EXPECT_EQ(cards[0]->list_json, R"([1,"a"])");
    EXPECT_EQ(find_by_name_as<Label>(*cards[2], "Title")->text(), "角色");
    EXPECT_NE(cards[2]->find("Badge"), nullptr) << "children added to an instance";
    // The row places its children during a step; sizes and positions are checked only after one.
    tree.step();
    EXPECT_EQ(cards[0]->size(), Vec2(120, 160));
    EXPECT_EQ(cards[2]->size(), Vec2(200, 160)) << "props on the instance override its root's";
    // Card1 is 120 wide and the separation is 8, so Card2 starts at 120 + 8 = 128.
    EXPECT_FLOAT_EQ(cards[1]->position().x, 128.0f);

    auto* anim = find_by_name_as<AnimationPlayer>(*game, "Anim");
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(anim->has_animation("show"));
    anim->play("show");
    // Enough steps to play the 0.5 s animation to its end, so the fade rests on its last key, 1.0,
    // and the method key at 0.25 has been passed once.
    for (int i = 0; i < 31; ++i) tree.step();
    EXPECT_FLOAT_EQ(to_float(game->find("Row")->get_property("modulate:a")), 1.0f);
    // Exactly one call: the key fires when playback crosses it, not again on the frames that
    // follow.
    EXPECT_EQ(cards[0]->flips, 1);
}

// A fault inside a layout costs only the part it concerns: a node still comes back, and one line
// reports the problem with the file's path and the offending name.
TEST_F(LayoutTest, UnknownTypeClassAndPropertyAreLoggedAndTheRestBuilds) {
    struct Case {
        const char* name;
        const char* json;
        LogLevel level;
        // Pieces of text that must all occur in the logged line, in no particular order.
        std::vector<const char*> fragments;
    };
    // With one line allowed per case, the unknown type must not also complain about its "sparkle"
    // property. CardView is registered over Control, so asking for it on a Label is a mismatch and
    // only a WARN, whereas an unregistered class is an ERROR.
    const Case cases[] = {
        {"unknown type",
         R"({"type": "Fancy", "props": {"size": [10, 10], "sparkle": 1}, "children": [{"type": "Label", "name": "Kid"}]})",
         LogLevel::ERROR,
         {"Fancy"}},
        {"unknown property",
         R"({"type": "Label", "name": "Lbl", "props": {"text": "a", "colour": "#fff"}})",
         LogLevel::WARN,
         {"colour", "Lbl"}},
        {"unknown class", R"({"type": "Button", "class": "Nope"})", LogLevel::ERROR, {"Nope"}},
        {"class of another type",
         R"({"type": "Label", "class": "CardView"})",
         LogLevel::WARN,
         {"CardView", "Label"}},
        {"bad property value",
         R"({"type": "Label", "props": {"text": {"zh": "a"}}})",
         LogLevel::WARN,
         {"text"}},
        {"animations on a plain node",
         R"({"type": "Control", "animations": {}})",
         LogLevel::WARN,
         {"AnimationPlayer"}},
        {"bad animation",
         R"({"type": "AnimationPlayer", "animations": {"spin": {"tracks": 5}}})",
         LogLevel::WARN,
         {"spin"}},
        {"unknown key", R"({"type": "Control", "chlidren": []})", LogLevel::WARN, {"chlidren"}},
        {"missing instance",
         R"({"children": [{"instance": "Scenes/none"}, {"type": "Label", "name": "Kid"}]})",
         LogLevel::ERROR,
         {"Scenes/none"}},
        {"instance of itself",
         R"({"children": [{"instance": "Scenes/self"}, {"type": "Label", "name": "Kid"}]})",
         LogLevel::ERROR,
         {"Scenes/self"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The self-instancing case must be stored under the very path its JSON names, or it would
        // be just another missing instance. Comparing with a std::string compares the characters,
        // not the pointers.
        const std::string path = c.name == std::string("instance of itself") ? "Scenes/self" : "Scenes/t";
        // Most cases rewrite the same Scenes/t, so without this the second case would get the
        // first one's parsed file.
        clear_layout_cache();
        write(path, c.json);
        LogCapture log;
        std::unique_ptr<Node> node = factory.instantiate(path);
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(log.lines().size(), 1u)
            << log.lines()[0].text << (log.lines().size() > 1 ? log.lines()[1].text : "");
        const LogLine& line = log.lines()[0];
        EXPECT_EQ(line.level, c.level) << line.text;
        EXPECT_NE(line.text.find(path), std::string::npos) << line.text;
        for (const char* f : c.fragments) EXPECT_NE(line.text.find(f), std::string::npos) << line.text;
        // Applies to the three cases that declare a "Kid": one below the unknown type, two beside
        // an instance that fails to load.
        if (std::string(c.json).find("\"Kid\"") != std::string::npos) {
            EXPECT_NE(node->find("Kid"), nullptr);
        }
    }
}

// Guards the property names that layout files rely on. A renamed or dropped property shows up as a
// logged line, and each such line fails the test.
TEST_F(LayoutTest, EveryEngineTypeTakesItsPropertiesByName) {
    // The spellings vary on purpose: alignment is given as "center" and as 2, stretch_mode as a
    // name and as 6, colours as hex text and as number lists, and separation also under its
    // theme_override_constants name.
    write("Scenes/all",
          R"({"type": "Control", "name": "All", "props": {"anchors_preset": "full_rect"}, "children": [
        {"type": "Node", "name": "N"},
        {"type": "Node2D", "props": {"position": [1, 2], "rotation_degrees": 90}},
        {"type": "CanvasLayer", "props": {"layer": 100}},
        {"type": "Button", "props": {"text": "OK", "font_size": 30, "toggle_mode": true, "button_pressed": true,
            "disabled": false, "flat": true, "font_color": "#ffffff", "texture_normal": "",
            "patch_margin_left": 4, "stretch_mode": "keep_aspect_centered", "mouse_filter": "pass"}},
        {"type": "TextureButton", "props": {"ignore_texture_size": true, "flip_h": true}},
        {"type": "Label", "props": {"text": "标题", "font_size": 40, "horizontal_alignment": "center",
            "vertical_alignment": "center", "autowrap": true, "outline_size": 2, "outline_color": [0, 0, 0]}},
        {"type": "RichTextLabel", "props": {"text": "[wave]x", "default_color": "#691d1d", "bbcode_enabled": true,
            "fit_content": true}},
        {"type": "TextureRect", "props": {"texture": "", "stretch_mode": 6, "expand_mode": 1, "flip_v": true}},
        {"type": "ColorRect", "props": {"color": [0, 0, 0, 0.5]}},
        {"type": "NinePatchRect", "props": {"texture": "", "patch_margin_left": 8, "patch_margin_bottom": 8}},
        {"type": "Sprite2D", "props": {"texture": "", "centered": false, "hframes": 2, "frame": 1, "offset": [3, 3]}},
        {"type": "HBoxContainer", "props": {"separation": 12, "alignment": "center"}},
        {"type": "VBoxContainer", "props": {"theme_override_constants/separation": 12, "alignment": 2}},
        {"type": "GridContainer", "props": {"columns": 6, "h_separation": 2, "v_separation": 2}},
        {"type": "MarginContainer", "props": {"margin_left": 10, "margin_top": 10, "margin_right": 10, "margin_bottom": 10}},
        {"type": "CenterContainer", "props": {"use_top_left": true}},
        {"type": "ScrollContainer", "props": {"scroll_horizontal": 0, "children_clickable": true, "scroll_deadzone": 12}},
        {"type": "LineEdit", "props": {"text": "", "placeholder_text": "输入", "max_length": 32}},
        {"type": "AnimationPlayer", "props": {"autoplay": ""}}
    ]})");
    LogCapture log;
    std::unique_ptr<Node> node = instantiate_layout("Scenes/all");  // the app's factory
    ASSERT_NE(node, nullptr);
    // Adds a failure per line instead of stopping at the first, so one run lists all rejected
    // properties.
    for (const LogLine& l : log.lines()) ADD_FAILURE() << l.text;
    // Must be raised when an element is added to the JSON above; new ones belong at the end, since
    // the checks below use indexes 1 and 3.
    EXPECT_EQ(node->child_count(), 19);
    EXPECT_STREQ(node->child(1)->type_name(), "Node2D");
    EXPECT_EQ(node->child(3)->name(), "Button") << "an unnamed element is named by its type";
    // The JSON lists toggle_mode ahead of button_pressed; keep that order, as this check depends
    // on it.
    EXPECT_EQ(node->child(3)->get_property("button_pressed"), Variant(true)) << "props apply in file order";
}

// The second write changes the file on disk, yet the old text comes back until the cache is
// cleared. An edited layout is therefore not picked up by itself.
TEST_F(LayoutTest, ParsedFilesAreCachedUntilCleared) {
    write("Scenes/c", R"({"type": "Label", "props": {"text": "first"}})");
    EXPECT_EQ(factory.instantiate("Scenes/c")->get_property("text"), Variant(std::string("first")));
    write("Scenes/c", R"({"type": "Label", "props": {"text": "second"}})");
    EXPECT_EQ(factory.instantiate("Scenes/c")->get_property("text"), Variant(std::string("first")));
    clear_layout_cache();
    EXPECT_EQ(factory.instantiate("Scenes/c")->get_property("text"), Variant(std::string("second")));
    EXPECT_EQ(factory.instantiate("Scenes/c")->name(), "c") << "a root without a name takes the file's";
}

// The number replaces the placeholder wherever it stands, %02d pads 4 to "04", and a pattern
// without a placeholder gets the number appended, as in "Plain2".
TEST(LayoutLookup, NumberedNames) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"Btn%d", 3, "Btn3"},     {"Pingtu%d", 12, "Pingtu12"},
        {"Mima_%d", 0, "Mima_0"}, {"Suipian%02d", 4, "Suipian04"},
        {"Plain", 2, "Plain2"},   {"N%d", -1, "N-1"},
        {"%d_x", 7, "7_x"},
    };
    for (const auto& [pattern, n, expect] : cases) EXPECT_EQ(numbered_name(pattern, n), expect) << pattern;
}

TEST(LayoutLookup, FindNumberedKeepsOrderAndSkipsGaps) {
    Node root("Root");
    Node* holder = root.make_child<Node>("Holder");
    // Added out of order and without a 3, so the result can only be 1, 2, 4 if the search goes by
    // number and not by child order.
    for (int i : {4, 1, 2}) holder->make_child<Node>("Pingtu" + std::to_string(i));
    // Both ends of the range count: 4 is the last number tried and is found. The nodes sit below
    // Holder, so the search has to go deeper than root's own children.
    const std::vector<Node*> found = find_numbered(root, "Pingtu%d", 1, 4);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->name(), "Pingtu1");
    EXPECT_EQ(found[1]->name(), "Pingtu2");
    EXPECT_EQ(found[2]->name(), "Pingtu4");
    // The starting node itself is a candidate, not only its descendants.
    EXPECT_EQ(find_by_name(root, "Root"), &root);
    EXPECT_EQ(find_by_name(root, "Pingtu2"), found[1]);
    EXPECT_EQ(find_by_name(root, "Nothing"), nullptr);
}

}  // namespace
}  // namespace eng

#include "data/case_list.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/json_read.h"
#include "engine/log.h"

namespace {

struct FieldCase {
    const char* object;
    int expected;
};

// The key index reads a field as a parsed object would hold it.
TEST(CaseList, WholeFieldOfEachReadsAsTheParsedObjectsHoldIt) {
    const std::vector<FieldCase> cases = {
        {R"({"k": 7})", 7},
        {R"({"other": 7})", 0},
        {R"({"k": "7"})", 0},
        {R"({"k": 3.7})", 3},
        {R"({"k": -2.0})", -2},
        {R"({"k": 1, "k": 2})", 2},  // the last of repeated keys
        {R"({"\u006b": 5})", 5},     // an escaped key is the same key
        {R"({"k": 99999999999999999999})", 2147483647},
        {R"({"x": {"k": 4}, "k": 6})", 6},  // a nested key is another object's
        {R"({"k": [1]})", 0},
        {R"({"k": null})", 0},
    };
    std::string text = "[";
    for (const FieldCase& c : cases) text += std::string(c.object) + ",\n";
    text += "\"not an object\"]";
    CaseList list;
    int skipped = 0;
    ASSERT_TRUE(list.assign_from_text(std::string_view(text), [&](const std::string&) { ++skipped; }));
    EXPECT_EQ(skipped, 1);
    const std::vector<int> keys = list.whole_field_of_each("k");
    ASSERT_EQ(keys.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(keys[i], cases[i].expected) << cases[i].object;
    }
    // Objects handed in whole are read from themselves, and survive forget().
    list.push_back({{"k", 11}});
    list.forget(list.size() - 1);
    EXPECT_EQ(list.whole_field_of_each("k").back(), 11);
    EXPECT_EQ(list[list.size() - 1]["k"], 11);
}

TEST(CaseList, AForgottenObjectIsParsedAgainFromTheText) {
    CaseList list;
    ASSERT_TRUE(list.assign_from_text(std::string_view(R"([{"a": 1}, {"a": 2}])"), nullptr));
    list[1]["a"] = 5;  // a change to the parsed copy lives until it is let go
    EXPECT_EQ(list[1]["a"], 5);
    list.forget(1);
    EXPECT_EQ(list[1]["a"], 2);
}

// Windows this small make a short list a long one.
constexpr std::size_t SMALL_WINDOW = 1024;
constexpr std::size_t TINY_WINDOW = 64;

// A list of cases checked in several windows of SMALL_WINDOW bytes, laid out as `dump(indent)` lays
// it out (-1: all on one line, -2: one case per indented line), with `odd` put in as the element
// at `at`.
std::string long_list(int indent, const std::string& odd, std::size_t at) {
    constexpr std::size_t CASES = 12;
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < CASES; ++i) {
        nlohmann::json level = {{"id", i}, {"title", "雨夜庄园 },{ \"引号\""}, {"zhengxiongList", {1, 2, 3}}};
        for (int j = 0; j < 3; ++j)
            level["duihuaList"].push_back(
                {{"duihua", std::string(40, 'x') + "，我在花园里。"}, {"duihuaId", j}});
        list.push_back(std::move(level));
    }
    std::string text = indent >= -1 ? list.dump(indent) : "[";
    if (indent < -1) {
        for (std::size_t i = 0; i < list.size(); ++i) text += (i ? ",\n  " : "\n  ") + list[i].dump();
        text += "\n]";
    }
    if (odd.empty()) return text;
    // Splice the odd element in before case `at` (or before the closing bracket).
    std::size_t place = text.size() - 1;
    if (at < list.size()) {
        const std::string marker =
            indent < 0 ? "{\"duihuaList\"" : "{\n" + std::string(2 * indent, ' ') + "\"duihuaList\"";
        place = 0;
        for (std::size_t seen = 0; seen <= at; ++seen) place = text.find(marker, place + (seen ? 1 : 0));
    }
    const bool at_end = at >= list.size();
    return text.substr(0, place) + (at_end ? "," : "") + odd + (at_end ? "" : ",") + text.substr(place);
}

struct ElementCase {
    const char* element;
    bool list_is_json;  // what the ordinary parser says of a list holding it
};

// The list takes exactly what the ordinary parser takes, wherever in a long list the element
// lies and however the list is laid out; what it takes always parses again case by case.
TEST(CaseList, ALongListIsTakenExactlyWhenItIsJson) {
    const std::vector<ElementCase> cases = {
        {R"({"a": tru})", false},
        {R"({"a": truex})", false},
        {R"({"a": nul})", false},
        {R"({"a": 1,})", false},
        {R"({"a" 1})", false},
        {R"({"a": {"b"}})", false},
        {R"({"a": [1 2]})", false},
        {R"({"a": ["k": 1]})", false},
        {R"({"a": ["k" "v"]})", false},
        {R"({"a": "k": 1})", false},
        {R"("k": 1)", false},
        {R"("k" "v")", false},
        {R"({"a": [true: 1]})", false},
        {R"({"a": [null "v"]})", false},
        {R"({"a": [-1 "v"]})", false},
        {R"(["":}])", false},
        {R"({"a": ["k":}]})", false},
        {R"({"a": 01})", false},
        {R"({"a": 1.})", false},
        {R"({"a": -})", false},
        {R"({"a": 1e})", false},
        {R"({"a": "\x"})", false},
        {R"({"a": "\u12"})", false},
        {R"({"a": "\ud800"})", false},
        {R"({"a": "\udc00"})", false},
        {R"({"a": "\ud800\u0041"})", false},
        {R"({"a": "\ud800x"})", false},
        {R"({"\q": 1})", false},
        {R"({"\udc00": 1})", false},
        {R"({"\ud800": 1})", false},
        {R"({"\u006b\"\\": "\/\b\f\n\r\t\u00e9\uD83D\uDE00"})", true},
        {"{\"a\": \"tab\there\"}", false},
        {"{\"a\": \"\xff\"}", false},
        {R"({"a": 1} {"b": 2})", false},
        {R"({"a": "unclosed})", false},
        {R"({"a": [})", false},
        {R"(})", false},
        {R"({"a": 1}})", false},
        {R"({"a": 123456789012345678901234567890})", true},  // beyond simdjson, not beyond JSON
        {R"({"a": "\ud83d\ude00 \"},{\" \\"})", true},
        {R"({"a": [], "b": {}, "c": [[{}]], "d": -0.5e-3, "e": null, "f": false})", true},
        {R"("a string")", true},
        {R"([1, {"x": 2}])", true},
        {R"(null)", true},
        {R"(-12.5)", true},
    };
    eng::LogCapture quiet;
    for (const int indent : {2, -1, -2}) {
        for (const ElementCase& c : cases) {
            for (const std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{12}}) {
                const std::string text = long_list(indent, c.element, at);
                SCOPED_TRACE(std::string(c.element) + " at " + std::to_string(at) + ", indent " +
                             std::to_string(indent));
                const auto expected = json_read::parse(text);
                ASSERT_EQ(expected.has_value(), c.list_is_json);
                std::vector<nlohmann::json> objects;
                std::vector<std::string> others;
                for (const nlohmann::json& item : expected ? *expected : nlohmann::json::array()) {
                    if (item.is_object())
                        objects.push_back(item);
                    else
                        others.push_back(json_read::text_for_log(item));
                }
                // Windows of several cases, and windows shorter than one case.
                for (const std::size_t window : {SMALL_WINDOW, TINY_WINDOW}) {
                    CaseList list(window);
                    std::vector<std::string> skipped;
                    const bool taken = list.assign_from_text(
                        std::string_view(text), [&](const std::string& s) { skipped.push_back(s); });
                    EXPECT_EQ(taken, c.list_is_json) << window;
                    if (!taken) {
                        EXPECT_TRUE(list.empty());
                        EXPECT_TRUE(skipped.empty());
                        continue;
                    }
                    EXPECT_EQ(skipped, others);
                    ASSERT_EQ(list.size(), objects.size());
                    for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(list[i], objects[i]) << i;
                }
            }
        }
    }
    EXPECT_FALSE(quiet.contains("关卡数据解析失败"));
}

// Short lists, and what may surround a list.
TEST(CaseList, TheListIsTheWholeText) {
    const std::vector<std::pair<const char*, int>> cases = {
        {"[]", 0},
        {" \r\n[ \t]\n", 0},
        {R"([{"a": 1}])", 1},
        {"\n[\r\n  {\"a\": 1},\r\n  {\"b\": 2}\r\n]\r\n", 2},
        {R"([{"a": 1}] x)", -1},
        {R"([{"a": 1}] ])", -1},
        {R"([{"a": 1}, ])", -1},
        {R"([, {"a": 1}])", -1},
        {R"([{"a": 1})", -1},
        {"[", -1},
        {"", -1},
        {R"({"a": 1})", -1},
    };
    for (const auto& [text, count] : cases) {
        CaseList list;
        EXPECT_EQ(list.assign_from_text(std::string_view(text), nullptr), count >= 0) << text;
        EXPECT_EQ(list.size(), static_cast<std::size_t>(count < 0 ? 0 : count)) << text;
    }
}

}  // namespace

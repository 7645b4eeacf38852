#include "data/case_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace

#pragma once
// Scripted runs: one command a line, on the fixed clock, through the real input dispatch.
//   wait SECONDS | frames N | click PATH | click_at X Y | drag X1 Y1 X2 Y2 [STEPS] | key NAME
//   screenshot FILE | expect_log TEXT | expect_no_log TEXT | expect_visible PATH | expect_hidden PATH
//   expect_text PATH TEXT | expect_property PATH NAME VALUE | dump [PATH] | quit   ("#" starts a comment)
//   (expect_property compares the named property as text: true/false, 3, 0.500000, a string)
// expect_log and expect_no_log look at the lines since the previous one of them.
// PATH: names from the tree root joined by "/"; "//NAME" finds NAME anywhere below (depth first,
// a visible node preferred), "NAME#K" is child K of NAME.

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/log.h"

class App;

namespace eng {
class Node;
}

class ScriptRunner {
public:
    explicit ScriptRunner(App& app);

    // Reads the script; false with a message when the file cannot be read.
    bool load_file(const std::string& path, std::string& error);
    void load_text(const std::string& text, const std::string& name = "script");
    // Runs every line; 0 when all succeeded, 1 (with a message on stderr naming the line) otherwise.
    int run();
    const std::string& failure() const { return failure_; }
    // Runs one line as a script line would run; false with the reason when it fails.
    bool run_line(const std::string& text, std::string& error);

    // Path lookup as scripts write it; nullptr when nothing matches.
    static eng::Node* resolve(eng::Node* root, const std::string& path, bool require_visible);

private:
    struct Line {
        int number = 0;
        std::string text;
    };
    bool execute(const Line& line, bool& quit, std::string& error);
    void frames(long long count);
    void pointer(eng::InputType type, eng::Vec2 at, int button);
    // Moves the pointer to the point and holds the left button down for a frame.
    void press(eng::Vec2 at);
    // Lets the left button go at the point, then a frame.
    void release(eng::Vec2 at);
    void dump(eng::Node* node, int depth) const;

    App& app_;
    std::string name_;
    std::vector<Line> lines_;
    size_t log_cursor_ = 0;
    std::string failure_;
};

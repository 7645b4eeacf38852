/*
 * Plays the game with random or recorded input and stops at the first sign of trouble. The
 * constructor loads the replay lines and opens the record file; run() then takes one line at a
 * time, from the replay or from next_event(), writes it to the record, hands it to the
 * ScriptRunner and asks broken_state() for a verdict. Made-up events are text too, so playing and
 * replaying share one path. Targets are read from the live tree, so a seed repeats its choices
 * only while the game shows the same controls.
 */
#include "app/monkey.h"

#include <algorithm>
#include <cinttypes>
#include <optional>

#include "app/app.h"
#include "engine/button.h"
#include "engine/control.h"
#include "engine/files.h"
#include "engine/renderer.h"
#include "engine/scene_tree.h"
#include "services/level_manager.h"

namespace {

// How often each kind of event comes, out of their sum. Presses on controls lead, since that is
// where the game reacts; the rest reach what no control offers.
struct Mix {
    // The weights add up to 100, so each one reads as a percentage; next_event() sums them itself,
    // so changing one needs no other edit.
    int control_press = 48;
    int anywhere_press = 12;
    int drag = 10;
    int wheel = 4;
    int back = 6;
    int wait = 19;
    int screenshot = 1;
};

struct Target {
    eng::Rect2 rect;
    int weight;
};

// The controls a press can reach, as dump lists them: visible, taking the pointer, on screen.
void collect_targets(const eng::Node& node, std::vector<Target>& out) {
    // A hidden node ends the walk for its whole subtree. A control that ignores the pointer or
    // lies off screen is only left out itself, and its children are still visited.
    if (!node.is_visible_in_tree()) return;
    if (const auto* control = dynamic_cast<const eng::Control*>(&node);
        control && control->mouse_filter() != eng::MouseFilter::IGNORE) {
        const eng::Rect2 screen({0, 0}, {eng::DESIGN_WIDTH, eng::DESIGN_HEIGHT});
        const eng::Rect2 r = control->global_rect().intersection(screen);
        if (r.size.x >= 1.0f && r.size.y >= 1.0f) {
            const auto* button = dynamic_cast<const eng::Button*>(control);
            // An enabled button weighs six times as much as a disabled one or a plain control,
            // which stay in at 1 so that presses without an expected effect are tried too.
            out.push_back({r, button ? (button->is_disabled() ? 1 : 6) : 1});
        }
    }
    for (const auto& child : node.children()) collect_targets(*child, out);
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

// random_ reads options_.seed after the argument was moved into options_, which relies on options_
// being declared before random_ in the class.
Monkey::Monkey(App& app, Options options)
    : app_(app), options_(std::move(options)), runner_(app), random_(options_.seed ^ 0x6d6f6e6b6579ULL) {
    if (!options_.replay.empty()) {
        const eng::FileData file = eng::read_file(options_.replay, eng::FileKind::SCRIPT);
        if (!file.ok) std::fprintf(stderr, "monkey: %s\n", file.reason.c_str());
        std::string line;
        // The added newline closes a last line that has none of its own; without it that event
        // would be dropped.
        for (char c : file.bytes + "\n") {
            if (c != '\n') {
                line += c;
                continue;
            }
            line = trimmed(line);
            if (!line.empty() && line[0] != '#') replay_lines_.push_back(line);
            line.clear();
        }
    }
    if (!options_.record.empty()) {
        // Mode "w" empties the file. The replay is already in memory by now, so recording over the
        // file being replayed does not lose its lines.
        record_ = std::fopen(options_.record.c_str(), "w");
        if (!record_) std::fprintf(stderr, "monkey: cannot write %s\n", options_.record.c_str());
        if (record_) std::fprintf(record_, "# monkey --seed %" PRIu64 "\n", options_.seed);
    }
}

Monkey::~Monkey() {
    if (record_) std::fclose(record_);
}

std::string Monkey::next_event() {
    const Mix mix;
    const int total =
        mix.control_press + mix.anywhere_press + mix.drag + mix.wheel + mix.back + mix.wait + mix.screenshot;
    int pick = random_.range(0, total - 1);
    // Walks the weights by subtraction, so the calls must follow one another in a single else-if
    // chain. With pick 55, control_press leaves 7 and anywhere_press leaves -5, so a press
    // anywhere is chosen.
    const auto take = [&pick](int weight) {
        pick -= weight;
        return pick < 0;
    };
    const auto point_in = [this](const eng::Rect2& r) {
        // Away from the very edge, where a neighbour may own the pixel.
        const float x = r.position.x + r.size.x * static_cast<float>(random_.range_real(0.1, 0.9));
        const float y = r.position.y + r.size.y * static_cast<float>(random_.range_real(0.1, 0.9));
        return eng::Vec2(x, y);
    };
    const auto anywhere = [this] {
        return eng::Vec2(static_cast<float>(random_.range(0, static_cast<int>(eng::DESIGN_WIDTH) - 1)),
                         static_cast<float>(random_.range(0, static_cast<int>(eng::DESIGN_HEIGHT) - 1)));
    };
    const auto on_a_control = [&]() -> std::optional<eng::Vec2> {
        std::vector<Target> targets;
        collect_targets(*app_.tree().root(), targets);
        int weights = 0;
        for (const Target& t : targets) weights += t.weight;
        // Without targets the range below would run from 0 to -1; the empty result makes the
        // callers fall back to anywhere().
        if (weights == 0) return std::nullopt;
        // The same walk over the targets: with weights 6, 1, 1 and w = 6 the first leaves 0, the
        // second -1, so the second is pressed.
        int w = random_.range(0, weights - 1);
        for (const Target& t : targets) {
            w -= t.weight;
            if (w < 0) return point_in(t.rect);
        }
        return std::nullopt;
    };
    char line[160];
    if (take(mix.control_press)) {
        // The argument of value_or is computed first, so anywhere() draws its numbers even when a
        // control was found. Drawing them only on demand would change what a given seed plays.
        const eng::Vec2 at = on_a_control().value_or(anywhere());
        // The point is rounded to whole units in the text, and the text is what runs, so the
        // recorded event and the played one cannot differ.
        std::snprintf(line, sizeof line, "click_at %.0f %.0f", at.x, at.y);
    } else if (take(mix.anywhere_press)) {
        const eng::Vec2 at = anywhere();
        std::snprintf(line, sizeof line, "click_at %.0f %.0f", at.x, at.y);
    } else if (take(mix.drag)) {
        // Six drags in ten aim to start on a control. Half of all drags then move by an offset,
        // mostly sideways, which may end off screen; the others end at a random point on it.
        const eng::Vec2 from = random_.unit() < 0.6 ? on_a_control().value_or(anywhere()) : anywhere();
        const eng::Vec2 to = random_.unit() < 0.5
                                 ? from + eng::Vec2(static_cast<float>(random_.range(-600, 600)),
                                                    static_cast<float>(random_.range(-200, 200)))
                                 : anywhere();
        std::snprintf(line, sizeof line, "drag %.0f %.0f %.0f %.0f %d", from.x, from.y, to.x, to.y,
                      random_.range(2, 15));
    } else if (take(mix.wheel)) {
        const eng::Vec2 at = on_a_control().value_or(anywhere());
        std::snprintf(line, sizeof line, "wheel %.0f %.0f %d", at.x, at.y, random_.unit() < 0.5 ? -1 : 1);
    } else if (take(mix.back)) {
        std::snprintf(line, sizeof line, "key %s", random_.unit() < 0.5 ? "Escape" : "AC Back");
    } else if (take(mix.wait) || options_.shots_dir.empty()) {
        // Mostly short, now and then long enough for a transition or an animation to end.
        const double u = random_.unit();
        // Squaring u favours short waits: u = 0.5 gives 0.55 seconds, and the longest is about
        // 2.05.
        std::snprintf(line, sizeof line, "wait %.2f", 0.05 + u * u * 2.0);
    } else {
        std::snprintf(line, sizeof line, "screenshot %s/monkey_%lld.png", options_.shots_dir.c_str(),
                      shots_++);
    }
    return line;
}

std::string Monkey::broken_state() {
    const auto& lines = app_.log_history().lines();
    // log_seen_ lives on between calls, so each check reads just the lines added since the last.
    // On an error it stays at that line, because the return comes before the increment.
    for (; log_seen_ < lines.size(); ++log_seen_)
        if (lines[log_seen_].level == eng::LogLevel::ERROR)
            return "logged the error \"" + lines[log_seen_].text + "\"";
    const LevelManager* level = app_.services().level;
    if (!level) return "";
    const int n = level->get_max_level_index();
    const auto outside = [](const char* name, int value, int lo, int hi) {
        return name + std::string(" is ") + std::to_string(value) + ", outside " + std::to_string(lo) + ".." +
               std::to_string(hi);
    };
    // Both ends are allowed: 0 passes as well as n itself, for the highest solved case and for the
    // current one.
    if (level->get_highest_level_index() < 0 || level->get_highest_level_index() > n)
        return outside("the highest solved case", level->get_highest_level_index(), 0, n);
    if (level->get_current_level_index() < 0 || level->get_current_level_index() > n)
        return outside("the current case", level->get_current_level_index(), 0, n);
    if (level->get_current_star_level() < 0)
        return "the star level is " + std::to_string(level->get_current_star_level());
    if (level->get_current_title_level() < 0)
        return "the title level is " + std::to_string(level->get_current_title_level());
    return "";
}

int Monkey::run() {
    const bool replaying = !options_.replay.empty();
    const long long count = replaying ? static_cast<long long>(replay_lines_.size()) : options_.events;
    // Checking before the first event keeps an error from startup from being blamed on event 1.
    if (const std::string broken = broken_state(); !broken.empty()) {
        std::fprintf(stderr, "monkey: at start the game %s\n", broken.c_str());
        return 1;
    }
    for (long long i = 0; i < count; ++i) {
        const std::string line = replaying ? replay_lines_[static_cast<size_t>(i)] : next_event();
        // The line is written before it runs, so the event that brings the game down is the last
        // one in the file. Replays are recorded as well.
        if (record_) {
            std::fprintf(record_, "%s\n", line.c_str());
            std::fflush(record_);  // a crash must still leave the events that led to it
        }
        std::string error;
        if (!runner_.run_line(line, error)) {
            std::fprintf(stderr, "monkey: event %lld (%s) failed: %s\n", i + 1, line.c_str(), error.c_str());
            return 1;
        }
        // Checked before the quit request, so an event that both logs an error and quits the game
        // still counts as a failure.
        const std::string broken = broken_state();
        if (!broken.empty()) {
            std::fprintf(stderr, "monkey: after event %lld (%s) %s\n", i + 1, line.c_str(), broken.c_str());
            return 1;
        }
        if (app_.quit_requested()) {
            std::printf("monkey: the game quit after event %lld (%s)\n", i + 1, line.c_str());
            return 0;
        }
    }
    std::printf("monkey: %lld events, seed %" PRIu64 ": every check held\n", count, options_.seed);
    return 0;
}

/*
 * Turns lines of text into input, waiting and checks on the running game. load_text() keeps the
 * meaningful lines with their numbers and run() executes them until one fails or the game quits,
 * while run_line() sends a single line through the same execute(). Commands that name a node go
 * through resolve(), which parses the path and searches the tree; input goes to the tree as
 * events, with frames stepped in between so the game can react. log_cursor_ is shared by the two
 * log checks and outlives each line.
 */
#include "app/script_runner.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>

#include "app/app.h"
#include "engine/button.h"
#include "engine/control.h"
#include "engine/files.h"
#include "engine/scene_tree.h"
#include "engine/texture_rect.h"

namespace {

// One step of a path. An unset child_index means the path gave no "#K", while -1 stands for one
// that could not be read.
struct Segment {
    bool deep = false;
    std::string name;
    std::optional<int> child_index;
};

// "//Board/Cell#2" becomes a deep segment "Board" and a direct segment "Cell" with child index 2.
// An empty path, "/" and "//" give no segments, which resolve() takes as no match.
std::vector<Segment> parse_path(const std::string& path) {
    std::vector<Segment> segments;
    bool deep = false;
    size_t pos = 0;
    if (path.rfind("//", 0) == 0) {
        deep = true;
        pos = 2;
    } else if (!path.empty() && path[0] == '/') {
        pos = 1;
    }
    // pos may equal the size, as after the slash in "a/"; substr then yields an empty part, so a
    // trailing slash adds no segment.
    while (pos <= path.size()) {
        const size_t slash = path.find('/', pos);
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        if (part.empty()) {
            deep = true;  // "a//b": search below a
        } else {
            Segment s;
            s.deep = deep;
            const size_t hash = part.find('#');
            if (hash != std::string::npos) {
                const std::string index = part.substr(hash + 1);
                char* end = nullptr;
                const long k = std::strtol(index.c_str(), &end, 10);
                // The whole text after "#" must be a number from 0 up: "#2x", "#-1" and a bare "#"
                // all end up as -1.
                if (!index.empty() && end && *end == '\0' && k >= 0)
                    s.child_index = static_cast<int>(k);
                else
                    s.child_index = -1;  // malformed: matches nothing
                part = part.substr(0, hash);
            }
            s.name = part;
            segments.push_back(std::move(s));
            // Deep search holds for one segment only, so in "//a/b" b must be a direct child of a.
            deep = false;
        }
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
    return segments;
}

// Lists matches depth first, a parent before its descendants, and goes on below a match, so nested
// nodes of the same name are all found. The starting node itself is not considered.
void collect_named(eng::Node* node, const std::string& name, std::vector<eng::Node*>& out) {
    for (const auto& c : node->children()) {
        if (c->name() == name) out.push_back(c.get());
        collect_named(c.get(), name, out);
    }
}

// Matches segment i below from and calls itself for the rest. It backtracks: for "//Panel/Ok", if
// the first Panel has no Ok, the next Panel is tried.
eng::Node* resolve_from(eng::Node* from, const std::vector<Segment>& segs, size_t i, bool require_visible) {
    // Visibility is demanded of the final node, where is_visible_in_tree() also takes its
    // ancestors into account.
    if (i == segs.size()) return (!require_visible || from->is_visible_in_tree()) ? from : nullptr;
    const Segment& seg = segs[i];
    std::vector<eng::Node*> candidates;
    // A part such as "#2" has an index but no name and picks a child of the current node itself.
    if (seg.name.empty()) {
        candidates.push_back(from);
    } else if (seg.deep) {
        collect_named(from, seg.name, candidates);
        // The partition is stable, so visible matches come first yet both groups keep their
        // depth-first order, and a path picks the same node each time for the same tree.
        std::stable_partition(candidates.begin(), candidates.end(),
                              [](eng::Node* n) { return n->is_visible_in_tree(); });
    } else {
        for (const auto& c : from->children())
            if (c->name() == seg.name) candidates.push_back(c.get());
    }
    for (eng::Node* c : candidates) {
        eng::Node* node = c;
        if (seg.child_index) {
            node = *seg.child_index >= 0 ? c->child(*seg.child_index) : nullptr;
            // A missing child or a malformed index rules out this candidate only; the others still
            // get their turn.
            if (!node) continue;
        }
        if (eng::Node* found = resolve_from(node, segs, i + 1, require_visible)) return found;
    }
    return nullptr;
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Splits off the first word; the rest (trimmed, one pair of surrounding quotes removed) is returned.
std::string split_first(const std::string& s, std::string& rest) {
    const std::string t = trim(s);
    const size_t sp = t.find_first_of(" \t");
    if (sp == std::string::npos) {
        rest.clear();
        return t;
    }
    rest = trim(t.substr(sp + 1));
    // Quotes let a value keep its outer spaces or be empty: "" becomes an empty text. A single
    // quote mark is too short to be a pair and stays.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
    return t.substr(0, sp);
}

bool parse_number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The number must fill the whole string, so "1.5s" fails. strtod also accepts "inf" and "nan",
    // which isfinite turns away before they reach a frame count.
    return end && *end == '\0' && std::isfinite(out);
}

}  // namespace

ScriptRunner::ScriptRunner(App& app) : app_(app) {}

// On a read error the lines loaded earlier stay as they were, since load_text() is not reached.
bool ScriptRunner::load_file(const std::string& path, std::string& error) {
    const eng::FileData file = eng::read_file(path, eng::FileKind::SCRIPT);
    if (!file.ok) {
        error = "cannot read script " + path + ": " + file.reason;
        return false;
    }
    load_text(file.bytes, path);
    return true;
}

void ScriptRunner::load_text(const std::string& text, const std::string& name) {
    name_ = name;
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counts blank lines and comments too, so a failure names the line as an editor shows it.
        ++number;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        lines_.push_back({number, line});
    }
}

eng::Node* ScriptRunner::resolve(eng::Node* root, const std::string& path, bool require_visible) {
    std::vector<Segment> segs = parse_path(path);
    if (segs.empty()) return nullptr;
    // A leading "root" stands for the starting node, so "/root/Main" and "Main" mean the same and
    // "/root" alone gives the root. "//root" and "root#1" are kept and searched for like other
    // names.
    if (!segs.front().deep && segs.front().name == "root" && !segs.front().child_index)
        segs.erase(segs.begin());
    return resolve_from(root, segs, 0, require_visible);
}

void ScriptRunner::frames(long long count) {
    // Stops early once the game asks to quit, so a long wait does not step a game that is
    // finished.
    for (long long i = 0; i < count && !app_.quit_requested(); ++i) app_.step_frame(eng::FIXED_STEP);
}

void ScriptRunner::pointer(eng::InputType type, eng::Vec2 at, int button) {
    eng::InputEvent ev;
    ev.type = type;
    ev.position = at;
    // The movement is measured from where the tree has the pointer now, so it has to be read
    // before the event is dispatched.
    ev.relative = at - app_.tree().pointer_position();
    ev.button = button;
    ev.pressed = type == eng::InputType::POINTER_DOWN;
    app_.tree().dispatch_input(ev);
}

void ScriptRunner::press(eng::Vec2 at) {
    // The motion comes first, with no button, so the press lands where the pointer has already
    // arrived. The frame afterwards lets the game see the button held before release() lets it go.
    pointer(eng::InputType::POINTER_MOTION, at, eng::BUTTON_NONE);
    pointer(eng::InputType::POINTER_DOWN, at, eng::BUTTON_LEFT);
    frames(1);
}

void ScriptRunner::release(eng::Vec2 at) {
    pointer(eng::InputType::POINTER_UP, at, eng::BUTTON_LEFT);
    frames(1);
}

// The first failure ends the run and is kept in failure_. A quit, by command or by the game, ends
// it as a success even with lines left.
int ScriptRunner::run() {
    for (const Line& line : lines_) {
        bool quit = false;
        std::string error;
        if (!execute(line, quit, error)) {
            failure_ = name_ + ":" + std::to_string(line.number) + ": " + line.text + ": " + error;
            std::fprintf(stderr, "script failed at %s\n", failure_.c_str());
            return 1;
        }
        if (quit || app_.quit_requested()) break;
    }
    return 0;
}

bool ScriptRunner::run_line(const std::string& text, std::string& error) {
    const Line line{0, trim(text)};
    if (line.text.empty() || line.text[0] == '#') return true;
    // The flag is local, so a "quit" line counts as a success here and does not stop the caller.
    bool quit = false;
    return execute(line, quit, error);
}

// Failures use the comma operator: "return error = text, false" stores the reason and returns
// false.
bool ScriptRunner::execute(const Line& line, bool& quit, std::string& error) {
    std::string rest;
    const std::string cmd = split_first(line.text, rest);
    std::istringstream args(rest);
    eng::Node* root = app_.tree().root();

    if (cmd == "wait") {
        double seconds = 0;
        if (!parse_number(rest, seconds) || seconds < 0) return error = "needs seconds", false;
        // Rounds to the nearest whole frame: with a step of 1/60 second, "wait 0.5" would be 30
        // frames. Less than half a step runs none.
        frames(std::llround(seconds / eng::FIXED_STEP));
        return true;
    }
    if (cmd == "frames") {
        double n = 0;
        if (!parse_number(rest, n) || n < 0) return error = "needs a frame count", false;
        frames(static_cast<long long>(n));
        return true;
    }
    if (cmd == "click" || cmd == "expect_visible") {
        // Both commands need a visible node, so a click fails on a hidden button instead of
        // pressing whatever lies there.
        eng::Node* node = resolve(root, rest, true);
        if (!node) return error = "no visible node at " + rest, false;
        if (cmd == "expect_visible") return true;
        eng::Vec2 at;
        if (auto c = dynamic_cast<eng::Control*>(node))
            at = c->global_center();
        else if (auto n2 = dynamic_cast<eng::Node2D*>(node))
            at = n2->global_position();
        else
            return error = "node at " + rest + " has no place on screen", false;
        press(at);
        release(at);
        return true;
    }
    if (cmd == "expect_hidden") {
        eng::Node* node = resolve(root, rest, false);
        if (!node) return error = "no node at " + rest, false;
        // The first lookup proves that the node exists, so a misspelt path cannot pass as hidden.
        // The second fails the check if any match is visible, not just the first.
        if (resolve(root, rest, true)) return error = "node at " + rest + " is visible", false;
        return true;
    }
    if (cmd == "expect_text") {
        std::string text;
        const std::string path = split_first(rest, text);
        eng::Node* node = resolve(root, path, false);
        if (!node) return error = "no node at " + path, false;
        const std::string actual = eng::to_string(node->get_property("text"));
        if (actual != text) return error = "text is \"" + actual + "\"", false;
        return true;
    }
    if (cmd == "expect_property") {
        std::string tail, value;
        const std::string path = split_first(rest, tail);
        const std::string name = split_first(tail, value);
        if (path.empty() || name.empty()) return error = "needs PATH NAME VALUE", false;
        eng::Node* node = resolve(root, path, false);
        if (!node) return error = "no node at " + path, false;
        const eng::Variant actual = node->get_property(name);
        // Tells a missing property apart from one with the wrong value, so a misspelt name gets
        // its own message.
        if (eng::is_nil(actual)) return error = "node at " + path + " has no property " + name, false;
        if (eng::to_string(actual) != value)
            return error = name + " is \"" + eng::to_string(actual) + "\"", false;
        return true;
    }
    if (cmd == "click_at") {
        float x = 0, y = 0;
        if (!(args >> x >> y)) return error = "needs X Y", false;
        press({x, y});
        release({x, y});
        return true;
    }
    if (cmd == "drag") {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int steps = 10;
        if (!(args >> x1 >> y1 >> x2 >> y2)) return error = "needs X1 Y1 X2 Y2 [STEPS]", false;
        // A missing or unreadable step count falls back to 10. The max below raises 0 and negative
        // counts to 1, which also keeps the division by steps valid.
        if (!(args >> steps)) steps = 10;
        steps = std::max(1, steps);
        press({x1, y1});
        // Starts at 1 so the last motion is the end point itself: from 100 to 200 in 4 steps the
        // pointer visits 125, 150, 175 and 200, one frame each, before the release.
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            pointer(eng::InputType::POINTER_MOTION, {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t},
                    eng::BUTTON_LEFT);
            frames(1);
        }
        release({x2, y2});
        return true;
    }
    if (cmd == "wheel") {
        float x = 0, y = 0, steps = 0;
        if (!(args >> x >> y >> steps)) return error = "needs X Y STEPS", false;
        // The pointer is moved there first, so the tree has its position before the wheel event
        // comes.
        pointer(eng::InputType::POINTER_MOTION, {x, y}, eng::BUTTON_NONE);
        eng::InputEvent ev;
        ev.type = eng::InputType::WHEEL;
        ev.position = {x, y};
        ev.wheel = {0.0f, -steps};  // positive steps: wheel down
        app_.tree().dispatch_input(ev);
        frames(1);
        return true;
    }
    if (cmd == "key") {
        // "Ctrl+Z", "Ctrl+Shift+Z": the modifiers are held for the press.
        int mod = KMOD_NONE;
        // Repeats until a pass strips nothing, so the prefixes may come in either order. "Ctrl+"
        // alone is left whole by the size check and is then looked up as a key name.
        for (bool more = true; more;) {
            more = false;
            for (auto [prefix, bit] :
                 {std::pair<const char*, int>{"Ctrl+", KMOD_LCTRL}, {"Shift+", KMOD_LSHIFT}}) {
                if (rest.rfind(prefix, 0) == 0 && rest.size() > std::strlen(prefix)) {
                    rest.erase(0, std::strlen(prefix));
                    mod |= bit;
                    more = true;
                }
            }
        }
        const SDL_Keycode code = SDL_GetKeyFromName(rest.c_str());
        if (code == SDLK_UNKNOWN) return error = "unknown key " + rest, false;
        eng::InputEvent ev;
        ev.type = eng::InputType::KEY_DOWN;
        ev.pressed = true;
        ev.keycode = code;
        ev.key_name = SDL_GetKeyName(code);
        ev.ctrl = (mod & KMOD_CTRL) != 0;
        ev.shift = (mod & KMOD_SHIFT) != 0;
        app_.tree().dispatch_input(ev);
        frames(1);
        ev.type = eng::InputType::KEY_UP;
        ev.pressed = false;
        // The same event object is sent again as the release, so a handled mark left by the press
        // must be cleared first.
        ev.handled = false;
        app_.tree().dispatch_input(ev);
        frames(1);
        return true;
    }
    if (cmd == "screenshot") {
        if (rest.empty()) return error = "needs a file", false;
        if (!app_.screenshot(rest)) return error = "cannot write " + rest, false;
        return true;
    }
    if (cmd == "expect_log") {
        if (rest.empty()) return error = "needs a text", false;
        const auto& lines = app_.log_history().lines();
        bool found = false;
        for (size_t i = log_cursor_; i < lines.size() && !found; ++i)
            found = lines[i].text.find(rest) != std::string::npos;
        // Moves to the end whether or not the text was found. Two lines logged before one
        // expect_log therefore cannot be checked by two of them in a row: the second sees only
        // what came later.
        log_cursor_ = lines.size();
        if (!found) return error = "no log line contains \"" + rest + "\"", false;
        return true;
    }
    if (cmd == "expect_no_log") {
        if (rest.empty()) return error = "needs a text", false;
        const auto& lines = app_.log_history().lines();
        // A match returns before the cursor moves, so only a passing check uses up the lines it
        // read.
        for (size_t i = log_cursor_; i < lines.size(); ++i)
            if (lines[i].text.find(rest) != std::string::npos)
                return error = "log line \"" + lines[i].text + "\" contains \"" + rest + "\"", false;
        log_cursor_ = lines.size();
        return true;
    }
    if (cmd == "dump") {
        eng::Node* node = rest.empty() ? root : resolve(root, rest, false);
        if (!node) return error = "no node at " + rest, false;
        dump(node, 0);
        return true;
    }
    if (cmd == "quit") {
        quit = true;
        return true;
    }
    error = "unknown command";
    return false;
}

// Prints the node and then its children, indented two spaces per level. Hidden nodes are printed
// too, so their paths can be found; the optional parts appear only where the node has them.
void ScriptRunner::dump(eng::Node* node, int depth) const {
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += node->name() + " [" + node->type_name() + "]";
    line += node->is_visible_in_tree() ? " visible" : " hidden";
    if (auto c = dynamic_cast<eng::Control*>(node)) {
        const eng::Rect2 r = c->global_rect();
        char buf[96];
        std::snprintf(buf, sizeof buf, " rect=(%.0f,%.0f %.0fx%.0f)", r.position.x, r.position.y, r.size.x,
                      r.size.y);
        line += buf;
    }
    const eng::Variant text = node->get_property("text");
    if (!eng::is_nil(text)) line += " text=\"" + eng::to_string(text) + "\"";
    // What a script's author needs to read a puzzle's board: the pictures and the used-up buttons.
    if (auto picture = dynamic_cast<eng::TextureRect*>(node); picture && !picture->texture_path().empty())
        line += " texture=\"" + picture->texture_path() + "\"";
    if (auto button = dynamic_cast<eng::Button*>(node); button && button->is_disabled()) line += " disabled";
    std::printf("%s\n", line.c_str());
    for (const auto& c : node->children()) dump(c.get(), depth + 1);
}

/*
 * Turns the argument list into an Options value in one left-to-right pass, or into an error
 * message at the first argument it cannot take. Numbers and sizes go through strict helpers that
 * refuse leftover text, and each numeric flag sets its own range before the value is stored.
 * Nothing is printed and no file is opened here: the caller shows the error and the usage text.
 */
#include "app/command_line.h"

#include <charconv>
#include <limits>

namespace {

// from_chars takes no leading space or plus sign, and the end check refuses trailing text: "12x"
// stops at the x and fails, though out already holds 12, so out counts only on true. "-5" parses
// and is left to the caller's range check. A number too big for long long fails through ec.
bool parse_int(const std::string& text, long long& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

// Splits at the first lowercase x: "1920x1080" gives 1920 and 1080, while "1x2x3" leaves "2x3" for
// the height and fails. w and h are written only on success, so a refused size leaves the defaults
// in place.
bool parse_size(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!parse_int(text.substr(0, x), a) || !parse_int(text.substr(x + 1), b)) return false;
    // Checked while still long long, so the casts below cannot lose anything; 64 and 16384
    // themselves pass.
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

std::string usage_text() {
    return "usage: casenotes [options]\n"
           "  --headless              no window: offscreen video, dummy audio, fixed clock\n"
           "  --script FILE           run a script of commands on the fixed clock\n"
           "  --data-dir DIR          data root (default: found from the binary; or CASENOTES_DATA_DIR)\n"
           "  --user-dir DIR          per-user folder for the save files\n"
           "  --window WxH            window (and screenshot) size, e.g. 1920x1080\n"
           "  --frames N              exit after N frames\n"
           "  --screenshot FILE       PNG of the last frame at exit\n"
           "  --platform NAME         pretend to run on NAME (Android, Windows, Linux)\n"
           "  --scene NAME            open a developer screen (crypto, board)\n"
           "  --plugins FILE          with --platform Android: outcomes of the simulated store plugins\n"
           "  --case N                open case N in the game scene directly\n"
           "  --seed N                seed the game's random source (default: from the clock)\n"
           "  --monkey N              random play: N presses, drags, back keys and waits (seeded by --seed)\n"
           "  --monkey-replay FILE    play a recorded monkey run again, with the same checks\n"
           "  --monkey-record FILE    write each monkey event to FILE as it runs\n"
           "  --monkey-shots DIR      let the monkey take screenshots into DIR now and then\n"
           "  --quick-pass            developer: offer the quick pass button\n"
           "  --star-level N          developer: set the star level\n"
           "  --title-level N         developer: set the title level\n"
           "  --level-unlock N        developer: unlock cases up to N\n"
           "  --close-newbie-guide    developer: skip the tutorial\n"
           "  --help                  this text\n";
}

// args must not hold the program name, as every entry is read as a flag or a flag's value. An
// empty list gives the default Options.
ParseResult parse_command_line(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Returns a copy of r, still holding the options read before the bad one, so callers must test
    // ok first.
    auto fail = [&](std::string message) {
        r.ok = false;
        r.error = std::move(message);
        return r;
    };
    // A repeated flag overwrites its earlier value: "--seed 1 --seed 2" leaves 2.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own step lands on the next flag. The next argument
        // is taken whatever it looks like, even with leading dashes or empty; flags that refuse an
        // empty value test for it themselves.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // The order of the tests matters: out is compared only after it has parsed. Both bounds
        // are inclusive.
        auto int_value = [&](long long lo, long long hi, long long& out) -> bool {
            std::string text;
            return value(text) && parse_int(text, out) && out >= lo && out <= hi;
        };
        long long n = 0;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--script") {
            if (!value(o.script)) return fail("--script needs a file");
        } else if (a == "--data-dir") {
            if (!value(o.data_dir)) return fail("--data-dir needs a folder");
        } else if (a == "--user-dir") {
            if (!value(o.user_dir)) return fail("--user-dir needs a folder");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return fail("--screenshot needs a file");
        } else if (a == "--platform") {
            // App reads an empty platform as "use SDL's own name", so an empty value is refused
            // here.
            if (!value(o.platform) || o.platform.empty()) return fail("--platform needs a name");
        } else if (a == "--plugins") {
            if (!value(o.plugins_file) || o.plugins_file.empty()) return fail("--plugins needs a file");
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty()) return fail("--scene needs a name");
        } else if (a == "--window") {
            std::string text;
            if (!value(text) || !parse_size(text, o.window_width, o.window_height))
                return fail("--window needs WxH, e.g. 1920x1080");
            // Tells App that a size was asked for, even one equal to the default; a headless run
            // without it uses the design size.
            o.window_given = true;
        } else if (a == "--frames") {
            // 0 differs from no flag: a headless App::run then steps no frame, while an unset
            // limit runs until quit.
            if (!int_value(0, 1LL << 40, n)) return fail("--frames needs a whole number >= 0");
            o.frames = n;
        } else if (a == "--case") {
            // The upper bound only keeps the number within int; App compares it with the real case
            // count once the levels have started.
            if (!int_value(1, 1 << 20, n)) return fail("--case needs a case number >= 1");
            o.open_case = static_cast<int>(n);
        } else if (a == "--seed") {
            // Negative numbers are refused before the cast, which would wrap them into huge seeds.
            if (!int_value(0, std::numeric_limits<long long>::max(), n))
                return fail("--seed needs a whole number >= 0");
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--monkey") {
            if (!int_value(1, 1LL << 40, n)) return fail("--monkey needs a number of events >= 1");
            o.monkey_events = n;
        } else if (a == "--monkey-replay") {
            if (!value(o.monkey_replay) || o.monkey_replay.empty())
                return fail("--monkey-replay needs a file");
        } else if (a == "--monkey-record") {
            if (!value(o.monkey_record) || o.monkey_record.empty())
                return fail("--monkey-record needs a file");
        } else if (a == "--monkey-shots") {
            if (!value(o.monkey_shots) || o.monkey_shots.empty())
                return fail("--monkey-shots needs a folder");
        } else if (a == "--quick-pass")
            o.developer.quick_pass = true;
        else if (a == "--close-newbie-guide")
            o.developer.close_newbie_guide = true;
        else if (a == "--star-level") {
            if (!int_value(0, 1 << 20, n)) return fail("--star-level needs a whole number >= 0");
            o.developer.star_level = static_cast<int>(n);
        } else if (a == "--title-level") {
            if (!int_value(0, 1 << 20, n)) return fail("--title-level needs a whole number >= 0");
            o.developer.title_level = static_cast<int>(n);
        } else if (a == "--level-unlock") {
            if (!int_value(0, 1 << 20, n)) return fail("--level-unlock needs a whole number >= 0");
            o.developer.level_unlock = static_cast<int>(n);
        } else {
            return fail("unknown flag: " + a);
        }
    }
    return r;
}

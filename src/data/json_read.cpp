/*
 * Parses JSON text under a depth limit, converts values to plain C++ types and words the log lines
 * for what did not fit. The typed readers share one path: look the key up, check its type, and on
 * a mismatch pass the value to warn_type, which shortens it through text_for_log. Whole numbers go
 * through to_whole, which hands out-of-range signed values and floats to saturate. When parse
 * gives nothing, parse_failure walks the same text a second time to find the reason, so that cost
 * falls only on failures. The functions share no state beyond constants.
 */
#include "data/json_read.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/log.h"

namespace json_read {
namespace {

// Counted in bytes, not characters, and without the "..." that is added after a cut.
constexpr size_t LOG_TEXT_LIMIT = 200;

using json = nlohmann::json;

// The range test must come before the cast, because converting an out-of-range double to int is
// undefined behaviour. Both int limits are exact as doubles, so the comparison is exact too. NaN
// would pass both comparisons as false, hence its own branch, which gives 0 and reports it as
// clamped.
int saturate(double v, bool* clamped) {
    constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
    if (std::isnan(v)) {
        if (clamped) *clamped = true;
        return 0;
    }
    // Truncating first lets 2147483647.9 count as 2147483647, in range and not clamped.
    v = std::trunc(v);
    if (v < lo || v > hi) {
        if (clamped) *clamped = true;
        return v < lo ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(v);
}

void warn_type(std::string_view owner, const char* key, const char* expected, const json& value) {
    std::string line(owner);
    line += " 字段 \"";
    line += key;
    line += "\" 类型错误(期望";
    line += expected;
    line += "): ";
    line += text_for_log(value);
    eng::log_warn(line);
}

// Walks the text without building anything, only to keep the parser's message.
struct ErrorOnly {
    std::string message;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(std::string&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t byte, const std::string&, const json::exception& e) {
        // The tag is cut only when the message starts with it, and the cut ends just after the
        // first "] ". Returning false below stops the walk, so the first error is the one kept.
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the tag.
        if (const auto tag = what.find("] ");
            what.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
            what.erase(0, tag + 2);
        message = what + " (第 " + std::to_string(byte) + " 字节)";
        return false;
    }
};

// Printable on one line: the message quotes the bytes last read, which may be anything.
std::string one_clean_line(const std::string& text) {
    // Dumping the text as a JSON string escapes line breaks and control characters and replaces
    // invalid UTF-8. The result is always wrapped in two quotes, so the substr below cannot
    // underflow, even for empty text.
    std::string clean = json(text).dump(-1, ' ', false, json::error_handler_t::replace);
    clean = clean.substr(1, clean.size() - 2);  // the quotes
    if (clean.size() > LOG_TEXT_LIMIT) {
        size_t cut = LOG_TEXT_LIMIT;
        while (cut > 0 && (static_cast<unsigned char>(clean[cut]) & 0xC0) == 0x80) --cut;
        clean.resize(cut);
        clean += "...";
    }
    return clean;
}

const char* type_words(json::value_t type) {
    switch (type) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "对象";
        case json::value_t::array:
            return "数组";
        case json::value_t::string:
            return "文本";
        case json::value_t::boolean:
            return "布尔值";
        case json::value_t::number_integer:
        // The library picks among these three by how a number is written (3 is unsigned, -3 is
        // integer, 3.0 is float), so a log reader gets one word for them.
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "数字";
        case json::value_t::binary:
            return "二进制数据";
        case json::value_t::discarded:
            break;
    }
    return "无效值";
}

}  // namespace

// Call this only after parse() has refused the text: ErrorOnly has no depth limit, so an empty
// message is taken to mean too deep, and text that parses well would get that answer as well.
std::string parse_failure(std::string_view text) {
    ErrorOnly sax;
    json::sax_parse(text.begin(), text.end(), &sax);
    // Well-formed but refused: the bounded reader takes no deeper documents.
    if (sax.message.empty()) return "嵌套超过 " + std::to_string(MAX_DEPTH) + " 层";
    return one_clean_line(sax.message);
}

std::string type_name(const json& value) {
    return type_words(value.type());
}

std::string refusal(std::string_view text, json::value_t expected) {
    const auto parsed = parse(text);
    if (!parsed) return "不是 JSON: " + parse_failure(text);
    // Asking for one number type accepts the others, so 3 passes where number_float is expected.
    const bool number = expected == json::value_t::number_float ||
                        expected == json::value_t::number_integer ||
                        expected == json::value_t::number_unsigned;
    if (parsed->type() == expected || (number && parsed->is_number())) return "";
    return "顶层是" + type_name(*parsed) + "，不是" + type_words(expected);
}

std::optional<json> parse(std::string_view text) {
    bool too_deep = false;
    // The callback sees every value start with its depth; discarding the first over-deep one
    // and then refusing the whole document keeps the parser and our walkers shallow.
    json::parser_callback_t limit = [&too_deep](int depth, json::parse_event_t event, json&) {
        // The outermost container has depth 0, so 65 nested containers pass and the 66th is
        // refused. Scalars are not checked, since they add no nesting.
        if (depth > MAX_DEPTH &&
            (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start)) {
            too_deep = true;
            return false;
        }
        return true;
    };
    json value = json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/false);
    // The flag is needed besides is_discarded(): dropping an inner container leaves the outer
    // value intact, and the document would otherwise come back with a part silently missing.
    if (too_deep || value.is_discarded()) return std::nullopt;
    return value;
}

std::string dump_compact(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string text_for_log(const json& value) {
    std::string text = dump_compact(value);
    if (text.size() > LOG_TEXT_LIMIT) {
        // The byte at cut is the first one dropped. If it is the third byte of a three-byte
        // character, cut moves from 200 to 198 and the whole character goes.
        size_t cut = LOG_TEXT_LIMIT;
        // Do not split a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
        text += "...";
    }
    return text;
}

std::optional<int> to_whole(const json& value, bool* clamped) {
    // Cleared first, so a flag the caller reuses does not carry over an earlier result.
    if (clamped) *clamped = false;
    switch (value.type()) {
        case json::value_t::number_integer: {
            const auto v = value.get<std::int64_t>();
            // Going through double may round a large value, but one already outside the int range
            // stays on the same side, so the limit chosen is still right.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return saturate(static_cast<double>(v), clamped);
            return static_cast<int>(v);
        }
        case json::value_t::number_unsigned: {
            const auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                if (clamped) *clamped = true;
                return std::numeric_limits<int>::max();
            }
            return static_cast<int>(v);
        }
        case json::value_t::number_float:
            // The fraction is dropped toward zero without setting clamped: 3.7 gives 3 and -3.7
            // gives -3.
            return saturate(value.get<double>(), clamped);
        default:
            return std::nullopt;
    }
}

std::optional<int> whole_from_text(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus, nor does it skip blanks, so "+3" is read but
    // "+ 3" is not.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    long long whole = 0;
    auto [end, ec] = std::from_chars(first, last, whole);
    // Requiring end == last rejects partial matches: "3.7" stops at the point and "3x" at the
    // letter. The first is then read as a real number below, the second fails there too.
    // "3000000000" fits long long and saturates to 2147483647.
    if (ec == std::errc() && end == last) return saturate(static_cast<double>(whole), nullptr);
    double real = 0;
    auto [end2, ec2] = std::from_chars(first, last, real);
    // Digits too many for long long also arrive here and saturate. isfinite is needed because
    // from_chars accepts "inf" and "nan" as numbers.
    if (ec2 == std::errc() && end2 == last && std::isfinite(real)) return saturate(real, nullptr);
    return std::nullopt;
}

int read_whole(const json& object, const char* key, int fallback, std::string_view owner) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    bool clamped = false;
    const auto v = to_whole(*it, &clamped);
    if (!v) {
        warn_type(owner, key, "整数", *it);
        return fallback;
    }
    // Unlike a wrong type, an out-of-range number is not replaced by the fallback: 3000000000
    // warns and returns 2147483647, while the text "3" warns and returns the fallback.
    if (clamped) warn_type(owner, key, "int 范围内的整数", *it);
    return *v;
}

std::string read_text(const json& object, const char* key, std::string_view fallback,
                      std::string_view owner) {
    if (!object.is_object()) return std::string(fallback);
    const auto it = object.find(key);
    if (it == object.end()) return std::string(fallback);
    // A present null counts as a wrong type, not as a missing key, so it warns.
    if (!it->is_string()) {
        warn_type(owner, key, "文本", *it);
        return std::string(fallback);
    }
    return it->get<std::string>();
}

bool read_bool(const json& object, const char* key, bool fallback, std::string_view owner) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    // Numbers are not taken as booleans: 0 or 1 warns and gives the fallback.
    if (!it->is_boolean()) {
        warn_type(owner, key, "布尔值", *it);
        return fallback;
    }
    return it->get<bool>();
}

const json* read_array(const json& object, const char* key, std::string_view owner) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!it->is_array()) {
        warn_type(owner, key, "数组", *it);
        return nullptr;
    }
    // Points into the caller's object, so it is valid only while that object lives and the element
    // is not removed or replaced.
    return &*it;
}

// Missing and mistyped look the same to the caller, and the returned pointer is borrowed from the
// object as in read_array.
const json* find_object(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_object()) return nullptr;
    return &*it;
}

}  // namespace json_read

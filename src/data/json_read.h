#pragma once
// Reading packaged and saved JSON without ever failing: parse with a depth limit, read typed
// fields with a default, and render an element for a log line.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace json_read {

// Deeper documents are refused as malformed: our files are a few levels deep, and the
// serialiser recurses, so unbounded nesting from a damaged file must never reach it.
inline constexpr int MAX_DEPTH = 64;

// The parsed value, or none when the text is not JSON or nests deeper than MAX_DEPTH.
std::optional<nlohmann::json> parse(std::string_view text);

// Why `text` does not parse, in one line: the parser's message with its line, column and byte,
// or the depth limit. Meant for log lines after a failed parse().
std::string parse_failure(std::string_view text);

// The value's JSON type in words for a log line ("数组", "对象", "文本", ...).
std::string type_name(const nlohmann::json& value);

// Why `text` is not a JSON value of type `expected` ("不是 JSON: ..." or "顶层是数组，不是对象"),
// empty when it is one.
std::string refusal(std::string_view text, nlohmann::json::value_t expected);

// Compact JSON text; invalid UTF-8 in strings is replaced instead of throwing.
std::string dump_compact(const nlohmann::json& value);

// The element in text form for a log line, cut to a readable length.
std::string text_for_log(const nlohmann::json& value);

// A JSON number as a whole number: the whole part, saturated to the int range.
// None for any other type. `clamped` is set when the value lay outside the int range.
std::optional<int> to_whole(const nlohmann::json& value, bool* clamped = nullptr);

// Text read as a whole number ("3", " -2 ", "3.7" -> 3); none when it is not a number.
std::optional<int> whole_from_text(std::string_view text);

// Typed field readers: a missing key (or a non-object) gives the default silently; a value of
// the wrong type gives the default with one warning naming `owner` and the key.
int read_whole(const nlohmann::json& object, const char* key, int fallback, std::string_view owner);
std::string read_text(const nlohmann::json& object, const char* key, std::string_view fallback,
                      std::string_view owner);
bool read_bool(const nlohmann::json& object, const char* key, bool fallback, std::string_view owner);

// The array under `key`, or none when it is missing; a present non-array warns once and gives none.
const nlohmann::json* read_array(const nlohmann::json& object, const char* key, std::string_view owner);

// The object under `key`, or none when missing or not an object (no warning).
const nlohmann::json* find_object(const nlohmann::json& object, const char* key);

}  // namespace json_read

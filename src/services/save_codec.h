#pragma once
// The save file format as plain functions: 16-byte IV + AES-CBC(PKCS#7) of the record's compact
// JSON text, which carries an MD5 check code over the text without it plus the salt.

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "services/aes_cbc.h"

namespace save_codec {

// Paths whose floating-point whole numbers are turned back into whole numbers after parsing.
inline constexpr std::array<std::string_view, 3> INT_CONVERSION_WHITELIST = {
    "progress.highest_level_index", "progress.current_star_level", "progress.current_title_level"};

// The AES key from the key text: 1-15 bytes repeat to 16, 17-31 zero-pad to 32, over 32 are cut.
// Empty for an empty text (refused by the build; a codec without a key reads and writes nothing).
std::string normalise_key(std::string_view key_text);

// Compact JSON, keys in sorted order. nlohmann::json keeps object keys in a std::map, so the
// order is the sorted one on every platform; the check code depends on writer and reader
// producing this same text.
std::string serialise(const nlohmann::json& record);

// 32 lower-case hex digits: MD5 over serialise(record) followed by the salt.
std::string check_code(const nlohmann::json& record, std::string_view salt);

// A copy in which whole-valued floats on the whitelisted paths become whole numbers.
nlohmann::json restore_whole_numbers(const nlohmann::json& record);

enum class ReadStatus {
    OK,
    UNUSABLE,           // too short, not whole blocks, empty after unpadding
    JSON_PARSE_FAILED,  // "存档JSON解析失败"
    NOT_OBJECT,         // "存档数据格式错误"
    CHECK_FAILED,       // "存档校验失败"
};

struct ReadResult {
    ReadStatus status = ReadStatus::UNUSABLE;
    nlohmann::json record;  // the record without check_code, progress filled; only for OK
    // Why the file is unusable, in words for one log line (too short, not whole blocks, bad
    // padding, not JSON with the parser's position, wrong type, check code); empty for OK.
    std::string reason;
};

ReadResult decode(std::string_view file_bytes, std::string_view aes_key, std::string_view salt);

// The file bytes for `record` (an object). Any stale check_code is dropped first, then the new
// one is added to `record` itself. None when the key is unusable or the record is not an object.
std::optional<std::string> encode(nlohmann::json& record, std::string_view aes_key, std::string_view salt,
                                  const aes_cbc::Iv& iv);

}  // namespace save_codec

/*
 * Turns a save record into encrypted file bytes and back. encode hashes the record's compact text
 * with the salt, stores the code in the record and encrypts the result behind the IV; decode
 * undoes this and stops at the first step that fails, leaving a status and a reason. Both
 * directions go through check_code and must hash the same text, which is why decode restores whole
 * numbers and removes the stored code before it compares.
 */
#include "services/save_codec.h"

#include <mbedtls/md5.h>
#include <mbedtls/version.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/json_read.h"

using nlohmann::json;

namespace save_codec {
namespace {

bool whitelisted(const std::string& path) {
    return std::find(INT_CONVERSION_WHITELIST.begin(), INT_CONVERSION_WHITELIST.end(), path) !=
           INT_CONVERSION_WHITELIST.end();
}

// A float with no fractional part as the equal whole number; anything else unchanged.
json whole_if_integral(const json& value) {
    if (!value.is_number_float()) return value;
    // 3.0 becomes 3 and 2.5 stays. The type matters because 3.0 and 3 print differently, and the
    // check code is taken over the printed text.
    const double v = value.get<double>();
    // Only values a 64-bit integer holds exactly; larger ones stay floats (and fail the check).
    if (std::trunc(v) != v || v < -9.2e18 || v > 9.2e18) return value;
    return json(static_cast<std::int64_t>(v));
}

// Depth is bounded by the parser's limit, so recursion stays shallow.
json restore(const json& value, const std::string& path) {
    // Paths grow with dots from the root: the empty path, then progress, then
    // progress.highest_level_index, which is on the whitelist, so a 3.0 there comes back as 3.
    if (value.is_object()) {
        json out = json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            out[it.key()] = restore(it.value(), path.empty() ? it.key() : path + "." + it.key());
        }
        return out;
    }
    if (value.is_array()) {
        json out = json::array();
        const bool listed = whitelisted(path);
        for (const json& element : value)
            out.push_back(listed ? whole_if_integral(element) : restore(element, path));
        return out;
    }
    return whitelisted(path) ? whole_if_integral(value) : value;
}

std::string md5_hex(std::string_view bytes) {
    unsigned char digest[16];
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
#if MBEDTLS_VERSION_NUMBER >= 0x03000000
    mbedtls_md5(data, bytes.size(), digest);
#else
    mbedtls_md5_ret(data, bytes.size(), digest);
#endif
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    for (unsigned char b : digest) {
        hex.push_back(HEX[b >> 4]);
        hex.push_back(HEX[b & 0x0F]);
    }
    return hex;
}

}  // namespace

std::string normalise_key(std::string_view key_text) {
    const std::size_t n = key_text.size();
    // Needed before the repeat loop, which would never reach 16 bytes by appending nothing.
    if (n == 0) return {};
    if (n < 16) {
        std::string key;
        while (key.size() < 16) key.append(key_text);
        // Whole copies can overshoot: abc is appended six times to 18 bytes, then cut to
        // abcabcabcabcabca.
        key.resize(16);
        return key;
    }
    // The results have the length of an AES-128 or AES-256 key; a 24-byte text is zero-padded to
    // 32 rather than used as an AES-192 key.
    if (n == 16 || n == 32) return std::string(key_text);
    if (n < 32) {
        std::string key(key_text);
        key.resize(32, '\0');
        return key;
    }
    return std::string(key_text.substr(0, 32));
}

std::string serialise(const json& record) {
    return json_read::dump_compact(record);
}

std::string check_code(const json& record, std::string_view salt) {
    std::string text = serialise(record);
    text.append(salt);
    return md5_hex(text);
}

json restore_whole_numbers(const json& record) {
    return restore(record, "");
}

ReadResult decode(std::string_view file_bytes, std::string_view aes_key, std::string_view salt) {
    ReadResult result;
    const std::size_t size = file_bytes.size();
    // This test comes first so that the unsigned subtraction below can't wrap. A 50-byte file
    // passes it but leaves 34 bytes of ciphertext, two more than whole blocks, and is refused
    // next.
    if (size <= aes_cbc::BLOCK) {
        result.reason = size == aes_cbc::BLOCK
                            ? "文件过短: 只有 16 字节的初始向量，没有密文"
                            : "文件过短: 只有 " + std::to_string(size) + " 字节，不足 16 字节的初始向量";
        return result;
    }
    if ((size - aes_cbc::BLOCK) % aes_cbc::BLOCK != 0) {
        result.reason = "密文 " + std::to_string(size - aes_cbc::BLOCK) + " 字节，不是 16 字节的整数倍";
        return result;
    }
    aes_cbc::Iv iv;
    std::copy_n(reinterpret_cast<const unsigned char*>(file_bytes.data()), aes_cbc::BLOCK, iv.begin());
    auto plain = aes_cbc::decrypt_raw(aes_key, iv, file_bytes.substr(aes_cbc::BLOCK));
    if (!plain) {
        result.reason = "无法解密(密钥不可用)";
        return result;
    }

    // Only the last pad byte is looked at; an out-of-range one keeps the data whole. Whether the
    // other pad bytes agree is noted only for the log line: a wrong key or a damaged file shows
    // there first.
    std::string_view text(*plain);
    const auto n = static_cast<unsigned char>(text.back());
    const bool pad_in_range = n >= 1 && n <= aes_cbc::BLOCK;
    bool pad_consistent = pad_in_range;
    for (std::size_t i = 1; pad_consistent && i <= n; ++i)
        pad_consistent = static_cast<unsigned char>(text[text.size() - i]) == n;
    const std::string pad_note =
        pad_consistent ? "" : "；填充无效(末字节 " + std::to_string(n) + ")，多半是密钥不同或文件损坏";
    // A last byte of 5 drops five bytes; a closing brace, 125, is out of range and nothing is
    // dropped. A text that is one block of padding, sixteen bytes of value 16, ends up empty and
    // is refused below.
    if (pad_in_range) text.remove_suffix(n);
    if (text.empty()) {
        result.reason = "去掉 " + std::to_string(n) + " 字节填充后没有数据";
        return result;
    }

    auto parsed = json_read::parse(text);
    if (!parsed) {
        result.status = ReadStatus::JSON_PARSE_FAILED;
        result.reason = "不是 JSON: " + json_read::parse_failure(text) + pad_note;
        return result;
    }
    if (!parsed->is_object()) {
        result.status = ReadStatus::NOT_OBJECT;
        result.reason = "类型错误: 顶层是" + json_read::type_name(*parsed) + "，应为对象" + pad_note;
        return result;
    }

    json record = restore_whole_numbers(*parsed);
    // Stays empty when the code is missing or not text. A computed code has 32 digits, so the
    // single comparison below refuses those cases too.
    std::string stored_code;
    const char* code_problem = "没有校验码";
    if (const auto it = record.find("check_code"); it != record.end()) {
        if (it->is_string()) {
            stored_code = it->get<std::string>();
            code_problem = "校验码不符(记录被改动过，或由另一个校验盐写成)";
        } else {
            code_problem = "校验码不是文本";
        }
        record.erase(it);
    }
    if (check_code(record, salt) != stored_code) {
        result.status = ReadStatus::CHECK_FAILED;
        result.reason = code_problem;
        return result;
    }

    // Defaults go in after the check, as they change the text the code was computed over.
    auto progress = record.find("progress");
    if (progress == record.end() || !progress->is_object()) {
        record["progress"] = json::object();
        progress = record.find("progress");
    }
    if (!progress->contains("current_title_level")) (*progress)["current_title_level"] = 0;

    result.status = ReadStatus::OK;
    result.record = std::move(record);
    return result;
}

std::optional<std::string> encode(json& record, std::string_view aes_key, std::string_view salt,
                                  const aes_cbc::Iv& iv) {
    if (!record.is_object()) return std::nullopt;
    // A record saved twice still carries the last code; hashing it along would make the file
    // fail its own check on the next load.
    record.erase("check_code");
    const std::string code = check_code(record, salt);
    // If encryption then fails, the caller's record still keeps this new code.
    record["check_code"] = code;
    auto cipher = aes_cbc::encrypt_padded(aes_key, iv, serialise(record));
    if (!cipher) return std::nullopt;
    // The IV travels unencrypted in front, where decode looks for it. A 100-byte text pads to 112
    // and makes a 128-byte file.
    std::string bytes(reinterpret_cast<const char*>(iv.data()), iv.size());
    bytes += *cipher;
    return bytes;
}

}  // namespace save_codec

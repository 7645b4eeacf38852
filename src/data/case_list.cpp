#include "data/case_list.h"

#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "data/json_read.h"
#include "engine/log.h"

using nlohmann::json;

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

std::size_t skip_space(std::string_view text, std::size_t at) {
    while (at < text.size() && is_space(text[at])) ++at;
    return at;
}

std::string_view trim_end(std::string_view text) {
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<unsigned> hex4(std::string_view text, std::size_t at) {
    if (at + 4 > text.size()) return std::nullopt;
    unsigned code = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return std::nullopt;
        code = code * 16 + static_cast<unsigned>(digit);
    }
    return code;
}

// The escapes of a string's text: the one part of a string that simdjson's first stage leaves
// unchecked (it checks the quotes, UTF-8 and raw control characters). Few strings have any, so
// this costs one search; surrogate halves must pair, as the ordinary parser wants.
bool escapes_are_json(std::string_view text) {
    constexpr std::string_view SIMPLE = "\"\\/bfnrt";
    std::size_t at = text.find('\\');
    while (at != std::string_view::npos) {
        if (at + 1 >= text.size()) return false;
        if (text[at + 1] != 'u') {
            if (SIMPLE.find(text[at + 1]) == std::string_view::npos) return false;
            at = text.find('\\', at + 2);
            continue;
        }
        const std::optional<unsigned> code = hex4(text, at + 2);
        if (!code || (*code >= 0xDC00 && *code <= 0xDFFF)) return false;
        std::size_t next = at + 6;
        if (*code >= 0xD800 && *code <= 0xDBFF) {
            if (next + 1 >= text.size() || text[next] != '\\' || text[next + 1] != 'u') return false;
            const std::optional<unsigned> low = hex4(text, next + 2);
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
            next += 6;
        }
        at = text.find('\\', next);
    }
    return true;
}

// Every value is read whole, since the on-demand parser checks only what is read: after this, a
// value that passed is JSON that the ordinary parser takes too. `depth` counts as json_read does.
// Strings are checked in place, and only when the text holds escapes at all (`escapes`).
bool check_value(simdjson::ondemand::value value, int depth, bool escapes) {
    if (depth > json_read::MAX_DEPTH) return false;
    simdjson::ondemand::json_type type;
    if (value.type().get(type)) return false;
    switch (type) {
        case simdjson::ondemand::json_type::object: {
            simdjson::ondemand::object object;
            if (value.get_object().get(object)) return false;
            for (auto field : object) {
                simdjson::ondemand::raw_json_string key;
                simdjson::ondemand::value inner;
                if (field.key().get(key) || field.value().get(inner)) return false;
                if (escapes) {
                    // The key's text runs from after its opening quote up to its value.
                    const char* value_start = inner.raw_json_token().data();
                    if (value_start < key.raw() ||
                        !escapes_are_json(
                            std::string_view(key.raw(), static_cast<std::size_t>(value_start - key.raw()))))
                        return false;
                }
                if (!check_value(inner, depth + 1, escapes)) return false;
            }
            return true;
        }
        case simdjson::ondemand::json_type::array: {
            simdjson::ondemand::array array;
            if (value.get_array().get(array)) return false;
            for (auto item : array) {
                simdjson::ondemand::value inner;
                if (item.get(inner) || !check_value(inner, depth + 1, escapes)) return false;
            }
            return true;
        }
        case simdjson::ondemand::json_type::string: {
            // Read without unescaping: a value left unread is skipped unchecked, and so would be
            // what follows it. The token runs from the opening quote to what follows the string,
            // with only white space between.
            const std::string_view token = value.raw_json_token();
            simdjson::ondemand::raw_json_string raw;
            return !value.get_raw_json_string().get(raw) && (!escapes || escapes_are_json(token));
        }
        case simdjson::ondemand::json_type::number: {
            simdjson::ondemand::number number;
            return !value.get_number().get(number);
        }
        case simdjson::ondemand::json_type::boolean: {
            bool flag = false;
            return !value.get_bool().get(flag);
        }
        case simdjson::ondemand::json_type::null: {
            bool null = false;
            return !value.is_null().get(null) && null;
        }
    }
    return false;
}

// Whether the comma at `at` may end a window: it follows a case's closing brace, and when the
// list is laid out one case per indented block, a brace at the cases' own indent, so a window
// ends between cases rather than inside one. A wrong guess only costs a retry, since a window
// that does not end between cases never passes the check.
bool ends_a_case(std::string_view text, std::size_t from, std::size_t at, std::size_t indent) {
    if (text[at] != ',') return false;
    std::size_t brace = at;
    while (brace > from && is_space(text[brace - 1])) --brace;
    if (brace == from || text[brace - 1] != '}') return false;
    --brace;
    if (indent == std::string_view::npos) return true;
    if (brace < indent + 1 || text[brace - indent - 1] != '\n') return false;
    for (std::size_t i = brace - indent; i < brace; ++i)
        if (text[i] != ' ' && text[i] != '\t') return false;
    return true;
}

// The last place to end a window before `limit`, or the first after it when one case is longer
// than a window; npos when there is none. When no case in the rest ends at the cases' indent (a
// layout that closes each case on its last line), any brace does from then on.
std::size_t window_end(std::string_view text, std::size_t from, std::size_t limit, std::size_t& indent) {
    for (std::size_t at = limit; at-- > from;)
        if (ends_a_case(text, from, at, indent)) return at;
    for (std::size_t at = limit; at < text.size(); ++at)
        if (ends_a_case(text, from, at, indent)) return at;
    if (indent == std::string_view::npos) return std::string_view::npos;
    indent = std::string_view::npos;
    return window_end(text, from, limit, indent);
}

// The source text of one value, which the validating pass has already checked.
bool element_text(simdjson::ondemand::value value, std::string_view& out) {
    simdjson::ondemand::json_type type;
    if (value.type().get(type)) return false;
    if (type == simdjson::ondemand::json_type::object) {
        simdjson::ondemand::object object;
        return !value.get_object().get(object) && !object.raw_json().get(out);
    }
    if (type == simdjson::ondemand::json_type::array) {
        simdjson::ondemand::array array;
        return !value.get_array().get(array) && !array.raw_json().get(out);
    }
    out = trim_end(value.raw_json_token());
    return true;
}

// Threads beside the caller that check a long list's windows.
constexpr std::size_t MAX_CHECK_HELPERS = 3;

struct Element {
    std::size_t offset;
    std::size_t length;
    bool object;
};

// Checks the elements text[from, to) (the list's closing bracket included when `last`) as one
// array, in a copy that wraps them in brackets, and appends where each element lies.
bool check_window(simdjson::ondemand::parser& parser, std::string& copy, std::string_view text,
                  std::size_t from, std::size_t to, bool last, std::vector<Element>& out) {
    copy.clear();
    copy.reserve(to - from + 2 + simdjson::SIMDJSON_PADDING);
    copy += '[';
    copy.append(text.substr(from, to - from));
    const bool escapes = copy.find('\\') != std::string::npos;
    if (!last) copy += ']';
    simdjson::ondemand::document document;
    simdjson::ondemand::array array;
    if (parser.iterate(simdjson::padded_string_view(copy.data(), copy.size(), copy.capacity()))
            .get(document) ||
        document.get_array().get(array))
        return false;
    const std::size_t first = out.size();
    const char* stop = nullptr;
    for (auto item : array) {
        simdjson::ondemand::value value;
        if (item.get(value)) {
            out.resize(first);
            return false;
        }
        // A scalar's token runs up to what follows it; an object or array ends where the
        // parser stands once all of it is read.
        const std::string_view token = value.raw_json_token();
        const bool composite = !token.empty() && (token.front() == '{' || token.front() == '[');
        if (!check_value(value, 1, escapes) || (composite && document.current_location().get(stop)) ||
            token.empty()) {
            out.resize(first);
            return false;
        }
        if (!composite) stop = token.data() + token.size();
        if (stop < token.data()) {
            out.resize(first);
            return false;
        }
        const std::string_view raw =
            trim_end(std::string_view(token.data(), static_cast<std::size_t>(stop - token.data())));
        out.push_back({from + static_cast<std::size_t>(raw.data() - copy.data()) - 1, raw.size(),
                       token.front() == '{'});
    }
    // The last element ends at the list's closing bracket, and only white space may follow it.
    const std::size_t closing = stop ? static_cast<std::size_t>(stop - copy.data()) : copy.size();
    if (out.size() == first || closing >= copy.size() || copy[closing] != ']' ||
        skip_space(copy, closing + 1) != copy.size()) {
        out.resize(first);
        return false;
    }
    return true;
}

struct Window {
    std::size_t from;
    std::size_t to;
    bool last;
};

// Checks each window on its own; with several windows a few threads share them (only a long list
// has several, and a start waits for it).
void check_windows(const eng::FileBytes& bytes, const std::vector<Window>& windows,
                   std::vector<std::vector<Element>>& found) {
    const std::string_view text = bytes.text();
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        simdjson::ondemand::parser parser;
        std::string copy;
        for (std::size_t k = next++; k < windows.size(); k = next++) {
            const Window& w = windows[k];
            // A checked window's pages can come back from the file; release keeps partial pages,
            // so the page a neighbour shares is never let go under it.
            if (check_window(parser, copy, text, w.from, w.to, w.last, found[k]))
                bytes.release(k == 0 ? 0 : windows[k - 1].to, w.to);
        }
    };
    const std::size_t cores = std::thread::hardware_concurrency();
    const std::size_t helpers =
        std::min<std::size_t>({MAX_CHECK_HELPERS, cores > 1 ? cores - 1 : 0, windows.size() - 1});
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no thread to be had: the calling thread does the rest
        }
    }
    work();
    for (std::thread& t : threads) t.join();
}

// One pass over the whole list: false when any of it is not JSON that simdjson takes.
bool check_list(const eng::FileBytes& bytes, std::size_t window, std::vector<Element>& elements) {
    const std::string_view text = bytes.text();
    std::size_t at = skip_space(text, 0);
    if (at == text.size() || text[at] != '[') return false;
    const std::size_t first = skip_space(text, at + 1);
    if (first < text.size() && text[first] == ']') return skip_space(text, first + 1) == text.size();
    // The cases' indent, when the first one starts a line of its own.
    const std::size_t line = text.find_last_of('\n', first);
    std::size_t indent =
        line != std::string_view::npos && line > at ? first - line - 1 : std::string_view::npos;

    // Where the windows end depends on the text alone, so all are found first.
    std::vector<Window> windows;
    ++at;
    for (;;) {
        std::size_t to = text.size();
        if (text.size() - at > window) to = window_end(text, at, at + window, indent);
        const bool last = to == std::string_view::npos || to == text.size();
        if (last) to = text.size();
        windows.push_back({at, to, last});
        if (last) break;
        at = to + 1;
    }
    std::vector<std::vector<Element>> found(windows.size());
    // A window that passed holds at least one element; one that failed holds none.
    check_windows(bytes, windows, found);
    for (std::size_t k = 0; k < windows.size(); ++k) {
        if (found[k].empty()) {
            if (windows[k].last) return false;
            // Not between cases after all: the rest in one window decides.
            simdjson::ondemand::parser parser;
            std::string copy;
            if (!check_window(parser, copy, text, windows[k].from, text.size(), true, elements)) return false;
            bytes.release(windows[k].from, text.size());
            return true;
        }
        elements.insert(elements.end(), found[k].begin(), found[k].end());
    }
    return true;
}

}  // namespace

const std::size_t CaseList::PADDING = simdjson::SIMDJSON_PADDING;

void CaseList::clear() {
    entries_.clear();
    source_.reset();
}

void CaseList::push_back(json object) {
    Entry entry;
    entry.object = std::move(object);
    entries_.push_back(std::move(entry));
}

bool CaseList::assign_from_text(std::string_view text,
                                const std::function<void(const std::string&)>& skipped) {
    return assign_from_bytes(eng::bytes_in_memory(std::string(text), PADDING), skipped);
}

bool CaseList::assign_from_bytes(std::shared_ptr<const eng::FileBytes> bytes,
                                 const std::function<void(const std::string&)>& skipped) {
    clear();
    if (!bytes) return false;
    const std::string_view text = bytes->text();
    std::vector<Element> elements;
    if (bytes->readable_past_end() < PADDING || !check_list(*bytes, window_bytes_, elements)) {
        const bool ok = assign_slowly(text, skipped);
        bytes->release(0, text.size());
        return ok;
    }
    for (const Element& element : elements) {
        if (element.object) {
            Entry entry;
            entry.offset = element.offset;
            entry.length = element.length;
            entries_.push_back(std::move(entry));
        } else if (skipped) {
            const std::string_view raw = text.substr(element.offset, element.length);
            const auto parsed = json_read::parse(raw);
            skipped(parsed ? json_read::text_for_log(*parsed) : std::string(raw.substr(0, 200)));
        }
    }
    bytes->release(0, text.size());
    source_ = std::move(bytes);
    return true;
}

bool CaseList::assign_slowly(std::string_view text, const std::function<void(const std::string&)>& skipped) {
    // simdjson refuses a few texts that are JSON all the same (integers past 64 bits, for one);
    // the ordinary parser decides those, so the list never depends on which reader ran.
    auto parsed = json_read::parse(text);
    if (!parsed || !parsed->is_array()) return false;
    for (json& item : *parsed) {
        if (item.is_object())
            push_back(std::move(item));
        else if (skipped)
            skipped(json_read::text_for_log(item));
    }
    return true;
}

const json& CaseList::materialise(std::size_t position) const {
    const Entry& entry = entries_.at(position);
    if (!entry.object) {
        // A file cut short since it was read cannot be touched again.
        auto parsed = source_->intact() ? json_read::parse(source_->text().substr(entry.offset, entry.length))
                                        : std::nullopt;
        if (!parsed || !parsed->is_object()) {
            // The list was checked when read: the file has changed since, or the parsers disagree.
            eng::log_error("关卡数据解析失败: 第 " + std::to_string(position + 1) + " 关");
            parsed = json::object();
        }
        entry.object = std::move(*parsed);
    }
    return *entry.object;
}

void CaseList::forget(std::size_t position) {
    if (position < entries_.size() && entries_[position].length > 0) entries_[position].object.reset();
}

std::vector<int> CaseList::whole_field_of_each(std::string_view key) const {
    std::vector<int> values;
    values.reserve(entries_.size());
    const auto whole = [](const json& value) { return json_read::to_whole(value).value_or(0); };
    simdjson::ondemand::parser parser;
    const bool readable = source_ && source_->intact();
    for (const Entry& entry : entries_) {
        if (entry.object) {
            const auto it = entry.object->find(key);
            values.push_back(it == entry.object->end() ? 0 : whole(*it));
            continue;
        }
        if (!readable) {
            values.push_back(0);
            continue;
        }
        // The list text was checked when read and is padded past its end, so each object reads
        // in place; only the key's own value becomes a JSON value.
        const std::size_t room = source_->text().size() - entry.offset + source_->readable_past_end();
        simdjson::ondemand::document document;
        simdjson::ondemand::object object;
        std::optional<std::string_view> last;
        if (!parser.iterate(source_->text().data() + entry.offset, entry.length, room).get(document) &&
            !document.get_object().get(object)) {
            for (auto field : object) {
                std::string_view name;
                simdjson::ondemand::value value;
                if (field.unescaped_key().get(name) || field.value().get(value)) break;
                if (name != key) continue;
                std::string_view raw;
                if (!element_text(value, raw)) break;
                last = raw;
            }
        }
        const auto parsed = last ? json_read::parse(*last) : std::nullopt;
        values.push_back(parsed ? whole(*parsed) : 0);
    }
    return values;
}

const json& CaseList::operator[](std::size_t position) const {
    return materialise(position);
}

json& CaseList::operator[](std::size_t position) {
    materialise(position);
    return *entries_[position].object;
}

#include "data/case_list.h"

#include <simdjson.h>

#include "data/json_read.h"
#include "engine/log.h"

using nlohmann::json;

namespace {

// Nesting the whole list may have: the top array plus what json_read accepts inside a case, so
// a case that passed here always parses there. simdjson counts a value inside an object as one
// level more; a list it refuses for depth goes to the ordinary parser, which decides.
constexpr std::size_t MAX_LIST_DEPTH = json_read::MAX_DEPTH + 1;

// The source text of one array element, which the validating pass has already checked.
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
    out = value.raw_json_token();
    while (!out.empty() &&
           (out.back() == ' ' || out.back() == '\n' || out.back() == '\r' || out.back() == '\t'))
        out.remove_suffix(1);
    return true;
}

}  // namespace

void CaseList::clear() {
    entries_.clear();
    source_owner_.reset();
    source_ = {};
    source_capacity_ = 0;
}

void CaseList::push_back(json object) {
    Entry entry;
    entry.object = std::move(object);
    entries_.push_back(std::move(entry));
}

bool CaseList::assign_from_text(std::string_view text,
                                const std::function<void(const std::string&)>& skipped) {
    std::string owned;
    owned.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    owned.assign(text);
    return assign_from_text(std::move(owned), skipped);
}

bool CaseList::assign_from_text(std::string&& text, const std::function<void(const std::string&)>& skipped) {
    clear();
    // simdjson reads past the end of its input: the file reader's spare capacity is enough.
    if (text.capacity() - text.size() < simdjson::SIMDJSON_PADDING)
        text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    const simdjson::padded_string_view padded(text);

    simdjson::ondemand::parser splitting(simdjson::SIMDJSON_MAXSIZE_BYTES);
    simdjson::ondemand::document document;
    simdjson::ondemand::array array;
    if (splitting.iterate(padded).get(document)) return assign_slowly(text, skipped);
    // Nothing but white space may follow the list.
    std::string_view whole;
    if (document.get_array().get(array) || array.raw_json().get(whole)) return assign_slowly(text, skipped);
    if (text.find_first_not_of(" \t\r\n", static_cast<std::size_t>(whole.data() - text.data()) +
                                              whole.size()) != std::string::npos)
        return assign_slowly(text, skipped);
    document.rewind();
    if (document.get_array().get(array)) return assign_slowly(text, skipped);

    // Each element is checked whole on its own, so the parser's buffers stay the size of the
    // largest case rather than of the list; the top array is the one level the list adds.
    simdjson::dom::parser validating;
    if (validating.allocate(64 * 1024, MAX_LIST_DEPTH - 1) != simdjson::SUCCESS)
        eng::log_warn("CaseList: 解析器内存分配失败");
    std::vector<Entry> entries;
    std::vector<std::string_view> others;
    for (auto item : array) {
        simdjson::ondemand::value value;
        std::string_view raw;
        if (item.get(value) || !element_text(value, raw)) return assign_slowly(text, skipped);
        const std::size_t offset = static_cast<std::size_t>(raw.data() - text.data());
        simdjson::dom::element checked;
        if (validating.parse(simdjson::padded_string_view(raw, text.capacity() - offset)).get(checked))
            return assign_slowly(text, skipped);
        if (!raw.empty() && raw.front() == '{') {
            Entry entry;
            entry.offset = offset;
            entry.length = raw.size();
            entries.push_back(std::move(entry));
        } else {
            others.push_back(raw);
        }
    }
    if (skipped) {
        for (const std::string_view raw : others) {
            const auto parsed = json_read::parse(raw);
            skipped(parsed ? json_read::text_for_log(*parsed) : std::string(raw.substr(0, 200)));
        }
    }
    entries_ = std::move(entries);
    auto source = std::make_shared<std::string>(std::move(text));
    source_ = *source;
    source_capacity_ = source->capacity();
    source_owner_ = std::move(source);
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
        auto parsed = json_read::parse(source_.substr(entry.offset, entry.length));
        if (!parsed || !parsed->is_object()) {
            // The list was checked when read; this only guards against the two parsers disagreeing.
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
    for (const Entry& entry : entries_) {
        if (entry.object) {
            const auto it = entry.object->find(key);
            values.push_back(it == entry.object->end() ? 0 : whole(*it));
            continue;
        }
        // The list text was checked when read and is padded past its end, so each object reads
        // in place; only the key's own value becomes a JSON value.
        const std::size_t room = static_cast<std::size_t>(source_capacity_) - entry.offset;
        simdjson::ondemand::document document;
        simdjson::ondemand::object object;
        std::optional<std::string_view> last;
        if (!parser.iterate(source_.data() + entry.offset, entry.length, room).get(document) &&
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

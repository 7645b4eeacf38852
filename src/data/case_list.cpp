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

// Both parsers live only while a list is read: their buffers grow with the list (tens of
// megabytes for a thousand cases), and a play reads the list once.
void allocate_validating(simdjson::dom::parser& parser) {
    // Later growth keeps this depth limit. A failed allocation is retried by parse().
    if (parser.allocate(64 * 1024, MAX_LIST_DEPTH) != simdjson::SUCCESS)
        eng::log_warn("CaseList: 解析器内存分配失败");
}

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
}

void CaseList::push_back(json object) {
    Entry entry;
    entry.object = std::move(object);
    entries_.push_back(std::move(entry));
}

bool CaseList::assign_from_text(std::string_view text,
                                const std::function<void(const std::string&)>& skipped) {
    clear();
    auto source = std::make_shared<simdjson::padded_string>(text.data(), text.size());
    std::size_t count = 0;
    {
        simdjson::dom::parser validating;
        allocate_validating(validating);
        simdjson::dom::element root;
        if (validating.parse(*source).get(root)) return assign_slowly(text, skipped);
        if (!root.is_array()) return false;
        count = root.get_array().size();
    }

    simdjson::ondemand::parser splitting(simdjson::SIMDJSON_MAXSIZE_BYTES);
    simdjson::ondemand::document document;
    simdjson::ondemand::array array;
    if (splitting.iterate(*source).get(document) || document.get_array().get(array)) return false;

    std::vector<Entry> entries;
    entries.reserve(count);
    for (auto item : array) {
        simdjson::ondemand::value value;
        std::string_view raw;
        if (item.get(value) || !element_text(value, raw)) return false;
        if (!raw.empty() && raw.front() == '{') {
            Entry entry;
            entry.offset = static_cast<std::size_t>(raw.data() - source->data());
            entry.length = raw.size();
            entries.push_back(std::move(entry));
        } else if (skipped) {
            const auto parsed = json_read::parse(raw);
            skipped(parsed ? json_read::text_for_log(*parsed) : std::string(raw.substr(0, 200)));
        }
    }
    entries_ = std::move(entries);
    source_ = std::string_view(source->data(), source->size());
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

const json& CaseList::operator[](std::size_t position) const {
    return materialise(position);
}

json& CaseList::operator[](std::size_t position) {
    materialise(position);
    return *entries_[position].object;
}

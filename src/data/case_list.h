#pragma once
// The case objects of the case list, in case order. The file is checked when it is read (simdjson,
// one case at a time: a case list of a thousand cases must read in milliseconds and hold no
// parser buffers after), but a case becomes a JSON object only when it is first asked for, since
// a play touches one case of many. Only the text and each case's place in it are kept.

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CaseList {
public:
    // Replaces the list with the object elements of a JSON array text, in order; every other
    // element is handed to `skipped` in text form. False, with the list empty, when the text is
    // not JSON (or nests deeper than json_read::MAX_DEPTH) or its top level is not an array.
    bool assign_from_text(std::string_view text, const std::function<void(const std::string&)>& skipped);
    // The same, keeping the text itself instead of a copy; it is moved from only on success.
    bool assign_from_text(std::string&& text, const std::function<void(const std::string&)>& skipped);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear();
    void push_back(nlohmann::json object);
    // The case object at a list position, parsed on first use.
    const nlohmann::json& operator[](std::size_t position) const;
    nlohmann::json& operator[](std::size_t position);
    // Lets go of a position's parsed object; it is parsed again if asked for. Objects that were
    // handed in whole are kept, since they have no text to come back from.
    void forget(std::size_t position);
    // The whole number under `key` of every object in list order, read without building the
    // objects (an index by key costs one pass over the text): the last of repeated keys, as the
    // objects have it; json_read::to_whole's rules; 0 when missing or not a number. Logs nothing.
    std::vector<int> whole_field_of_each(std::string_view key) const;

private:
    struct Entry {
        std::size_t offset = 0;
        std::size_t length = 0;
        mutable std::optional<nlohmann::json> object;
    };
    const nlohmann::json& materialise(std::size_t position) const;
    bool assign_slowly(std::string_view text, const std::function<void(const std::string&)>& skipped);

    std::shared_ptr<const void> source_owner_;  // keeps the file text the entries point into
    std::string_view source_;
    std::size_t source_capacity_ = 0;  // the text's allocation: simdjson may read up to its end
    std::vector<Entry> entries_;
};

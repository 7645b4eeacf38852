#pragma once
// The case objects of the case list, in case order. The file is checked whole when it is read, in
// one pass of simdjson over a window of cases at a time (a list of a thousand cases must read in
// milliseconds, and neither its text nor parser buffers of its size stay resident), but a case
// becomes a JSON object only when it is first asked for, since a play touches one case of many.
// Only the text and each case's place in it are kept.

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.h"

class CaseList {
public:
    // Bytes of the list checked at a time: the parser's buffers and the resident text stay
    // about this size however long the list grows.
    static constexpr std::size_t WINDOW_BYTES = 256 * 1024;
    explicit CaseList(std::size_t window_bytes = WINDOW_BYTES) : window_bytes_(window_bytes) {}

    // Replaces the list with the object elements of a JSON array text, in order; every other
    // element is handed to `skipped` in text form. False, with the list empty, when the text is
    // not JSON (or nests deeper than json_read::MAX_DEPTH) or its top level is not an array.
    bool assign_from_text(std::string_view text, const std::function<void(const std::string&)>& skipped);
    // The same over a file's bytes, which the list keeps; their pages are handed back as the
    // check passes them. The bytes need CaseList::PADDING readable bytes past their end.
    bool assign_from_bytes(std::shared_ptr<const eng::FileBytes> bytes,
                           const std::function<void(const std::string&)>& skipped);
    // Readable bytes the list's text needs past its end (the JSON reader reads ahead).
    static const std::size_t PADDING;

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

    std::size_t window_bytes_;
    std::shared_ptr<const eng::FileBytes> source_;  // the text the entries point into
    std::vector<Entry> entries_;
};

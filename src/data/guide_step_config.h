#pragma once
// One tutorial step of Scripts/Config/GuideConfig.json: the guide key, the text of the guide
// text box, the mode (1 full-screen click, anything else button click) and the finger (1 shown).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct GuideStepConfig {
    std::string key;
    std::string text;
    int mode = 0;
    int jiantou = 0;

    // Each of "key", "text", "mode" and "jiantou" with its default when absent; no other key is read.
    static GuideStepConfig from_dict(const nlohmann::json& data);
    nlohmann::json to_dict() const;
    bool is_valid() const { return !key.empty(); }
    bool operator==(const GuideStepConfig&) const = default;

    // The valid steps of a configuration array, in file order: elements that are not objects are
    // skipped, objects without a key are dropped. Duplicates stay; the first of a key counts.
    static std::vector<GuideStepConfig> list_from_array(const nlohmann::json& array);
};

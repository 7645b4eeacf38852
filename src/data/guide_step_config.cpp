/*
 * Converts tutorial steps between JSON and GuideStepConfig, with list_from_array passing each
 * object to from_dict, whose readers replace bad fields with defaults instead of failing the whole
 * list.
 */
#include "data/guide_step_config.h"

#include "data/json_read.h"

namespace {
constexpr const char* OWNER = "GuideStepConfig";
}

GuideStepConfig GuideStepConfig::from_dict(const nlohmann::json& data) {
    GuideStepConfig step;
    step.key = json_read::read_text(data, "key", "", OWNER);
    step.text = json_read::read_text(data, "text", "", OWNER);
    step.mode = json_read::read_whole(data, "mode", 0, OWNER);
    step.jiantou = json_read::read_whole(data, "jiantou", 0, OWNER);
    return step;
}

nlohmann::json GuideStepConfig::to_dict() const {
    return {{"key", key}, {"text", text}, {"mode", mode}, {"jiantou", jiantou}};
}

std::vector<GuideStepConfig> GuideStepConfig::list_from_array(const nlohmann::json& array) {
    std::vector<GuideStepConfig> steps;
    if (!array.is_array()) return steps;
    for (const nlohmann::json& element : array) {
        if (!element.is_object()) continue;
        GuideStepConfig step = from_dict(element);
        // A key of the wrong type also ends here: read_text warns and gives "", so is_valid()
        // rejects the step.
        if (step.is_valid()) steps.push_back(std::move(step));
    }
    return steps;
}

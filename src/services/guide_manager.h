#pragma once
// The tutorial service. At start it puts a layer above the screens (draw order 100) with one
// guide mask and, above it, one set of guide picture pages, and reads the tutorial steps.
// Screens register the elements the steps point at under guide keys; show_guide(key) shows the
// mask around the key's element with the step's text, finger and mode. Whoever closes a step
// calls hide_guide (or hide_guide_step for the pages), which raises guide_hidden.
// It also holds the completed-tutorial flag of the save record (other/new_user_tutorial).

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/guide_step_config.h"
#include "engine/node.h"
#include "engine/signal.h"

namespace eng {
class CanvasLayer;
class Control;
}  // namespace eng
class GuideMaskView;
class GuideStepView;

class GuideManager : public eng::Node {
public:
    static constexpr int GUIDE_LAYER = 100;
    static constexpr const char* GUIDE_MASK_PATH = "guide/guide_mask";
    static constexpr const char* GUIDE_STEP_PATH = "guide/guide_step";
    static constexpr const char* GUIDE_CONFIG_PATH = "Scripts/Config/GuideConfig.json";

    // Works outside a tree too (the save tests hold one on its own); start() builds the layer.
    GuideManager();
    ~GuideManager() override;
    ENG_CLASS_INFO()

    // Service start: the layer, the mask, the pages, then the steps.
    void start();

    // Sets the flag from other/new_user_tutorial, false when absent.
    void handle_save_data(const nlohmann::json& save_data);
    bool get_is_new_user_tutorial() const { return is_new_user_tutorial; }
    void set_is_new_user_tutorial(bool value) { is_new_user_tutorial = value; }

    // --- target registry ---
    // A new registration for a key replaces the old one. A registration with no element is kept
    // and reads back as none, as does an element that has been freed since.
    void register_target(const std::string& key, eng::Control* control);
    void unregister_target(const std::string& key);
    eng::Control* get_registered_target(const std::string& key) const;
    bool has_registered_key(const std::string& key) const { return targets_.count(key) > 0; }

    // --- steps ---
    // Shows the step of the key on the mask; warns and shows nothing (no event) without a mask
    // or without a registered element. Returns whether the step is on screen, so a caller that
    // waits for guide_hidden knows when none will come.
    bool show_guide(const std::string& key);
    // Closes the step: without a mask nothing happens; otherwise the mask's hide_guide runs and
    // guide_hidden is raised, whether or not a step was showing.
    void hide_guide();
    // The closing picture pages; hide_guide_step raises guide_hidden when there are pages.
    bool show_guide_step();
    void hide_guide_step();

    // The element that shows the steps (the mask, or any element offering show_guide and
    // hide_guide); held weakly, nullptr for none.
    void set_guide_layer(eng::Node* layer);
    eng::Node* get_guide_layer() const;
    // The picture pages; held weakly, nullptr for none.
    void set_guide_step(eng::Node* pages);
    eng::Node* get_guide_step() const;
    // The layer the service draws on (draw order 100); nullptr before start().
    eng::CanvasLayer* get_layer() const { return layer_; }

    const std::vector<GuideStepConfig>& get_guide_steps() const { return guide_steps_; }
    // The first step with the key, or nullptr.
    const GuideStepConfig* find_guide_step(std::string_view key) const;
    // Reads the configuration file (replacing the steps); the text form is for tests.
    void load_guide_config();
    void load_guide_config_text(std::string_view text);

    // True once the player has completed the tutorial.
    bool is_new_user_tutorial = false;

    eng::Signal<> guide_hidden;

private:
    struct Held {
        eng::Node* node = nullptr;
        std::weak_ptr<void> life;
        eng::Node* get() const { return life.expired() ? nullptr : node; }
    };
    struct Target {
        eng::Control* control = nullptr;
        std::weak_ptr<void> life;
    };
    // Loads a layout for the layer; nullptr (after the warnings) when it is missing or no Control.
    eng::Control* load_onto_layer(const char* path, const char* what, const char* missing_warning);

    std::map<std::string, Target> targets_;
    std::vector<GuideStepConfig> guide_steps_;
    Held guide_layer_;
    Held guide_step_;
    eng::CanvasLayer* layer_ = nullptr;
};

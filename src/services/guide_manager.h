#pragma once
// Tutorial service: the save-facing part (the completed-tutorial flag) and closing a step.
// The guide layer, mask, picture pages and steps are added with the tutorial work.

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/signal.h"

namespace eng {
class Node;
}

class GuideManager {
public:
    // Sets the flag from other/new_user_tutorial, false when absent.
    void handle_save_data(const nlohmann::json& save_data);

    bool get_is_new_user_tutorial() const { return is_new_user_tutorial; }
    void set_is_new_user_tutorial(bool value) { is_new_user_tutorial = value; }

    // The element that shows the steps (it offers hide_guide); held weakly, nullptr for none.
    void set_guide_layer(eng::Node* layer);
    eng::Node* get_guide_layer() const;
    // Closes the step on screen: without a layer nothing happens; otherwise the layer's
    // hide_guide runs and guide_hidden is raised, whether or not a step was showing.
    void hide_guide();

    // True once the player has completed the tutorial.
    bool is_new_user_tutorial = false;

    eng::Signal<> guide_hidden;

private:
    eng::Node* guide_layer_ = nullptr;
    std::weak_ptr<void> guide_layer_life_;
};

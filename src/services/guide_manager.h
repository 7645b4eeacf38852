#pragma once
// Tutorial service: the save-facing part only (the completed-tutorial flag).
// The guide layer, mask, picture pages and steps are added with the tutorial work.

#include <nlohmann/json.hpp>

class GuideManager {
public:
    // Sets the flag from other/new_user_tutorial, false when absent.
    void handle_save_data(const nlohmann::json& save_data);

    bool get_is_new_user_tutorial() const { return is_new_user_tutorial; }
    void set_is_new_user_tutorial(bool value) { is_new_user_tutorial = value; }

    // True once the player has completed the tutorial.
    bool is_new_user_tutorial = false;
};

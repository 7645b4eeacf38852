#pragma once
// A headless app with an empty scene for the panels' scene tests: panels are built from their
// layouts under a backdrop, time runs on the fixed clock, presses go through the real dispatch.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/control.h"
#include "engine/ui_test_util.h"
#include "support/headless_app.h"

namespace panel_test {

class PanelApp : public test_support::HeadlessApp {
public:
    explicit PanelApp(int level_index = 1, std::string platform = "Linux") : HeadlessApp("panel_app") {
        services().platform_name = std::move(platform);
        scene_ = &show_empty_control_scene("Scene");
        frames(1);
        if (level_index > 0) level().set_current_level_index(level_index);
    }

    eng::Control& scene() { return *scene_; }

    template <class T>
    T* add(const std::string& layout) {
        return add_layout<T>(layout, *scene_);
    }

    void click(const eng::Control& control) { eng::test::click(tree(), control.global_center()); }

private:
    eng::Control* scene_ = nullptr;
};

}  // namespace panel_test

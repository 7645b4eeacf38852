#pragma once
// A headless app with an empty scene, for the board's scene tests: elements are built from their
// layouts under the tree root, time runs on the fixed clock, presses go through the real dispatch.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/control.h"
#include "engine/ui_test_util.h"
#include "services/guide_manager.h"
#include "services/sound_manager.h"
#include "support/headless_app.h"

namespace board_test {

class BoardApp : public test_support::HeadlessApp {
public:
    explicit BoardApp(int level_index = 1, bool tutorial_completed = true) : HeadlessApp("board_app") {
        show_empty_scene("Empty");
        frames(1);
        services().guide->set_is_new_user_tutorial(tutorial_completed);
        if (level_index > 0) level().set_current_level_index(level_index);
    }

    int sfx(const std::string& name) { return services().sound->get_sfx_play_count(name); }

    template <class T>
    T* add(const std::string& layout) {
        return add_layout<T>(layout, *tree().root());
    }

    // A press and release at the control's centre through the real input path.
    void click(const eng::Control& control) { eng::test::click(tree(), control.global_center()); }
};

// Counts guide_hidden, i.e. hide_guide calls that reached a guide layer.
class GuideProbe {
public:
    explicit GuideProbe(GuideManager& guide) : guide_(guide) {
        guide.set_guide_layer(&layer_);
        guide.guide_hidden.connect(life_, [this] { ++hidden; });
    }
    ~GuideProbe() { guide_.set_guide_layer(nullptr); }
    int hidden = 0;

private:
    GuideManager& guide_;
    eng::Node layer_{"FakeGuideLayer"};
    eng::Lifetime life_;
};

}  // namespace board_test

#pragma once
// What the tutorial service needs of the screens it puts on its layer. The guide mask and the
// picture pages (src/guide) implement these, so the service never includes a screen.

#include <string>

namespace eng {
class Control;
}

// The step on screen: the dimming mask with its cut-out, text box and finger.
class GuideMaskView {
public:
    virtual ~GuideMaskView() = default;
    virtual void show_guide(eng::Control* target, const std::string& text, int jiantou) = 0;
    virtual void hide_guide() = 0;
    // Step mode from the configuration (1 full-screen click, anything else button click).
    // A view without modes ignores it.
    virtual void set_step_mode(int mode) { (void)mode; }
};

// The closing picture pages.
class GuideStepView {
public:
    virtual ~GuideStepView() = default;
    virtual void show_guide_step() = 0;
    virtual void hide_guide_step() = 0;
};

#pragma once
// Toasts: a short line over everything else that rises while fading in, stays, fades out and
// removes itself after 1.3 s. The service is the toast layer (draw order 100) and lives as long
// as the app, so a toast outlives a scene switch. Toasts never queue: each call makes its own.

#include <string>

#include "engine/canvas_item.h"

namespace eng {
class Control;
}

class TipsManager : public eng::CanvasLayer {
public:
    static constexpr const char* TIPS_LAYOUT = "Scenes/ui/tips";
    static constexpr int TIPS_LAYER = 100;
    static constexpr const char* ANIMATION_NAME = "show_tips";
    static constexpr double ANIMATION_LENGTH = 1.3;
    // The toast starts this far below the centre of the visible area and rises by as much.
    static constexpr float RISE = 100.0f;

    TipsManager();
    ENG_CLASS_INFO()
    void start() {}

    // Shows one toast with the text; returns at once. Logs and shows nothing when the toast
    // layout cannot be built.
    void show_tips(const std::string& text);
};

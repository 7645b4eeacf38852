#pragma once
// The title badge: the picture of one title level, Textures/Images/ZTCH_<level>.png.
// The lose screen sets it on every showing, the win screen on a promotion and the main screen's
// case page with the current title level, all through set_title_image.

#include <string>

#include "engine/texture_rect.h"

class Chenghao : public eng::TextureRect {
public:
    static constexpr const char* TITLE_IMAGE_PATH_PREFIX = "Textures/Images/ZTCH_";
    static constexpr const char* TITLE_IMAGE_PATH_SUFFIX = ".png";

    Chenghao() : eng::TextureRect("Chenghao") {}
    ENG_CLASS_INFO()

    static std::string title_image_path(int title_level);
    // The level whose picture the badge shows: the title level itself, or, beyond the last
    // picture shipped (the level has no upper bound, the pictures do), the last one, with a warning.
    static int shown_title_level(int title_level);
    // A missing picture within the shipped ones leaves the badge without one.
    void set_title_image(int title_level);
};

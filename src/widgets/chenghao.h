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
    const char* type_name() const override { return "Chenghao"; }

    static std::string title_image_path(int title_level);
    // A missing picture leaves the badge without one.
    void set_title_image(int title_level);

    bool call_method(std::string_view method, const std::vector<eng::Variant>& args) override;
    bool has_method(std::string_view method) const override;
};

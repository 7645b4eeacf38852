#pragma once
// The picture path parts of the four categories, shared by the card faces and the clue headers:
// head + case index + suffix + id + common suffix, e.g. "Textures/level/3/wuqi_2.png".

#include <string>

#include "play/core/clue_type.h"

struct CategoryImagePaths {
    std::string juese_card_image_path = "Textures/level/";
    std::string didian_card_image_path = "Textures/level/";
    std::string wuqi_card_image_path = "Textures/level/";
    std::string dongji_card_image_path = "Textures/level/";
    std::string juese_card_image_suffix = "/juese_";
    std::string didian_card_image_suffix = "/didian_";
    std::string wuqi_card_image_suffix = "/wuqi_";
    std::string dongji_card_image_suffix = "/dongji_";
    std::string common_image_suffix = ".png";

    std::string category_image_path(CardType type, int level_index, int id) const;
};

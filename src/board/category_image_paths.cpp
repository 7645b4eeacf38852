/*
 * Builds a picture path by picking one category's two path parts and joining them with the case
 * index, the id and the common ending.
 */
#include "board/category_image_paths.h"

std::string CategoryImagePaths::category_image_path(CardType type, int level_index, int id) const {
    // Starting from the character parts keeps both pointers valid for a value that matches no
    // case.
    const std::string* head = &juese_card_image_path;
    const std::string* part = &juese_card_image_suffix;
    switch (type) {
        case CardType::JUESE:
            break;
        case CardType::DIDIAN:
            head = &didian_card_image_path;
            part = &didian_card_image_suffix;
            break;
        case CardType::WUQI:
            head = &wuqi_card_image_path;
            part = &wuqi_card_image_suffix;
            break;
        case CardType::DONGJI:
            head = &dongji_card_image_path;
            part = &dongji_card_image_suffix;
            break;
    }
    return *head + std::to_string(level_index) + *part + std::to_string(id) + common_image_suffix;
}

#pragma once
// A clue header: the picture of one card of the current case. The board puts one at the top of
// every column and the left of every row (clickable kind); the win screen shows a row of them
// (picture-only kind).

#include <string>

#include "board/category_image_paths.h"
#include "engine/button.h"
#include "play/core/clue_type.h"

namespace eng {
class TextureRect;
}

class Clue : public eng::Button, public CategoryImagePaths {
public:
    Clue();
    ENG_CLASS_INFO()

    // Called once per header after it has been placed on screen.
    void init_clue_type(CLUE_TYPE type, int id, CLUE_TYPE_NODE node);
    void _on_button_pressed();

    // Textures/level/<case index><suffix><id>.png; empty for NONE.
    std::string clue_image_path(CLUE_TYPE type, int id, int level_index) const;

    CLUE_TYPE current_clue_type = CLUE_TYPE::NONE;
    int current_clue_id = 0;
    CLUE_TYPE_NODE current_clue_node = CLUE_TYPE_NODE::BUTTON;

    eng::Signal<CLUE_TYPE, int> clue_clicked;

    eng::TextureRect* clue_image() const;

    // init_clue_type(type, id, node) by name, the enumerations as their numbers.
};

#pragma once
// The difficulty badge: a picture with one child label that shows the difficulty's text in its
// colour. Shows level 0 once set up.
// The main screen's case page calls set_nandu with the case's difficulty.

#include <map>
#include <string>

#include "engine/texture_rect.h"

namespace eng {
class Label;
}

class Nandu : public eng::TextureRect {
public:
    struct Difficulty {
        const char* text;
        eng::Color font_color;
    };
    static inline const std::map<int, Difficulty> DIFFICULTY_DATA = {
        {0, {"简单", {0.349f, 1.0f, 0.549f, 1.0f}}},
        {1, {"中等", {0.35f, 0.65f, 1.0f, 1.0f}}},
        {2, {"困难", {1.0f, 0.6f, 0.2f, 1.0f}}},
        {3, {"极困难", {1.0f, 0.3f, 0.3f, 1.0f}}},
    };

    Nandu() : eng::TextureRect("Nandu") {}
    ENG_CLASS_INFO()

    // A level outside the table logs "无效难度等级: <level>" and changes nothing.
    void set_nandu(int level);
    eng::Label* label() const;

    void ready() override;
};

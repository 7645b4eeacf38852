#pragma once
// Developer screen (--scene board [--case N]): the current case's board and card row, before the
// game screen hosts them. Buttons toggle quick marks, play the flash wave and step the case.

#include "engine/control.h"

class GridNode;
class CardNode;
namespace eng {
class Label;
}

class BoardScreen : public eng::Control {
public:
    ENG_CLASS_INFO()
    void ready() override;
    // Builds the board and deals the cards for the current case (case 1 when none is chosen).
    void show_current_case();
    void show_case(int index);

private:
    GridNode* grid_node_ = nullptr;
    CardNode* card_node_ = nullptr;
    eng::Label* title_ = nullptr;
};

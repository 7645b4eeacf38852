#pragma once
// Case 8: the rune flip puzzle on its rules in RuneFlipBoard. Fifteen buttons "Fuwen1".."Fuwen15",
// each with a picture that shows its face: its own front Textures/miti/tiaozhan8_kuai_<n>.png or
// the common back tiaozhan8_kuai_0.png. The pictures are loaded once, at setup.

#include <array>
#include <string>

#include "engine/texture.h"
#include "puzzles/miti_popup_base.h"
#include "puzzles/rune_flip_board.h"

namespace eng {
class Button;
class TextureRect;
}  // namespace eng

class RuneFlipPuzzle : public MitiPopupBase {
public:
    static constexpr const char* FACE_PREFIX = "Textures/miti/tiaozhan8_kuai_";
    static constexpr const char* FACE_SUFFIX = ".png";
    // Face n (0 is the back).
    static std::string face_path(int n);

    ENG_CLASS_INFO()

    void show_node() override;
    void quick_complete() override;
    PuzzleKind kind() const override { return PuzzleKind::RUNE_FLIP; }
    const RuneFlipBoard& board() const { return board_; }

    void ready() override;

private:
    struct Rune {
        eng::Button* button = nullptr;
        eng::TextureRect* face = nullptr;
    };

    void _on_rune_button_pressed(int rune);
    void show_faces();
    void set_buttons_disabled(bool disabled);

    RuneFlipBoard board_;
    std::array<Rune, RuneFlipBoard::RUNE_COUNT> runes_{};
    // Index 0 the back, n the front of rune n.
    std::array<eng::TextureRef, RuneFlipBoard::RUNE_COUNT + 1> faces_{};
};

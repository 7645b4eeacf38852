#pragma once
// Case 10: the photo jigsaw on its rules in JigsawBoard. Nine fragments "Suipian1".."Suipian9"
// are children of the content area, laid out in their solved arrangement; they are dragged with
// the primary pointer button, snap to fitting neighbours on release, and once all nine form one
// group they glide into the frame and give way to the whole photo "Zhaopian" and its shine.
// The drag follows the pointer in the content area's own coordinates, so a fragment stays under
// the finger whatever the window's scale.

#include <array>

#include "engine/tween.h"
#include "puzzles/jigsaw_board.h"
#include "puzzles/miti_popup_base.h"

class PhotoJigsawPuzzle : public MitiPopupBase {
public:
    static constexpr double COMPLETE_GLIDE_DURATION = 0.45;
    static constexpr double SHINE_DURATION = 0.85;
    static constexpr float SHINE_REST = -0.5f;
    static constexpr float SHINE_FROM = -0.35f;
    static constexpr float SHINE_TO = 1.35f;
    static constexpr const char* SHINE_EFFECT = "Shader/sweep_shine";

    ENG_CLASS_INFO()

    void show_node() override;
    void quick_complete() override;
    PuzzleKind kind() const override { return PuzzleKind::PHOTO_JIGSAW; }
    const JigsawBoard& board() const { return board_; }
    eng::Control* fragment(int i) const { return fragments_[static_cast<size_t>(i)]; }
    eng::Control* photo() const { return photo_; }

    void ready() override;
    void input(eng::InputEvent& event) override;

private:
    void _on_fragment_gui_input(int index, eng::InputEvent& event);
    void end_drag();
    void complete();
    void reveal();
    void play_shine();
    void stop_animations();
    void set_shine(float progress);
    void sync_positions();
    // Draws the fragments by their drawing order: the raised group last, so it is on top and
    // takes the presses first.
    void sync_draw_order();
    void set_fragments_take_presses(bool take);
    // The pointer in the fragments' parent's coordinates.
    eng::Vec2 to_board(eng::Vec2 global) const;

    JigsawBoard board_;
    std::array<eng::Control*, JigsawBoard::PIECE_COUNT> fragments_{};
    bool board_complete_ = false;  // every fragment found in the layout
    eng::Control* photo_ = nullptr;
    eng::TweenRef glide_;
    eng::TweenRef shine_;
};

/*
 * Connects the fifteen rune buttons of the popup to the board's rules. Setup loads the pictures
 * and wires the buttons, each showing deals a new start, and a press goes to the board first,
 * after which the faces are redrawn from its state. A winning press and the quick complete end
 * alike: buttons disabled, then the finish raised. The board's lock keeps that from happening
 * twice for one start.
 */
#include "puzzles/rune_flip_puzzle.h"

#include "engine/button.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/texture_rect.h"

std::string RuneFlipPuzzle::face_path(int n) {
    return FACE_PREFIX + std::to_string(n) + FACE_SUFFIX;
}

void RuneFlipPuzzle::ready() {
    MitiPopupBase::ready();
    // Starts at 0 to include the common back, so sixteen pictures are loaded for fifteen runes.
    for (int n = 0; n <= RuneFlipBoard::RUNE_COUNT; ++n)
        faces_[static_cast<size_t>(n)] = eng::load_texture(face_path(n));
    for (int n = 1; n <= RuneFlipBoard::RUNE_COUNT; ++n) {
        Rune& rune = runes_[static_cast<size_t>(n - 1)];
        rune.button = find_board_element<eng::Button>(eng::numbered_name("Fuwen%d", n));
        if (!rune.button) continue;
        // Takes the first direct child that is a TextureRect. A failed cast stores null, so a
        // button without a picture ends with a null face, which show_faces() skips.
        for (const auto& c : rune.button->children())
            if ((rune.face = dynamic_cast<eng::TextureRect*>(c.get()))) break;
        // The picture lies over the button; the button takes the presses.
        if (rune.face) rune.face->set_mouse_filter(eng::MouseFilter::IGNORE);
        // n is captured by value, so each button keeps its own rune number after the loop moves
        // on.
        rune.button->pressed.connect_unique(
            lifetime(), [this, n] { _on_rune_button_pressed(n); }, "fuwen");
    }
    show_faces();
}

void RuneFlipPuzzle::show_node() {
    hide_miti_finished_button();
    board_.reset();
    // The previous solve left the buttons disabled.
    set_buttons_disabled(false);
    board_.make_start(random());
    show_faces();
    MitiPopupBase::show_node();
}

void RuneFlipPuzzle::quick_complete() {
    // Also covers a board already won by presses, which has raised its finish.
    if (board_.solved()) return;
    hide_ad_button();
    board_.solve();
    show_faces();
    set_buttons_disabled(true);
    raise_content_finished();
}

void RuneFlipPuzzle::_on_rune_button_pressed(int rune) {
    const RuneFlipBoard::Press press = board_.press(rune);
    if (press == RuneFlipBoard::Press::IGNORED) return;
    play_press_sound();
    show_faces();
    if (press != RuneFlipBoard::Press::SOLVED) return;
    set_buttons_disabled(true);
    raise_content_finished();
}

void RuneFlipPuzzle::show_faces() {
    for (int n = 1; n <= RuneFlipBoard::RUNE_COUNT; ++n) {
        eng::TextureRect* face = runes_[static_cast<size_t>(n - 1)].face;
        if (!face) continue;
        // Picks picture and path by one index: rune 7 on its back gives 0, on its front 7.
        const int k = board_.is_back(n) ? 0 : n;
        face->set_texture(faces_[static_cast<size_t>(k)], face_path(k));
    }
}

void RuneFlipPuzzle::set_buttons_disabled(bool disabled) {
    for (const Rune& rune : runes_)
        if (rune.button) rune.button->set_disabled(disabled);
}

const eng::ClassInfo& RuneFlipPuzzle::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<RuneFlipPuzzle>("RuneFlipPuzzle", &MitiPopupBase::static_class_info()).build();
    return info;
}

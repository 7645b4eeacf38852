/*
 * Lets the player drag photo fragments together and plays the ending. Presses arrive through each
 * fragment's own signal, while motion and release come through input; both change the JigsawBoard
 * first, and the sync methods then copy its positions and stacking to the nodes. A finished board,
 * merged by hand or by quick_complete, goes through complete, which glides the fragments home, and
 * reveal, which swaps them for the photo and raises content finished.
 */
#include "puzzles/photo_jigsaw_puzzle.h"

#include <algorithm>

#include "engine/effects/effects.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/texture_rect.h"

void PhotoJigsawPuzzle::ready() {
    MitiPopupBase::ready();
    std::array<eng::Vec2, JigsawBoard::PIECE_COUNT> correct{};
    board_complete_ = true;
    for (int i = 0; i < JigsawBoard::PIECE_COUNT; ++i) {
        auto* piece = find_board_element<eng::Control>(eng::numbered_name("Suipian%d", i + 1));
        fragments_[static_cast<size_t>(i)] = piece;
        if (!piece) {
            board_complete_ = false;
            continue;
        }
        // The place a fragment has in the scene is its solution, so it is read here, before any
        // shuffle moves the node.
        correct[static_cast<size_t>(i)] = piece->position();
        piece->set_mouse_filter(eng::MouseFilter::STOP);
        // The index is captured by value, so each fragment's handler keeps its own number.
        piece->gui_input_signal.connect_unique(
            lifetime(), [this, i](eng::InputEvent& e) { _on_fragment_gui_input(i, e); }, "suipian");
    }
    board_.set_correct_positions(correct);
    if (!board_complete_) eng::log_warn(name() + ": 照片碎片不全，拼图无法完成，只能快速完成或关闭");

    photo_ = find_board_element<eng::Control>("Zhaopian");
    if (photo_) {
        photo_->hide();
        photo_->set_mouse_filter(eng::MouseFilter::IGNORE);
        // Placed by position from the content area's top-left corner, never by anchors.
        photo_->set_position(correct[0]);
        // Takes the texture's pixel size when there is one; otherwise the photo keeps the size it
        // has.
        if (auto* picture = dynamic_cast<eng::TextureRect*>(photo_); picture && picture->texture())
            photo_->set_size({static_cast<float>(picture->texture()->width()),
                              static_cast<float>(picture->texture()->height())});
        // An effect already set on the photo is kept.
        if (!photo_->effect()) photo_->set_effect(eng::create_effect(SHINE_EFFECT));
        set_shine(SHINE_REST);
    }
    set_process_input(true);
    // Has to follow set_correct_positions, because reset copies those positions into the current
    // ones.
    board_.reset();
    sync_positions();
}

void PhotoJigsawPuzzle::show_node() {
    hide_miti_finished_button();
    // A glide left from an earlier round would pull the fragments home again after the shuffle,
    // and its end would hide them and report the puzzle solved.
    stop_animations();
    board_.reset();
    if (photo_) photo_->hide();
    set_shine(SHINE_REST);
    for (eng::Control* piece : fragments_)
        if (piece) piece->show();
    // Undoes the block that complete put on the fragments.
    set_fragments_take_presses(true);
    board_.shuffle(random());
    sync_positions();
    sync_draw_order();
    MitiPopupBase::show_node();
}

void PhotoJigsawPuzzle::quick_complete() {
    // complete marks the board solved at once, so a second call during the glide does nothing.
    if (board_.solved()) return;
    hide_ad_button();
    complete();
}

// Fragment positions are relative to their parent, so the pointer is converted there too. The
// first fragment found with a Control parent speaks for all; without one the point is returned
// unchanged.
eng::Vec2 PhotoJigsawPuzzle::to_board(eng::Vec2 global) const {
    for (eng::Control* piece : fragments_)
        if (piece)
            if (auto* parent = dynamic_cast<eng::Control*>(piece->parent())) return parent->to_local(global);
    return global;
}

void PhotoJigsawPuzzle::_on_fragment_gui_input(int index, eng::InputEvent& event) {
    if (!event.is_primary_press()) return;
    event.handled = true;
    // A second press during a drag is refused, so the running drag keeps its fragment and pointer
    // position. The event still counts as handled.
    if (board_.dragging() || !board_.start_drag(index, to_board(event.position))) return;
    sync_draw_order();
    play_press_sound();
}

void PhotoJigsawPuzzle::input(eng::InputEvent& event) {
    if (!board_.dragging() || board_.solved()) return;
    if (!is_visible_in_tree()) {
        // Hidden in the middle of a drag (the scene went away): the drag ends where it is.
        end_drag();
        return;
    }
    // Motion is followed here and not on the fragment, so the drag does not depend on the pointer
    // staying over it.
    if (event.type == eng::InputType::POINTER_MOTION) {
        board_.drag_to(to_board(event.position));
        sync_positions();
        event.handled = true;
    } else if (event.is_primary_release()) {
        // Applies the last stretch of motion first, so the snap search starts from the point of
        // release.
        board_.drag_to(to_board(event.position));
        end_drag();
        event.handled = true;
    }
}

// Each join plays its own sound, so one drop can play several. The snaps move fragments on the
// board, hence the sync before a merged board starts its ending.
void PhotoJigsawPuzzle::end_drag() {
    const JigsawBoard::DropResult result =
        board_.end_drag([this](const JigsawBoard::Snap&) { play_press_sound(); });
    sync_positions();
    if (result.merged) complete();
}

void PhotoJigsawPuzzle::complete() {
    // Needed for quick_complete, which comes here with an unsolved board, perhaps in the middle of
    // a drag; after a merge the board is locked already.
    board_.complete();
    set_fragments_take_presses(false);
    if (glide_) glide_->kill();
    glide_ = create_tween();
    // All fragments glide at the same time instead of one after another.
    glide_->set_parallel(true);
    bool any = false;
    for (int i = 0; i < JigsawBoard::PIECE_COUNT; ++i) {
        eng::Control* piece = fragments_[static_cast<size_t>(i)];
        // The board jumps to the final positions at once, while the nodes take
        // COMPLETE_GLIDE_DURATION to get there.
        board_.set_position(i, board_.correct_position(i));
        if (!piece) continue;
        glide_->tween_property(piece, "position", board_.correct_position(i), COMPLETE_GLIDE_DURATION)
            .set_trans(eng::Trans::SINE)
            .set_ease(eng::Ease::IN_OUT);
        any = true;
    }
    // With no fragment to move, the pause gives the tween something to run, so it still finishes
    // and leads to reveal.
    if (!any) glide_->tween_interval(COMPLETE_GLIDE_DURATION);
    glide_->finished.connect(lifetime(), [this] { reveal(); });
}

void PhotoJigsawPuzzle::reveal() {
    glide_.reset();
    for (eng::Control* piece : fragments_)
        if (piece) piece->hide();
    if (photo_) photo_->show();
    play_shine();
    // Raised here and not in complete, so the finished button appears after the glide, together
    // with the whole photo.
    raise_content_finished();
}

void PhotoJigsawPuzzle::play_shine() {
    if (shine_) shine_->kill();
    // Puts the effect at its starting value before the tween takes over, also when an earlier
    // sweep was cut short.
    set_shine(SHINE_FROM);
    if (!photo_) return;
    shine_ = create_tween();
    shine_->tween_method([this](float p) { set_shine(p); }, SHINE_FROM, SHINE_TO, SHINE_DURATION)
        .set_trans(eng::Trans::SINE)
        .set_ease(eng::Ease::IN_OUT);
}

// Dropping the references as well as killing the tweens leaves nothing for later code to kill
// again.
void PhotoJigsawPuzzle::stop_animations() {
    if (glide_) glide_->kill();
    glide_.reset();
    if (shine_) shine_->kill();
    shine_.reset();
}

void PhotoJigsawPuzzle::set_shine(float progress) {
    if (photo_) photo_->set_shader_parameter("progress", progress);
}

void PhotoJigsawPuzzle::sync_positions() {
    for (int i = 0; i < JigsawBoard::PIECE_COUNT; ++i)
        if (eng::Control* piece = fragments_[static_cast<size_t>(i)]) piece->set_position(board_.position(i));
}

// Moves the fragments to the end of the child list from lowest to highest number, so the group
// raised last ends up on top. With fragments 0 and 3 at 2 and the rest at 0, the order is
// 1,2,4,5,6,7,8,0,3. The stable sort keeps index order among equal numbers, so a group does not
// reshuffle itself.
void PhotoJigsawPuzzle::sync_draw_order() {
    std::array<int, JigsawBoard::PIECE_COUNT> order{};
    for (int i = 0; i < JigsawBoard::PIECE_COUNT; ++i) order[static_cast<size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return board_.z_order(a) < board_.z_order(b); });
    for (int i : order) {
        eng::Control* piece = fragments_[static_cast<size_t>(i)];
        if (piece && piece->parent()) piece->parent()->move_child(piece, piece->parent()->child_count() - 1);
    }
}

// Refusing presses once complete has run keeps a gliding fragment from catching the pointer.
void PhotoJigsawPuzzle::set_fragments_take_presses(bool take) {
    for (eng::Control* piece : fragments_)
        if (piece) piece->set_mouse_filter(take ? eng::MouseFilter::STOP : eng::MouseFilter::IGNORE);
}

const eng::ClassInfo& PhotoJigsawPuzzle::static_class_info() {
    // Created at the first call and reused afterwards, with the frame's class info as its parent.
    static const eng::ClassInfo info =
        eng::ClassBuilder<PhotoJigsawPuzzle>("PhotoJigsawPuzzle", &MitiPopupBase::static_class_info())
            .build();
    return info;
}

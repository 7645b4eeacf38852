/*
 * Registers the popup base, the content class and the five puzzle popups with the shared layout
 * factory. Each class is passed as a type, so a further puzzle needs its include and its own line
 * here.
 */
#include "puzzles/register_puzzles.h"

#include "engine/layout.h"
#include "puzzles/combination_lock_puzzle.h"
#include "puzzles/miti_content.h"
#include "puzzles/miti_popup_base.h"
#include "puzzles/pattern_order_puzzle.h"
#include "puzzles/photo_jigsaw_puzzle.h"
#include "puzzles/rune_flip_puzzle.h"
#include "puzzles/sliding_tile_puzzle.h"

void register_puzzle_classes() {
    eng::LayoutFactory& f = eng::layout_factory();
    f.register_type<MitiPopupBase>();
    f.register_type<MitiContent>();
    f.register_type<SlidingTilePuzzle>();
    f.register_type<PatternOrderPuzzle>();
    f.register_type<RuneFlipPuzzle>();
    f.register_type<CombinationLockPuzzle>();
    f.register_type<PhotoJigsawPuzzle>();
}

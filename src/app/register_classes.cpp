/*
 * Makes the game's own classes known to the one shared layout factory, which must have happened
 * before a layout that uses them is built. register_classes() makes one register_type call per
 * class and leaves the puzzle classes to register_puzzle_classes(). It holds no state itself; what
 * is registered stays in the factory.
 */
#include "app/register_classes.h"

#include "board/board_screen.h"
#include "board/card.h"
#include "board/card_node.h"
#include "board/clue.h"
#include "board/grid.h"
#include "board/grid_node.h"
#include "briefing/duibai_node.h"
#include "briefing/previously_on_node.h"
#include "briefing/zhengju_node.h"
#include "engine/layout.h"
#include "front/auto_scale_position.h"
#include "front/crypto_screen.h"
#include "front/guanqia.h"
#include "front/main_ui.h"
#include "front/tips.h"
#include "front/transition_rect.h"
#include "guide/guide_mask.h"
#include "guide/guide_step.h"
#include "guide/guide_text_node.h"
#include "play/game.h"
#include "play/game_ui.h"
#include "play/leave_confirm.h"
#include "play/lose.h"
#include "play/win.h"
#include "puzzles/register_puzzles.h"
#include "widgets/btn_animation_component.h"
#include "widgets/chenghao.h"
#include "widgets/nandu.h"
#include "widgets/ui_animation_components.h"
#include "widgets/xing.h"

// The class is named only as a template argument, so its full definition has to be visible here: a
// new class needs its header included above as well as its line below. Nothing is returned or
// checked, so a forgotten class goes unnoticed in this function.
void register_classes() {
    // Game classes are added here as their screens arrive, one line each:
    // eng::layout_factory().register_type<Grid>();
    eng::layout_factory().register_type<CryptoScreen>();
    eng::layout_factory().register_type<Game>();
    eng::layout_factory().register_type<GameUi>();
    // The puzzle classes go into the same process at this point but are listed in a function of
    // their own, so a class that belongs to a puzzle is added there and not in this list.
    register_puzzle_classes();
    eng::layout_factory().register_type<Grid>();
    eng::layout_factory().register_type<Clue>();
    eng::layout_factory().register_type<GridNode>();
    eng::layout_factory().register_type<Card>();
    eng::layout_factory().register_type<CardNode>();
    eng::layout_factory().register_type<BoardScreen>();
    eng::layout_factory().register_type<Tips>();
    eng::layout_factory().register_type<BtnAnimationComponent>();
    eng::layout_factory().register_type<UIAnimationComponents>();
    eng::layout_factory().register_type<AutoScalePosition>();
    eng::layout_factory().register_type<Xing>();
    eng::layout_factory().register_type<Chenghao>();
    eng::layout_factory().register_type<Nandu>();
    eng::layout_factory().register_type<Win>();
    eng::layout_factory().register_type<Lose>();
    eng::layout_factory().register_type<LeaveConfirm>();
    eng::layout_factory().register_type<ZhengjuNode>();
    eng::layout_factory().register_type<DuibaiNode>();
    eng::layout_factory().register_type<PreviouslyOnNode>();
    eng::layout_factory().register_type<GuideMask>();
    eng::layout_factory().register_type<GuideTextNode>();
    eng::layout_factory().register_type<GuideStep>();
    eng::layout_factory().register_type<MainUi>();
    eng::layout_factory().register_type<Guanqia>();
    eng::layout_factory().register_type<TransitionRect>();
}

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

void register_classes() {
    // Game classes are added here as their screens arrive, one line each:
    // eng::layout_factory().register_type<Grid>("Grid");
    eng::layout_factory().register_type<CryptoScreen>("CryptoScreen");
    eng::layout_factory().register_type<Game>("Game");
    eng::layout_factory().register_type<GameUi>("GameUi");
    register_puzzle_classes();
    eng::layout_factory().register_type<Grid>("Grid");
    eng::layout_factory().register_type<Clue>("Clue");
    eng::layout_factory().register_type<GridNode>("GridNode");
    eng::layout_factory().register_type<Card>("Card");
    eng::layout_factory().register_type<CardNode>("CardNode");
    eng::layout_factory().register_type<BoardScreen>("BoardScreen");
    eng::layout_factory().register_type<Tips>("Tips");
    eng::layout_factory().register_type<BtnAnimationComponent>("BtnAnimationComponent");
    eng::layout_factory().register_type<UIAnimationComponents>("UIAnimationComponents");
    eng::layout_factory().register_type<AutoScalePosition>("AutoScalePosition");
    eng::layout_factory().register_type<Xing>("Xing");
    eng::layout_factory().register_type<Chenghao>("Chenghao");
    eng::layout_factory().register_type<Nandu>("Nandu");
    eng::layout_factory().register_type<Win>("Win");
    eng::layout_factory().register_type<Lose>("Lose");
    eng::layout_factory().register_type<LeaveConfirm>("LeaveConfirm");
    eng::layout_factory().register_type<ZhengjuNode>("ZhengjuNode");
    eng::layout_factory().register_type<DuibaiNode>("DuibaiNode");
    eng::layout_factory().register_type<PreviouslyOnNode>("PreviouslyOnNode");
    eng::layout_factory().register_type<GuideMask>("GuideMask");
    eng::layout_factory().register_type<GuideTextNode>("GuideTextNode");
    eng::layout_factory().register_type<GuideStep>("GuideStep");
    eng::layout_factory().register_type<MainUi>("MainUi");
    eng::layout_factory().register_type<Guanqia>("Guanqia");
    eng::layout_factory().register_type<TransitionRect>("TransitionRect");
}

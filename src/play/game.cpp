/*
 * Runs one play of a case as a chain of phases. game_process records the phase and runs its entry
 * step; the next change then comes from a GameUi signal, from a timed wait, or straight from the
 * entry step, as with the verdict. The signal handlers that move the chain first compare the
 * current phase with the one they belong to, so late or repeated signals change nothing. ready has
 * to find and connect the screen before the first phase is entered, because NOT_STARTED already
 * sets the screen to work. A win and a loss both lead back to NOT_STARTED, which begins a new
 * play.
 */
#include "play/game.h"

#include "engine/layout.h"
#include "engine/log.h"
#include "play/game_ui.h"
#include "play/level_progress.h"
#include "play/new_user_tutorial.h"
#include "services/ads_manager.h"
#include "services/guide_manager.h"
#include "services/level_manager.h"
#include "services/save_manager.h"
#include "services/services.h"
#include "services/sound_manager.h"
#include "services/tips_manager.h"

Game::Game() : eng::Control("Game") {
    set_mouse_filter(eng::MouseFilter::IGNORE);
}

void Game::ready() {
    // The controller (a child) has finished its own setup by now.
    eng::log_info("初始化");
    game_ui = dynamic_cast<GameUi*>(find("GameUi"));
    if (!game_ui) game_ui = eng::find_by_name_as<GameUi>(*this, "GameUi");
    // Without the screen the node stays idle: connect_game_ui returns at once and no phase is
    // entered.
    if (!game_ui) eng::log_error("Game: 找不到 GameUi，无法开始");
    if (Services* s = services_of(*this); s && s->sound) s->sound->setup_ui_sounds(this);
    connect_game_ui();
    if (game_ui) game_process(GamePhase::NOT_STARTED);
}

void Game::connect_game_ui() {
    if (!game_ui) return;
    const eng::Lifetime& life = lifetime();
    game_ui->ui_initialized.connect_unique(
        life, [this] { _on_ui_initialized(); }, "ui_initialized");
    game_ui->start_initializing.connect_unique(
        life, [this] { _on_start_initializing(); }, "start_initializing");
    game_ui->converse_finished.connect_unique(
        life, [this] { _on_converse_finished(); }, "converse_finished");
    game_ui->answer_button_clicked.connect_unique(
        life, [this] { _on_answer_button_clicked(); }, "answer_button_clicked");
    game_ui->playing_pre_result.connect_unique(
        life, [this] { _on_playing_pre_result(); }, "playing_pre_result");
    game_ui->reset_game_phase.connect_unique(
        life, [this] { _on_reset_game_phase(); }, "reset_game_phase");
    game_ui->reset_game_phase_without_star_level.connect_unique(
        life, [this] { _on_reset_game_phase_without_star_level(); }, "reset_game_phase_without_star_level");
    game_ui->next_level_signal.connect_unique(
        life, [this] { _on_next_level_signal(); }, "next_level_signal");
}

void Game::game_process(GamePhase phase) {
    // Set before the entry step runs, because a step may change phase again from inside: CHECKING
    // calls back into this method with PLAYING, FINISHED or LOSE. Nothing follows the switch, so
    // the innermost call's phase is the one that stands.
    current_phase = phase;
    switch (phase) {
        case GamePhase::NOT_STARTED:
            eng::log_info("游戏未开始");
            enter_not_started();
            break;
        case GamePhase::INITIALIZING:
            eng::log_info("游戏初始化");
            enter_initializing();
            break;
        case GamePhase::PREVIOUSLY_ON:
            eng::log_info("游戏前情提要");
            if (game_ui) game_ui->show_previously_on_node();
            break;
        case GamePhase::CONVERSE:
            eng::log_info("游戏对白");
            if (game_ui) game_ui->show_duibai_node();
            break;
        case GamePhase::PLAYING:
            eng::log_info("游戏进行中");
            enter_playing();
            break;
        case GamePhase::PLAYING_PRE_RESULT:
            eng::log_info("游戏进行中前置结果");
            enter_playing_pre_result();
            break;
        case GamePhase::CHECKING:
            enter_checking();
            break;
        case GamePhase::FINISHED:
            eng::log_info("游戏结束");
            if (game_ui) game_ui->show_win_node(last_solve_);
            break;
        case GamePhase::LOSE:
            eng::log_info("游戏失败");
            if (game_ui) game_ui->show_lose_node();
            break;
    }
}

// Keeps a single pending wait: a new one kills the one before it. The play number is copied into
// the callback to be compared when the time is up.
void Game::wait_then(double seconds, GamePhase phase, GamePhase next) {
    if (wait_) wait_->kill();
    const uint64_t play = play_count_;
    wait_ = after(seconds, [this, phase, play, next] {
        // The phase alone cannot tell plays apart. A wait set during INITIALIZING of play 3 would
        // also match INITIALIZING of play 4; the count, 3 against 4, makes it return.
        if (play != play_count_ || current_phase != phase) return;
        game_process(next);
    });
}

void Game::enter_not_started() {
    // A new play: waits of the previous one never act.
    ++play_count_;
    if (wait_) wait_->kill();
    wait_.reset();
    // The state of the old play is cleared before init_game_ui, whose card deal reports back
    // through ui_initialized and starts the chain again.
    pre_result_received_ = false;
    if (!game_ui) return;
    game_ui->hide_answer_button();
    game_ui->init_game_ui();
}

void Game::enter_initializing() {
    Services* s = services_of(*this);
    // Lowers the flag that judge_correct raises for a new star, so it does not carry over into
    // this play.
    if (s && s->level) s->level->set_is_show_new_star_level(false);
    if (game_ui) game_ui->move_card_node_to_initial_position();
    if (s && s->sound) s->sound->play_sfx("UIFapai");
    wait_then(INITIALIZING_WAIT, GamePhase::INITIALIZING, GamePhase::PREVIOUSLY_ON);
}

void Game::enter_playing() {
    if (game_ui) {
        game_ui->set_can_input(true);
        game_ui->show_answer_button();
    }
    Services* s = services_of(*this);
    // The guide's flag is true once the tutorial has been completed, so the negation starts it for
    // a player who has not been through it.
    if (s && s->guide && !s->guide->get_is_new_user_tutorial()) start_new_user_tutorial();
}

void Game::start_new_user_tutorial() {
    // One sequence at a time: a return to PLAYING after an incomplete board does not start another.
    if (tutorial_running) return;
    tutorial_running = true;
    auto* tutorial = make_child<NewUserTutorial>(game_ui);
    // Connected before start, so that an early finish is not missed. The tutorial is released with
    // queue_free because it is still raising its signal when this handler runs.
    tutorial->finished.connect(lifetime(), [this, tutorial] {
        tutorial_running = false;
        tutorial->queue_free();
    });
    tutorial->start();
}

void Game::enter_playing_pre_result() {
    // Cleared before the animation starts, so this submission's own end signal is accepted even if
    // it comes at once.
    pre_result_received_ = false;
    if (game_ui) game_ui->play_pre_result_animation();
}

void Game::enter_checking() {
    eng::log_info("判断结果");
    if (!game_ui) return;
    game_ui->set_can_input(false);
    game_ui->hide_answer_button();
    if (!game_ui->is_fill_complete_grid()) {
        if (Services* s = services_of(*this); s && s->tips) s->tips->show_tips(INCOMPLETE_TIPS);
        // An unfilled board is no loss: it gives a tip and no report. Entering PLAYING again
        // restores the input and the answer button that were taken away above.
        game_process(GamePhase::PLAYING);
        return;
    }
    if (game_ui->check_answer_list())
        judge_correct();
    else
        judge_wrong();
}

void Game::judge_correct() {
    eng::log_info("答案列表正确");
    Services* s = services_of(*this);
    LevelManager* level = s ? s->level : nullptr;
    const int index = level ? level->get_current_level_index() : 0;
    // Emptied first, so that without a level manager the win screen is not handed the step of an
    // earlier case.
    last_solve_.reset();
    if (s && s->ads) s->ads->report_level_pass(index);
    if (level) {
        eng::log_info("当前关卡索引：" + std::to_string(index));
        eng::log_info("最高破解关卡索引：" + std::to_string(level->get_highest_level_index()));
        // The whole step, title promotion included, is stored before the one save.
        const play_core::SolveStep step = play_core::solve(progress_of(*level), index);
        store_progress(*level, step.progress);
        if (step.new_star) level->set_is_show_new_star_level(true);
        last_solve_ = step;
        eng::log_info("最高破解关卡索引：" + std::to_string(level->get_highest_level_index()));
    }
    save();
    game_process(GamePhase::FINISHED);
}

// Leaves the progress untouched and saves nothing. What a loss costs is settled later, by the way
// of retrying that the player picks.
void Game::judge_wrong() {
    eng::log_info("答案列表错误");
    Services* s = services_of(*this);
    if (s && s->ads) s->ads->report_level_failed(s->level ? s->level->get_current_level_index() : 0);
    game_process(GamePhase::LOSE);
}

void Game::save() {
    // A failed save is logged by the save service; the result screen follows all the same.
    if (Services* s = services_of(*this); s && s->save) s->save->save_game();
}

void Game::_on_ui_initialized() {
    eng::log_info("ui初始化完成");
    if (current_phase != GamePhase::NOT_STARTED) return;
    game_process(GamePhase::INITIALIZING);
}

// Despite the signal's name this leaves the previously-on panel for the dialogue; INITIALIZING is
// already over by then.
void Game::_on_start_initializing() {
    eng::log_info("开始初始化");
    if (current_phase != GamePhase::PREVIOUSLY_ON) return;
    game_process(GamePhase::CONVERSE);
}

void Game::_on_converse_finished() {
    eng::log_info("对白完成");
    if (current_phase != GamePhase::CONVERSE) return;
    game_process(GamePhase::PLAYING);
}

void Game::_on_answer_button_clicked() {
    // One submission at a time: presses after the first are ignored until the verdict, so a
    // submission gives exactly one report, one save and one result screen.
    if (current_phase != GamePhase::PLAYING) return;
    game_process(GamePhase::PLAYING_PRE_RESULT);
}

void Game::_on_playing_pre_result() {
    eng::log_info("游戏进行中前置结果");
    // Without the flag, a repeated signal would kill the running wait and start it again, putting
    // off the verdict each time.
    if (current_phase != GamePhase::PLAYING_PRE_RESULT || pre_result_received_) return;
    pre_result_received_ = true;
    wait_then(PRE_RESULT_WAIT, GamePhase::PLAYING_PRE_RESULT, GamePhase::CHECKING);
}

void Game::_on_reset_game_phase() {
    eng::log_info("重置游戏阶段");
    // The first press moves the phase on to NOT_STARTED, so a second one stops here and the
    // deduction is taken once per loss.
    if (current_phase != GamePhase::LOSE) return;
    Services* s = services_of(*this);
    if (s && s->level) store_progress(*s->level, play_core::retry_with_deduction(progress_of(*s->level)));
    save();
    game_process(GamePhase::NOT_STARTED);
}

// The retry that costs nothing: progress is neither changed nor saved, and the same case starts
// over.
void Game::_on_reset_game_phase_without_star_level() {
    eng::log_info("免扣除重置游戏阶段");
    if (current_phase != GamePhase::LOSE) return;
    game_process(GamePhase::NOT_STARTED);
}

void Game::_on_next_level_signal() {
    eng::log_info("下一关");
    if (current_phase != GamePhase::FINISHED) return;
    if (Services* s = services_of(*this); s && s->level) {
        const int index = s->level->get_current_level_index();
        // The last case has no successor. With a maximum of 20, index 19 becomes 20, while 20
        // stays and is played again.
        if (index < s->level->get_max_level_index()) s->level->set_current_level_index(index + 1);
    }
    game_process(GamePhase::NOT_STARTED);
}

const eng::ClassInfo& Game::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<Game>("Game", &eng::Control::static_class_info())
            .method(
                "game_process",
                [](Game& self, const eng::MethodArgs& args) {
                    // A value that is no number becomes -1 and is refused with the rest outside 0
                    // to 8. The upper bound relies on LOSE staying the last enumerator.
                    const int value = eng::to_int(args[0], -1);
                    if (value < 0 || value > static_cast<int>(GamePhase::LOSE)) {
                        eng::log_warn("Game: 无效的游戏阶段 " + std::to_string(value));
                        return;
                    }
                    self.game_process(static_cast<GamePhase>(value));
                },
                1)
            .build();
    return info;
}

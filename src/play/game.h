#pragma once
// The game scene's root: the phase machine of one play of the current case. It draws nothing;
// it calls the game screen controller (its child GameUi) downward and moves on when the
// controller raises one of its eight events. It owns the verdict's consequences: the progress
// update, the save and the pass/fail reports.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/control.h"
#include "engine/tween.h"
#include "play/core/progress.h"
#include "play/tutorial_steps.h"

class GameUi;

enum class GamePhase {
    NOT_STARTED = 0,
    INITIALIZING = 1,
    PREVIOUSLY_ON = 2,
    CONVERSE = 3,
    PLAYING = 4,
    PLAYING_PRE_RESULT = 5,
    CHECKING = 6,
    FINISHED = 7,
    LOSE = 8,
};

class Game : public eng::Control {
public:
    // After dealing begins, before the previously-on panel.
    static constexpr double INITIALIZING_WAIT = 1.0;
    // Between the last batch of the flash wave and the verdict.
    static constexpr double PRE_RESULT_WAIT = 0.5;
    static constexpr const char* INCOMPLETE_TIPS = "请填充完整推理！！！";
    // The first-case tutorial's steps, in the order they are shown.
    static constexpr std::array<const char*, TUTORIAL_STEPS.size()> GUIDE_KEYS = tutorial_keys();

    Game();
    ENG_CLASS_INFO()

    // Sets current_phase and runs that phase's entry steps; every phase change goes through it.
    void game_process(GamePhase phase);

    // Handlers of the controller's events (public so tests can drive the machine directly).
    void _on_ui_initialized();
    void _on_start_initializing();
    void _on_converse_finished();
    void _on_answer_button_clicked();
    void _on_playing_pre_result();
    void _on_reset_game_phase();
    void _on_reset_game_phase_without_star_level();
    void _on_next_level_signal();

    // The first-case tutorial (NewUserTutorial), started on entering PLAYING while the tutorial
    // is not completed: register the targets, show GUIDE_KEYS one by one (waiting for
    // guide_hidden after each), then the picture pages, then set the flag, save and unregister
    // the targets.
    void start_new_user_tutorial();
    bool is_tutorial_running() const { return tutorial_running; }

    GamePhase current_phase = GamePhase::NOT_STARTED;
    GameUi* game_ui = nullptr;

    void ready() override;

protected:
    bool tutorial_running = false;

private:
    void connect_game_ui();
    void enter_not_started();
    void enter_initializing();
    void enter_playing();
    void enter_playing_pre_result();
    void enter_checking();
    void judge_correct();
    void judge_wrong();
    void save();
    // A one-shot wait that enters `next` only if the phase is still `phase` in the same play.
    void wait_then(double seconds, GamePhase phase, GamePhase next);

    eng::TweenRef wait_;
    // The last correct verdict's step, drawn by the win screen.
    std::optional<play_core::SolveStep> last_solve_;
    uint64_t play_count_ = 0;
    bool pre_result_received_ = false;
};

/*
 * Runs the guide as a resumable sequence: start registers the targets and shows step 0, and each
 * guide_hidden signal shows the next step. step_ holds the position between signals, and running_
 * gates each continuation. The sequence ends either in finish, which records completion, or in
 * exit_tree, which only cleans up.
 */
#include "play/new_user_tutorial.h"

#include "briefing/zhengju_node.h"
#include "engine/log.h"
#include "play/game.h"
#include "play/game_ui.h"
#include "services/guide_manager.h"
#include "services/save_manager.h"
#include "services/services.h"

namespace {
// With n keys, steps 0 to n - 1 are the keys, step n is the picture pages, and step n + 1 ends the
// loop.
constexpr size_t PAGES_STEP = Game::GUIDE_KEYS.size();
// The step that reads out the evidence book's second page turns the book to it.
constexpr const char* SECOND_PAGE_STEP = "quyu_4";
constexpr int SECOND_PAGE_INDEX = 1;
}  // namespace

void NewUserTutorial::start() {
    Services* s = services_of(*this);
    if (running_ || !s || !s->guide) return;
    running_ = true;
    // The token tells later whether the screen still exists; the raw pointer alone cannot, so it
    // is checked before each later use.
    game_ui_life_ = game_ui_ ? game_ui_->lifetime().weak() : std::weak_ptr<void>();
    // The targets must be registered before the first step is shown, or its key has no element to
    // point at.
    if (game_ui_) game_ui_->register_guide_target();
    s->guide->guide_hidden.connect(lifetime(), [this] { _on_guide_hidden(); });
    show_from(0);
}

void NewUserTutorial::show_from(size_t index) {
    Services* s = services_of(*this);
    GuideManager* guide = s ? s->guide : nullptr;
    // The loop only goes round for steps that could not be shown. A shown step returns with step_
    // on it, which is where _on_guide_hidden continues from.
    for (step_ = index; running_ && guide; ++step_) {
        if (step_ < PAGES_STEP) {
            eng::log_info(std::string("新手引导: 显示 ") + Game::GUIDE_KEYS[step_]);
            // The comparison goes through string_view to compare the text rather than the
            // pointers. The page is turned before the step appears over it.
            if (std::string_view(Game::GUIDE_KEYS[step_]) == SECOND_PAGE_STEP)
                show_evidence_page(SECOND_PAGE_INDEX);
            if (guide->show_guide(Game::GUIDE_KEYS[step_])) return;  // wait for guide_hidden
            eng::log_warn(std::string("新手引导: 跳过无法显示的步骤 ") + Game::GUIDE_KEYS[step_]);
            continue;
        }
        if (step_ == PAGES_STEP) {
            eng::log_info("新手引导: 显示引导图片");
            if (guide->show_guide_step()) return;
            continue;
        }
        break;
    }
    if (running_) finish();
}

void NewUserTutorial::show_evidence_page(int index) {
    if (!game_ui_ || game_ui_life_.expired() || !game_ui_->zhengju_node) return;
    ZhengjuNode& book = *game_ui_->zhengju_node;
    // An empty book has zhengju_num 0, so this also rejects page 0 there.
    if (index < 0 || index >= book.zhengju_num) return;
    book.current_zhengju_index = index;
    book.update_zhengju();
}

void NewUserTutorial::_on_guide_hidden() {
    // Every close of the step on screen moves the sequence on by one.
    if (!running_) return;
    show_from(step_ + 1);
}

void NewUserTutorial::finish() {
    running_ = false;
    Services* s = services_of(*this);
    // The flag is set before save_game, so that the save includes it.
    if (s && s->guide) s->guide->set_is_new_user_tutorial(true);
    if (s && s->save) s->save->save_game();
    if (game_ui_ && !game_ui_life_.expired()) game_ui_->unregister_all_guide_target();
    eng::log_info("新手引导完成");
    finished.emit();
}

// running_ is cleared before the hiding, so a guide_hidden raised by it cannot show another step.
// The targets are removed directly through the service, without touching game_ui_, which may be
// gone by now.
void NewUserTutorial::exit_tree() {
    if (!running_) return;
    // The scene is left mid-tutorial: take the step off the screen; the flag stays false.
    running_ = false;
    Services* s = services_of(*this);
    if (!s || !s->guide) return;
    if (step_ < PAGES_STEP)
        s->guide->hide_guide();
    else
        s->guide->hide_guide_step();
    for (const char* key : Game::GUIDE_KEYS) s->guide->unregister_target(key);
}

const eng::ClassInfo& NewUserTutorial::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<NewUserTutorial>("NewUserTutorial", &eng::Node::static_class_info()).build();
    return info;
}

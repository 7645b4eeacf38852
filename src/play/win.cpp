/*
 * Presents a solved case and settles the rank that goes with it. show_node resets what the last
 * showing left behind, fills the solution row, makes or takes over the star exchange, and only
 * then draws the stars, since they are read back from the level service. The two buttons share one
 * choice per showing and end in next_level_signal or home_signal. On the last case the next button
 * leads to a closing panel and a delayed return home instead.
 */
#include "play/win.h"

#include <utility>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/texture_rect.h"
#include "engine/tween.h"
#include "play/level_progress.h"
#include "play/play_sfx.h"
#include "services/level_manager.h"
#include "services/services.h"
#include "services/tips_manager.h"
#include "widgets/chenghao.h"
#include "widgets/xing.h"

namespace {

// Clue categories of the solution entries, in order (character, place, weapon, motive).
constexpr int CLUE_TYPE_OF_ENTRY[] = {1, 2, 3, 4};
constexpr int CLUE_TYPE_NODE_IMAGE = 1;

}  // namespace

// Level index 3 gives "Textures/level/3/win_juese.png".
std::string Win::win_image_path(int level_index) {
    return image_path_prefix + std::to_string(level_index) + image_path_suffix;
}

void Win::ready() {
    AnimatedPanel::ready();
    next_level_button = eng::find_by_name_as<eng::Button>(*this, "NextLevelButton");
    home_button = eng::find_by_name_as<eng::Button>(*this, "HomeButton");
    if (eng::Node* list = find("WinNode/ClueList")) {
        container_node = eng::find_by_name_as<eng::HBoxContainer>(*list, "ClueRow");
        // A layout without a node named ClueRow still works: the first horizontal box directly
        // under the list serves as the row.
        if (!container_node) {
            for (const auto& c : list->children())
                if (auto* row = dynamic_cast<eng::HBoxContainer*>(c.get())) {
                    container_node = row;
                    break;
                }
        }
    }
    yiyan_text = find_as<eng::Label>("WinNode/YiyanLabel");
    win_image = find_as<eng::TextureRect>("WinNode/WinJuese");
    xing_node = eng::find_by_name_as<Xing>(*this, "Xing");
    chenghao = eng::find_by_name_as<Chenghao>(*this, "Chenghao");
    xing_text = eng::find_by_name_as<eng::Label>(*this, "XingLabel");
    xing_upgrade_flag = eng::find_by_name_as<eng::Control>(*this, "XingFlag");
    if (next_level_button)
        next_level_button->pressed.connect_unique(
            lifetime(), [this] { _on_next_level_button_pressed(); }, "win_next");
    if (home_button)
        home_button->pressed.connect_unique(
            lifetime(), [this] { _on_home_button_pressed(); }, "win_home");
    closing_node = find_as<eng::Control>("ClosingNode");
    // Hidden from the start, as it belongs only to the end of the last case.
    if (closing_node) closing_node->hide();
}

void Win::show_node() {
    choice_made_ = false;
    // Undoes show_closing_panel and the hidden buttons, in case the previous showing ended on the
    // last case.
    if (closing_node) closing_node->hide();
    if (next_level_button) next_level_button->show();
    if (home_button) home_button->show();
    AnimatedPanel::show_node();
    Services* s = services_of(*this);
    LevelManager* level = s ? s->level : nullptr;
    fill_culprit_row();
    // The badge shows only a title just earned; without a promotion the rank row stands alone.
    if (chenghao) chenghao->hide();
    // Must run before show_rank: an exchange changes the star count that show_rank draws.
    promote_title();
    if (level) {
        if (yiyan_text) yiyan_text->set_text(level->get_current_level_yiyan_tips());
        if (win_image) win_image->set_texture_path(win_image_path(level->get_current_level_index()));
    }
    play_sfx(*this, "UITielian");
    show_rank();
    play_sfx(*this, "UIWin");
}

// The row is emptied first, so a repeated showing does not add the solution a second time. Without
// a row or a level service it is left untouched.
void Win::fill_culprit_row() {
    Services* s = services_of(*this);
    if (!container_node || !s || !s->level) return;
    while (container_node->child_count() > 0) container_node->remove_child(container_node->child(-1));
    const std::vector<int> entries = s->level->get_current_level_zhengxiong_list();
    for (size_t i = 0; i < entries.size(); ++i) {
        std::unique_ptr<eng::Node> header = eng::instantiate_layout(clue_resource_path);
        if (!header) continue;  // the loader has logged the missing layout
        // The row takes ownership of the clue; placed is a borrowed pointer, used only within this
        // pass.
        eng::Node* placed = container_node->add_child(std::move(header));
        if (i >= std::size(CLUE_TYPE_OF_ENTRY)) continue;  // beyond the fourth category: not set up
        // Called by name, so this code needs no clue type. A second entry of value 5 becomes
        // init_clue_type(2, 5, 1); a layout without the method stays as loaded.
        if (placed->has_method("init_clue_type"))
            placed->call_method("init_clue_type", {CLUE_TYPE_OF_ENTRY[i], entries[i], CLUE_TYPE_NODE_IMAGE});
    }
}

void Win::promote_title() {
    // The verdict is taken out even if the level service is missing, so it serves one showing and
    // cannot be replayed by a later one.
    const std::optional<play_core::SolveStep> verdict = std::exchange(verdict_, std::nullopt);
    Services* s = services_of(*this);
    if (!s || !s->level) return;
    LevelManager& level = *s->level;
    play_core::SolveStep step;
    // After a verdict the stars are already traded. Working the exchange out again from the new
    // counters could miss the promotion just earned, and the badge would stay hidden.
    if (verdict) {
        step = *verdict;
    } else {
        step = play_core::promote_title(progress_of(level));
        // Stored before the title is read back below, so the badge shows the new title level.
        store_progress(level, step.progress);
    }
    if (!step.promoted) return;
    if (chenghao) {
        chenghao->set_title_image(level.get_current_title_level());
        chenghao->show();
    }
    eng::log_info("当前星级: " + std::to_string(level.get_current_star_level()));
    eng::log_info("当前称号等级: " + std::to_string(level.get_current_title_level()));
}

// Draws the counters as they stand after promote_title; whether a star is new comes from the
// service's own flag, not from comparing counts.
void Win::show_rank() {
    Services* s = services_of(*this);
    if (!s || !s->level) return;
    const int stars = s->level->get_current_star_level();
    const bool new_star = s->level->get_is_show_new_star_level();
    if (new_star) {
        if (xing_node) {
            // A new star can leave a count of 0 when it completed the ten and was traded for a
            // title. stars - 1 would then be -1, so an empty row is drawn. With 4 stars the call
            // is create_xing(3, 0, 1): three old ones and the new one.
            if (stars == 0)
                xing_node->create_xing(0, 0, 0);
            else
                xing_node->create_xing(stars - 1, 0, 1);
        }
        if (xing_text) xing_text->set_text("侦探等级提升");
        if (xing_upgrade_flag) xing_upgrade_flag->show();
    } else {
        // With no new star, the whole count goes into the first argument and none is set apart.
        if (xing_node) xing_node->create_xing(stars, 0, 0);
        if (xing_text) xing_text->set_text("侦探等级暂无变化");
        if (xing_upgrade_flag) xing_upgrade_flag->hide();
    }
}

void Win::_on_next_level_button_pressed() {
    if (choice_made_) return;
    choice_made_ = true;
    Services* s = services_of(*this);
    // No case follows the highest index, so next_level_signal is not sent. choice_made_ stays set,
    // which keeps the home button from sending home_signal as well as the delayed one.
    if (s && s->level && s->level->get_current_level_index() == s->level->get_max_level_index()) {
        if (next_level_button) next_level_button->hide();
        if (home_button) home_button->hide();
        show_closing_panel();
        return;
    }
    next_level_signal.emit();
}

void Win::show_closing_panel() {
    // The closing note stays while the toasts play; the return home follows it.
    eng::log_info("全部案件已告破");
    // The panel is optional: without it the toasts and the return home still happen.
    if (closing_node) {
        closing_node->show();
        eng::Color faded = closing_node->modulate();
        // Only the alpha is changed, so the layout's tint survives; starting from 0 lets the tween
        // fade the panel in.
        faded.a = 0.0f;
        closing_node->set_modulate(faded);
        create_tween()->tween_property(closing_node, "modulate:a", 1.0f, CLOSING_FADE_SECONDS);
    }
    if (Services* s = services_of(*this); s && s->tips) {
        s->tips->show_tips("已通关");
        s->tips->show_tips("后续关卡，敬请期待！");
    }
    // Runs whether or not the toasts could be shown, so the screen cannot get stuck with its
    // buttons hidden.
    after(LAST_LEVEL_HOME_DELAY, [this] { home_signal.emit(); });
}

// Shares choice_made_ with the next button, so whichever is pressed first wins.
void Win::_on_home_button_pressed() {
    if (choice_made_) return;
    choice_made_ = true;
    home_signal.emit();
}

const eng::ClassInfo& Win::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<Win>("Win", &AnimatedPanel::static_class_info()).build();
    return info;
}

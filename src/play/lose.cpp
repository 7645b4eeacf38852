/*
 * Draws the lose screen from the current star and title levels at each showing, and turns its
 * buttons into one of two signals. The widgets are looked up once in ready, and a missing one is
 * skipped. Stars are only read here: no code in these methods deducts one. Both retry paths meet
 * at choice_made_, which show_node clears.
 */
#include "play/lose.h"

#include "engine/button.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "play/play_sfx.h"
#include "services/ads_manager.h"
#include "services/level_manager.h"
#include "services/services.h"
#include "widgets/chenghao.h"
#include "widgets/xing.h"

void Lose::ready() {
    AnimatedPanel::ready();
    ad_retry_button = eng::find_by_name_as<eng::Button>(*this, "AdRestartButton");
    retry_button = eng::find_by_name_as<eng::Button>(*this, "RestartButton");
    if (eng::Node* title = eng::find_by_name(*this, "LoseTitle")) {
        xing_node = eng::find_by_name_as<Xing>(*title, "Xing");
        chenghao = eng::find_by_name_as<Chenghao>(*title, "Chenghao");
    }
    xing_text = eng::find_by_name_as<eng::Label>(*this, "XingLabel");
    xing_downgrade_flag = eng::find_by_name_as<eng::Control>(*this, "XingFlag");
    if (ad_retry_button)
        ad_retry_button->pressed.connect_unique(
            lifetime(), [this] { _on_ad_retry_button_pressed(); }, "lose_ad_retry");
    if (retry_button)
        retry_button->pressed.connect_unique(
            lifetime(), [this] { _on_retry_button_pressed(); }, "lose_retry");
}

void Lose::show_node() {
    choice_made_ = false;
    AnimatedPanel::show_node();
    Services* s = services_of(*this);
    LevelManager* level = s ? s->level : nullptr;
    if (level && chenghao) chenghao->set_title_image(level->get_current_title_level());
    const int stars = level ? level->get_current_star_level() : 0;
    const bool has_star = stars > 0;
    if (xing_node) {
        // With 3 stars this calls create_xing(2, 1, 0), setting the star at stake apart from the
        // two that stay. Without a star, stars - 1 would be negative, hence the separate case.
        if (has_star)
            xing_node->create_xing(stars - 1, 1, 0);
        else
            xing_node->create_xing(0, 0, 0);
    }
    if (ad_retry_button) ad_retry_button->set_visible(has_star);
    if (xing_text) xing_text->set_text(has_star ? "侦探等级降低" : "侦探等级已经降至最低");
    if (xing_downgrade_flag) xing_downgrade_flag->set_visible(has_star);
    if (retry_button) retry_button->set_text(has_star ? "扣除重试" : "重试");
    play_sfx(*this, "UILose");
}

void Lose::_on_ad_retry_button_pressed() {
    eng::log_info("广告重试按钮点击事件");
    if (choice_made_) return;
    Services* s = services_of(*this);
    // choice_made_ stays false on this path, so the plain retry still works while the
    // advertisement is pending, and a failed one can be asked for again.
    if (s && s->is_android()) {
        // The screen stays open with its buttons until the reward arrives (or fails).
        if (s->ads) s->ads->show_ads(AD_RETRY_CONTEXT);
        return;
    }
    lose_ad_retry_finished();
}

void Lose::lose_ad_retry_finished() {
    eng::log_info("广告重试完成");
    // A reward can come after the plain retry was pressed or the screen was hidden; it must not
    // restart the case then.
    if (choice_made_ || !is_visible()) {
        eng::log_warn("Lose: 已经选择过重试，忽略本次免扣除重试");
        return;
    }
    // Set before the two-frame wait, so a press of the plain retry during those frames is ignored.
    choice_made_ = true;
    next_frame([this] { ad_retry_signal.emit(); }, AD_RETRY_WAIT_FRAMES);
}

void Lose::_on_retry_button_pressed() {
    eng::log_info("重试按钮点击事件");
    if (choice_made_) return;
    choice_made_ = true;
    retry_signal.emit();
}

// Built once, on the first call. The method is registered under its name, so a rename must change
// the string too.
const eng::ClassInfo& Lose::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<Lose>("Lose", &AnimatedPanel::static_class_info())
            .method("lose_ad_retry_finished", [](Lose& self) { self.lose_ad_retry_finished(); })
            .build();
    return info;
}

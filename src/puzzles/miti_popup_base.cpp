/*
 * Runs the life of a puzzle popup through state_, which decides whether a press on the close or
 * finished button is passed on. ready finds the elements, picks the content-finished signal and
 * connects the handlers; show_node then opens a round. When a kind raises content finished,
 * _on_content_finished swaps the close button for the finished button, whose press emits
 * miti_finished. Missing elements are logged or tolerated, so later code checks the pointers
 * before use.
 */
#include "puzzles/miti_popup_base.h"

#include "engine/button.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "puzzles/miti_content.h"
#include "services/ads_manager.h"
#include "services/services.h"
#include "services/sound_manager.h"

void MitiPopupBase::ready() {
    AnimatedPanel::ready();
    miti_content = eng::find_by_name_as<eng::Control>(*this, "MitiContent");
    complete_button = eng::find_by_name_as<eng::Button>(*this, "CompleteButton");
    ad_button = eng::find_by_name_as<eng::Button>(*this, "AdButton");
    close_button = eng::find_by_name_as<eng::Button>(*this, "CloseButton");
    hint_label = eng::find_by_name_as<eng::Control>(*this, "Hint");
    solved_tip = eng::find_by_name_as<eng::Control>(*this, "SolvedTip");
    // Stays hidden until _on_content_finished shows it.
    if (solved_tip) solved_tip->hide();
    // The hint and the solved tip are left out of this check because a popup may do without them.
    for (auto [element, name] : {std::pair<const void*, const char*>{miti_content, "MitiContent"},
                                 {complete_button, "CompleteButton"},
                                 {ad_button, "AdButton"},
                                 {close_button, "CloseButton"}})
        if (!element) eng::log_warn(this->name() + ": 缺少元素 " + name);

    const eng::Lifetime& life = lifetime();
    if (complete_button)
        complete_button->pressed.connect_unique(
            life, [this] { _on_complete_button_pressed(); }, "miti_complete");
    if (ad_button)
        ad_button->pressed.connect_unique(
            life, [this] { _on_ad_button_pressed(); }, "miti_ad");
    if (close_button)
        close_button->pressed.connect_unique(
            life, [this] { _on_close_button_pressed(); }, "miti_close");

    // content_finished_ points at whichever signal is in use, so raise_content_finished works the
    // same with or without a MitiContent.
    if (auto* content = dynamic_cast<MitiContent*>(miti_content)) {
        content_finished_ = &content->miti_finished;
    } else {
        eng::log_info(this->name() + ": 内容区没有 miti_finished 事件，由弹窗添加");
        content_finished_ = &own_content_finished_;
    }
    // Connected after the choice above; connecting earlier would listen to the popup's own signal
    // while the kinds raise the content area's.
    content_finished_->connect_unique(
        life, [this] { _on_content_finished(); }, "miti_content_finished");
    hide_miti_finished_button();
    state_ = State::CREATED;
}

eng::Signal<>& MitiPopupBase::content_finished() {
    return *content_finished_;
}

// Setting SHOWN is what makes the close button work again after a solved round, since its handler
// acts in that state alone. The finished button is not touched here: the kinds hide it before they
// call this.
void MitiPopupBase::show_node() {
    state_ = State::SHOWN;
    show();
    set_button_visible(close_button, true);
    if (hint_label) hint_label->show();
    if (solved_tip) solved_tip->hide();
    play_show();
}

void MitiPopupBase::quick_complete() {
    eng::log_info("快速完成");
}

void MitiPopupBase::show_miti_finished_button() {
    set_button_visible(complete_button, true);
}

void MitiPopupBase::hide_miti_finished_button() {
    set_button_visible(complete_button, false);
}

void MitiPopupBase::show_ad_button() {
    set_button_visible(ad_button, true);
}

void MitiPopupBase::hide_ad_button() {
    set_button_visible(ad_button, false);
}

void MitiPopupBase::set_button_visible(eng::Button* button, bool visible) {
    if (button) button->set_visible(visible);
}

void MitiPopupBase::play_press_sound() const {
    if (Services* s = services_of(*this); s && s->sound) s->sound->play_sfx(PRESS_SOUND);
}

// Looks the source up at each call, so the fallback is used just while no service offers one.
eng::Random& MitiPopupBase::random() {
    Services* s = services_of(*this);
    return s && s->random ? *s->random : fallback_random_;
}

eng::Node& MitiPopupBase::board_root() {
    return miti_content ? static_cast<eng::Node&>(*miti_content) : static_cast<eng::Node&>(*this);
}

// Returns null when nothing has this name, and find_board_element passes that null on. An element
// of another type also ends as null there, but without this warning.
eng::Node* MitiPopupBase::find_board_node(std::string_view name) {
    eng::Node* found = eng::find_by_name(board_root(), name);
    if (!found) eng::log_warn(this->name() + ": 缺少元素 " + std::string(name) + "，这部分不响应操作");
    return found;
}

void MitiPopupBase::_on_complete_button_pressed() {
    eng::log_info("谜题完成按钮点击");
    // A second press while the popup plays its hide animation must not close another popup.
    if (state_ == State::SOLVED) {
        // The state changes before the signal goes out, so a handler that leads back here finds
        // FINISHED and does not emit twice.
        state_ = State::FINISHED;
        miti_finished.emit();
    }
    play_press_sound();
}

void MitiPopupBase::_on_ad_button_pressed() {
    eng::log_info("广告按钮点击");
    play_press_sound();
    Services* s = services_of(*this);
    // On Android the board stays unsolved here, with or without an ad service; the early return
    // keeps the direct quick_complete below for other platforms.
    if (s && s->is_android()) {
        if (s->ads) s->ads->show_ads(QUICK_COMPLETE_CONTEXT);
        return;
    }
    quick_complete();
}

void MitiPopupBase::_on_close_button_pressed() {
    eng::log_info("关闭按钮点击");
    // Once solved, a close press just makes its sound. Going back to CREATED before emitting also
    // keeps a second press from closing twice.
    if (state_ == State::SHOWN) {
        state_ = State::CREATED;
        close_button_pressed.emit();
    }
    play_press_sound();
}

// SOLVED is the one state in which the finished button's press counts, so it is set before that
// button appears. The hint is hidden just when a solved tip exists to take its place; otherwise it
// stays.
void MitiPopupBase::_on_content_finished() {
    eng::log_info("谜题内容完成");
    state_ = State::SOLVED;
    show_miti_finished_button();
    set_button_visible(close_button, false);
    // Solved at a glance: the how-to line gives way to the solved one.
    if (hint_label && solved_tip) hint_label->hide();
    if (solved_tip) solved_tip->show();
}

const eng::ClassInfo& MitiPopupBase::static_class_info() {
    // Built once, at the first call; asking for the parent's info in the builder makes sure that
    // one exists first. The quick_complete entry calls a virtual method, so a kind's own version
    // runs.
    static const eng::ClassInfo info =
        eng::ClassBuilder<MitiPopupBase>("MitiPopupBase", &AnimatedPanel::static_class_info())
            .method("quick_complete", [](MitiPopupBase& self) { self.quick_complete(); })
            .method("show_ad_button", [](MitiPopupBase& self) { self.show_ad_button(); })
            .method("hide_ad_button", [](MitiPopupBase& self) { self.hide_ad_button(); })
            .method("show_miti_finished_button",
                    [](MitiPopupBase& self) { self.show_miti_finished_button(); })
            .build();
    return info;
}

#include "platform/simulated_ad_panel.h"

#include <cmath>

#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/label.h"

namespace platform {

SimulatedAdPanel::SimulatedAdPanel() : eng::CanvasLayer("SimulatedAdLayer") {
    set_layer(LAYER);
    auto panel = std::make_unique<eng::Control>("SimulatedAdPanel");
    panel->set_full_rect();
    panel->set_mouse_filter(eng::MouseFilter::STOP);

    auto* backdrop = panel->make_child<eng::ColorRect>("AdBackdrop");
    backdrop->set_full_rect();
    backdrop->set_color(eng::Color(0.03f, 0.03f, 0.05f, 1.0f));
    backdrop->set_mouse_filter(eng::MouseFilter::IGNORE);

    auto* title = panel->make_child<eng::Label>("AdTitleLabel");
    title->set_anchors(0, 0.5f, 1, 0.5f);
    title->set_anchor_offsets(0, -160, 0, -40);
    title->set_horizontal_alignment(eng::HAlign::CENTER);
    title->set_vertical_alignment(eng::VAlign::CENTER);
    title->set_font_size(96);
    title->set_font_color(eng::Color(0.95f, 0.86f, 0.62f, 1.0f));
    title->set_text("广告");
    title->set_mouse_filter(eng::MouseFilter::IGNORE);

    countdown_label_ = panel->make_child<eng::Label>("AdCountdownLabel");
    countdown_label_->set_anchors(0, 0.5f, 1, 0.5f);
    countdown_label_->set_anchor_offsets(0, 0, 0, 90);
    countdown_label_->set_horizontal_alignment(eng::HAlign::CENTER);
    countdown_label_->set_vertical_alignment(eng::VAlign::CENTER);
    countdown_label_->set_font_size(56);
    countdown_label_->set_font_color(eng::Color(0.9f, 0.9f, 0.9f, 1.0f));
    countdown_label_->set_mouse_filter(eng::MouseFilter::IGNORE);

    close_button_ = panel->make_child<eng::Button>("AdCloseButton");
    close_button_->set_anchors(1, 0, 1, 0);
    // The anchors pin all four sides to the top right corner, so these offsets give a button 232
    // wide and 100 high, 48 from each edge.
    close_button_->set_anchor_offsets(-280, 48, -48, 148);
    close_button_->set_text("关闭");
    close_button_->set_font_size(44);
    close_button_->pressed.connect(lifetime(), [this] {
        if (playing_) close_pressed.emit();
    });

    // The child pointers taken above stay valid, because only the owning pointer moves, not the
    // panel itself.
    panel_ = static_cast<eng::Control*>(add_child(std::move(panel)));
    panel_->hide();

    message_label_ = make_child<eng::Label>("PhoneMessageLabel");
    message_label_->set_anchors(0, 1, 1, 1);
    message_label_->set_anchor_offsets(0, -200, 0, -120);
    message_label_->set_horizontal_alignment(eng::HAlign::CENTER);
    message_label_->set_vertical_alignment(eng::VAlign::CENTER);
    message_label_->set_font_size(40);
    message_label_->set_outline(6, eng::Color(0, 0, 0, 0.85f));
    message_label_->set_mouse_filter(eng::MouseFilter::IGNORE);
    message_label_->hide();
}

bool SimulatedAdPanel::is_panel_visible() const {
    return panel_->is_visible();
}

void SimulatedAdPanel::show_message(const std::string& text) {
    message_label_->set_text(text);
    message_label_->show();
    // Without this a second toast shown 1 s after the first would vanish after 1.5 s, when the
    // first one's timer ran out.
    if (message_timer_) message_timer_->kill();
    message_timer_ = after(MESSAGE_SECONDS, [this] { message_label_->hide(); });
}

void SimulatedAdPanel::play(double countdown) {
    // Calling this while an advertisement is up restarts its countdown. A countdown of 0 still
    // finishes in the next process(), not in here.
    playing_ = true;
    counting_ = true;
    remaining_ = countdown;
    update_label();
    panel_->show();
}

void SimulatedAdPanel::close() {
    playing_ = false;
    counting_ = false;
    panel_->hide();
}

void SimulatedAdPanel::process(double dt) {
    if (!counting_) return;
    remaining_ = std::max(0.0, remaining_ - dt);
    update_label();
    if (remaining_ > 0.0) return;
    // Cleared before the signal, since a handler may call play() again and clearing it afterwards
    // would stop the new countdown.
    counting_ = false;
    countdown_finished.emit();
}

void SimulatedAdPanel::update_label() {
    // Rounds up, so 2.4 s left reads 3 and the last second reads 1. The tiny subtraction keeps a
    // rounding error just above 2 from reading 3.
    const int seconds = static_cast<int>(std::ceil(remaining_ - 1e-9));
    countdown_label_->set_text(seconds > 0 ? std::to_string(seconds) + " 秒后获得奖励" : "奖励已获得");
}

}  // namespace platform

#include "guide/guide_step.h"

#include "engine/layout.h"
#include "engine/log.h"
#include "services/guide_manager.h"
#include "services/services.h"

void GuideStep::ready() {
    set_mouse_filter(eng::MouseFilter::STOP);
    offset_distance = eng::to_vec2(get_meta("offset_distance"), offset_distance);
    const float interval = eng::to_float(get_meta("time_interval"), static_cast<float>(time_interval));
    // A zero or negative period would tick every frame; keep the default then.
    if (interval > 0.0f) time_interval = interval;
    const std::string pattern = eng::to_string(get_meta("image_pattern", std::string(IMAGE_PATTERN)));
    image_list =
        eng::find_numbered_as<eng::Control>(*this, pattern.empty() ? IMAGE_PATTERN : pattern, 1, MAX_IMAGES);
    // Whatever the list held before is discarded.
    image_position_list.clear();
    for (eng::Control* image : image_list) {
        image->set_mouse_filter(eng::MouseFilter::IGNORE);
        image_position_list.push_back(image->position());
        image->hide();
    }
    image_tweens_.assign(image_list.size(), nullptr);
    hint_ = eng::find_by_name_as<eng::Control>(*this, "ContinueHint");
    if (hint_) hint_->set_mouse_filter(eng::MouseFilter::IGNORE);
    hide_guide_step();
}

void GuideStep::show_guide_step() {
    show();
    can_click = false;
    current_image_index = 0;
    show_hint(false);
    for (size_t i = 0; i < image_list.size(); ++i) {
        if (image_tweens_[i]) image_tweens_[i]->kill();
        image_tweens_[i].reset();
        image_list[i]->hide();
        image_list[i]->set_position(image_position_list[i]);
    }
    stop_timer();
    timer_ = create_tween();
    timer_->set_loops(0);
    timer_->tween_interval(time_interval);
    timer_->tween_callback([this] { show_next_image(); });
}

void GuideStep::show_next_image() {
    if (image_list.empty() || current_image_index >= static_cast<int>(image_list.size())) {
        stop_timer();
        can_click = true;
        show_hint(true);
        return;
    }
    const size_t i = static_cast<size_t>(current_image_index);
    eng::Control* image = image_list[i];
    const eng::Vec2 rest = image_position_list[i];
    const eng::Vec2 start = rest + offset_distance;
    if (image_tweens_[i]) image_tweens_[i]->kill();
    image->set_position(start);
    eng::Color tint = image->modulate();
    tint.a = 0.0f;
    image->set_modulate(tint);
    image->show();
    eng::TweenRef anim = image->create_tween();
    anim->set_parallel(true);
    anim->tween_property(image, "position", rest, IMAGE_ANIMATION_SECONDS)
        .from(start)
        .set_trans(eng::Trans::CUBIC)
        .set_ease(eng::Ease::OUT);
    anim->tween_property(image, "modulate:a", 1.0f, IMAGE_ANIMATION_SECONDS)
        .from(0.0f)
        .set_trans(eng::Trans::SINE)
        .set_ease(eng::Ease::OUT);
    image_tweens_[i] = anim;
    ++current_image_index;
}

void GuideStep::hide_guide_step() {
    hide();
    can_click = false;
    stop_timer();
    for (size_t i = 0; i < image_list.size(); ++i) {
        if (image_tweens_[i]) image_tweens_[i]->kill();
        image_tweens_[i].reset();
        image_list[i]->hide();
    }
    show_hint(false);
}

void GuideStep::gui_input(eng::InputEvent& event) {
    eng::Control::gui_input(event);
    event.handled = true;
    if (!can_click || !event.is_primary_press()) return;
    can_click = false;
    Services* s = services_of(*this);
    if (s && s->guide)
        s->guide->hide_guide_step();
    else
        hide_guide_step();
}

bool GuideStep::is_image_animating(int index) const {
    if (index < 0 || index >= static_cast<int>(image_tweens_.size())) return false;
    const eng::TweenRef& t = image_tweens_[static_cast<size_t>(index)];
    return t && t->is_valid();
}

void GuideStep::stop_timer() {
    if (timer_) timer_->kill();
    timer_.reset();
}

void GuideStep::show_hint(bool shown) {
    if (hint_) hint_->set_visible(shown);
}

const eng::ClassInfo& GuideStep::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<GuideStep>("GuideStep", &eng::ColorRect::static_class_info())
            .method("show_guide_step", [](GuideStep& self) { self.show_guide_step(); })
            .method("hide_guide_step", [](GuideStep& self) { self.hide_guide_step(); })
            .build();
    return info;
}

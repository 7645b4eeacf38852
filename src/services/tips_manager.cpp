/*
 * Builds a toast from a layout, places it, and gives it its own player with one animation that
 * moves, fades and finally frees it. The service keeps no list of toasts: each is a child of this
 * layer and carries its player as a child, so both go together.
 */
#include "services/tips_manager.h"

#include "engine/animation_player.h"
#include "engine/control.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/scene_tree.h"
#include "services/popup_manager.h"

namespace {

eng::Animation show_tips_animation(float start_y) {
    eng::Animation anim;
    anim.length = TipsManager::ANIMATION_LENGTH;
    anim.loop = false;
    eng::AnimationTrack& alpha = anim.add_value_track(".:modulate:a");
    // Opaque from 0.2 s to 0.9 s, then fading until 1.3 s. That last key equals ANIMATION_LENGTH,
    // so the two have to change together.
    for (auto [t, a] : {std::pair{0.0, 0.0f}, {0.2, 1.0f}, {0.9, 1.0f}, {1.3, 0.0f}})
        eng::Animation::insert_key(alpha, {t, a, {}, {}});
    eng::AnimationTrack& y = anim.add_value_track(".:position:y");
    const float top = start_y - TipsManager::RISE;
    for (auto [t, v] : {std::pair{0.0, start_y}, {0.2, top}, {1.3, top}})
        eng::Animation::insert_key(y, {t, v, {}, {}});
    return anim;
}

}  // namespace

TipsManager::TipsManager() : eng::CanvasLayer("TipsManager") {
    set_layer(TIPS_LAYER);
}

void TipsManager::show_tips(const std::string& text) {
    // In the log too, so scripted runs and logcat show what the player was told.
    eng::log_info("TipsManager: " + text);
    std::unique_ptr<eng::Control> made = eng::instantiate_layout_as<eng::Control>(TIPS_LAYOUT);
    if (!made) {
        eng::log_error("TipsManager: 无法创建提示 " + std::string(TIPS_LAYOUT) + "，提示内容：" + text);
        return;
    }
    // Toasts keep running while the game is paused.
    made->meta[PROCESS_MODE_META] = std::string("always");
    auto* toast = static_cast<eng::Control*>(add_child(std::move(made)));
    if (toast->has_method("set_tips_text"))
        toast->call_method("set_tips_text", {text});
    else
        eng::log_warn("TipsManager: 提示元素没有 set_tips_text");
    // Added last, so drawn above the toasts already showing.

    eng::Vec2 size = toast->minimum_size();
    // A layout that reports no minimum size keeps the size it was built with.
    if (size == eng::Vec2()) size = toast->size();
    toast->set_size(size);
    const eng::Rect2 visible = tree() ? tree()->visible_rect() : eng::Rect2(0, 0, 1920, 1080);
    // With a 1920x1080 area and a 400x60 toast this gives (760, 610). The rise of 100 ends at y
    // 510, which puts the toast's middle at 540, the centre.
    const eng::Vec2 start = visible.center() + eng::Vec2(0.0f, RISE) - size * 0.5f;
    toast->set_position(start);
    eng::Color c = toast->modulate();
    // Transparent from the start, so the toast cannot flash before the animation sets its first
    // key.
    c.a = 0.0f;
    toast->set_modulate(c);

    auto* player = toast->make_child<eng::AnimationPlayer>("TipsAnimation");
    player->meta[PROCESS_MODE_META] = std::string("always");
    // Built anew for each toast, because the start height depends on the size of its text.
    player->add_animation(ANIMATION_NAME, show_tips_animation(start.y));
    player->animation_finished.connect(toast->lifetime(),
                                       [toast](const std::string&) { toast->queue_free(); });
    player->play(ANIMATION_NAME);
}

const eng::ClassInfo& TipsManager::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<TipsManager>("TipsManager", &eng::CanvasLayer::static_class_info()).build();
    return info;
}

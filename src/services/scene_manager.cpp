#include "services/scene_manager.h"

#include "engine/animation_player.h"
#include "engine/canvas_item.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/scene_tree.h"
#include "services/popup_manager.h"
#include "services/services.h"

namespace {

// The overlay's root or any node below it that raises an end-of-animation event.
eng::AnimationPlayer* overlay_player(eng::Node* overlay) {
    if (auto p = dynamic_cast<eng::AnimationPlayer*>(overlay)) return p;
    for (const auto& c : overlay->children())
        if (auto p = overlay_player(c.get())) return p;
    return nullptr;
}

void play_overlay(eng::Node* overlay, const char* operation, const char* animation) {
    // The transition element offers play_show_animation/play_hide_animation; a bare layout
    // with only an animation player is played directly.
    if (overlay->has_method(operation)) {
        overlay->call_method(operation, {});
        return;
    }
    if (auto p = overlay_player(overlay)) p->play(animation);
}

}  // namespace

void SceneManager::start() {
    auto layer = std::make_unique<eng::CanvasLayer>("TransitionLayer");
    layer->set_layer(TRANSITION_LAYER);
    eng::CanvasLayer* raw = layer.get();
    auto holder = std::make_shared<std::unique_ptr<eng::Node>>(std::move(layer));
    call_deferred([this, holder, raw] {
        if (!tree()) return;
        tree()->root()->add_child(std::move(*holder));
        transition_layer_ = raw;
        transition_layer_life_ = raw->lifetime().weak();
        eng::log_info("SceneManager: 过渡层已就绪");
    });
    call_deferred([this] {
        eng::log_info("SceneManager: 开始加载主场景");
        switch_to_scene_type(Scene_Type::MAIN);
    });
}

std::string SceneManager::get_scene_path(Scene_Type scene_type) { return get_scene_path(static_cast<int>(scene_type)); }

std::string SceneManager::get_scene_path(int scene_type) {
    switch (scene_type) {
        case 0: return "Scenes/main";
        case 1: return "Scenes/game";
        default: return {};
    }
}

eng::Node* SceneManager::current_scene() const {
    return current_scene_life_.expired() ? nullptr : current_scene_;
}

eng::CanvasLayer* SceneManager::transition_layer() const {
    return transition_layer_life_.expired() ? nullptr : transition_layer_;
}

void SceneManager::set_current_scene(std::unique_ptr<eng::Node> scene) {
    if (!tree() || !scene) return;
    if (eng::Node* old = current_scene()) old->queue_free();
    current_scene_ = tree()->root()->add_child(std::move(scene));
    current_scene_life_ = current_scene_ ? current_scene_->lifetime().weak() : std::weak_ptr<void>();
}

void SceneManager::switch_to_scene_type(Scene_Type scene_type) {
    if (scene_type == current_scene_type) return;
    current_scene_type = scene_type;
    const std::string path = get_scene_path(scene_type);
    if (path.empty()) {
        eng::log_error("SceneManager: 错误 - 无效的场景类型");
        return;
    }
    load_and_switch_scene(path);
    if (Services* s = services_of(*this); s && s->popup) s->popup->clear_all_popup_references();
}

eng::Node* SceneManager::make_overlay() {
    eng::CanvasLayer* layer = transition_layer();
    if (!layer) {
        eng::log_error("SceneManager: 错误 - 过渡层不存在");
        return nullptr;
    }
    if (!eng::data_file_exists(std::string(TRANSITION_LAYOUT) + ".json")) {
        eng::log_error(std::string("SceneManager: 错误 - 无法加载过渡资源: ") + TRANSITION_LAYOUT);
        return nullptr;
    }
    std::unique_ptr<eng::Node> overlay = eng::instantiate_layout(TRANSITION_LAYOUT);
    if (!overlay) {
        eng::log_error("SceneManager: 错误 - 无法实例化过渡资源");
        return nullptr;
    }
    eng::Node* raw = layer->add_child(std::move(overlay));
    eng::log_info("SceneManager: 创建过渡资源完成");
    return raw;
}

void SceneManager::load_and_switch_scene(const std::string& path) {
    eng::log_info("SceneManager: 开始加载场景: " + path);
    eng::Node* overlay = make_overlay();
    if (!overlay) {
        exchange(path, nullptr);
        return;
    }
    eng::AnimationPlayer* player = overlay_player(overlay);
    play_overlay(overlay, "play_show_animation", "show");
    if (!player) {
        exchange(path, overlay);
        return;
    }
    player->animation_finished.once(overlay->lifetime(), [this, path, overlay](const std::string&) {
        eng::log_info("SceneManager: show动画播放完成");
        exchange(path, overlay);
    });
}

void SceneManager::exchange(const std::string& path, eng::Node* overlay) {
    if (!eng::data_file_exists(path + ".json")) {
        eng::log_error("SceneManager: 错误 - 无法加载场景: " + path);
        return;
    }
    std::unique_ptr<eng::Node> scene = eng::instantiate_layout(path);
    if (!scene) {
        eng::log_error("SceneManager: 错误 - 无法实例化场景: " + path);
        return;
    }
    set_current_scene(std::move(scene));
    eng::log_info("SceneManager: 场景切换完成: " + path);
    if (!overlay) return;
    eng::AnimationPlayer* player = overlay_player(overlay);
    play_overlay(overlay, "play_hide_animation", "hide");
    auto finish = [overlay] {
        eng::log_info("SceneManager: hide动画播放完成");
        overlay->queue_free();
        eng::log_info("SceneManager: 隐藏过渡资源完成");
    };
    if (!player) {
        finish();
        return;
    }
    player->animation_finished.once(overlay->lifetime(), [finish](const std::string&) { finish(); });
}

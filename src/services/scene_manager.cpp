/*
 * Swaps the scene under the tree's root, hiding the exchange behind an overlay whenever one can be
 * made. A switch request runs as a chain of callbacks: cover, exchange, uncover, each started by
 * the end of the animation before it. While the cover plays, the next scene's pictures are read
 * and decoded in portions. Two type fields carry the state: the one requested and the one really
 * shown, which differ while a switch is under way. Nodes are held as raw pointers paired with weak
 * lifetime tokens, because the tree owns them.
 */
#include "services/scene_manager.h"

#include "engine/animation_player.h"
#include "engine/canvas_item.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/scene_tree.h"
#include "engine/texture.h"
#include "services/popup_manager.h"
#include "services/services.h"

namespace {

// The overlay's root or the first node below it that offers the overlay contract.
TransitionOverlay* overlay_element(eng::Node* node) {
    // TransitionOverlay does not derive from eng::Node, so this is a cross-cast that depends on
    // the object's real type: a class has to inherit from both to be found.
    if (auto* t = dynamic_cast<TransitionOverlay*>(node)) return t;
    for (const auto& c : node->children())
        if (auto* t = overlay_element(c.get())) return t;
    return nullptr;
}

// Depth-first, the node itself before its children, so with several players the first in tree
// order is used.
eng::AnimationPlayer* overlay_player(eng::Node* node) {
    if (auto* p = dynamic_cast<eng::AnimationPlayer*>(node)) return p;
    for (const auto& c : node->children())
        if (auto* p = overlay_player(c.get())) return p;
    return nullptr;
}

}  // namespace

void SceneManager::start() {
    auto layer = std::make_unique<eng::CanvasLayer>("TransitionLayer");
    layer->set_layer(TRANSITION_LAYER);
    eng::CanvasLayer* raw = layer.get();
    // A lambda holding a unique_ptr cannot be copied; the shared holder makes the callback
    // copyable. It also frees the layer if the callback finds no tree and returns early.
    auto holder = std::make_shared<std::unique_ptr<eng::Node>>(std::move(layer));
    call_deferred([this, holder, raw] {
        if (!tree()) return;
        tree()->root()->add_child(std::move(*holder));
        transition_layer_ = raw;
        transition_layer_life_ = raw->lifetime().weak();
        eng::log_info("SceneManager: 过渡层已就绪");
    });
    // Queued after the layer's callback. The requested type starts as MAIN, so the switch returns
    // at its first test unless another type was requested before.
    call_deferred([this] {
        eng::log_info("SceneManager: 开始加载主场景");
        switch_to_scene_type(Scene_Type::MAIN);
    });
}

std::string SceneManager::get_scene_path(Scene_Type scene_type) {
    return get_scene_path(static_cast<int>(scene_type));
}

std::string SceneManager::get_scene_path(int scene_type) {
    switch (scene_type) {
        case 0:
            return "Scenes/main";
        case 1:
            return "Scenes/game";
        default:
            return {};
    }
}

eng::Node* SceneManager::current_scene() const {
    // The raw pointer counts only while its token lives, so a scene freed elsewhere reads as
    // nullptr and is not dereferenced.
    return current_scene_life_.expired() ? nullptr : current_scene_;
}

eng::CanvasLayer* SceneManager::transition_layer() const {
    return transition_layer_life_.expired() ? nullptr : transition_layer_;
}

void SceneManager::set_current_scene(std::unique_ptr<eng::Node> scene) {
    replace_scene(std::move(scene));
}

void SceneManager::replace_scene(std::unique_ptr<eng::Node> scene) {
    // Without a tree or a new scene nothing changes: the old scene stays, and a scene passed in is
    // destroyed on return.
    if (!tree() || !scene) return;
    if (eng::Node* old = current_scene(); old && old->parent()) {
        // Off the tree now (it neither draws nor takes input any more), freed at the end of the
        // frame: the switch may have been asked for from inside it.
        std::shared_ptr<eng::Node> leaving(old->parent()->remove_child(old));
        // The lambda is mutable so that it can drop the old scene before the sweep; swept first,
        // the cache would still see that scene's pictures in use.
        call_deferred([leaving]() mutable {
            leaving.reset();
            eng::sweep_texture_cache();  // pictures only the old scene showed
        });
    }
    current_scene_ = tree()->root()->add_child(std::move(scene));
    current_scene_life_ = current_scene_ ? current_scene_->lifetime().weak() : std::weak_ptr<void>();
}

void SceneManager::switch_to_scene_type(Scene_Type scene_type) {
    // The type is recorded before the exchange, so a second request for the same scene during the
    // cover is dropped here and does not start another overlay.
    if (scene_type == current_scene_type) return;
    current_scene_type = scene_type;
    const std::string path = get_scene_path(scene_type);
    if (path.empty()) {
        eng::log_error("SceneManager: 错误 - 无效的场景类型");
        return;
    }
    load_and_switch_scene(path, scene_type);
    // With an overlay this runs while it covers the old scene; without one, after the exchange.
    if (Services* s = services_of(*this); s && s->popup) s->popup->clear_all_popup_references();
}

// The layer owns the overlay, and the caller gets a plain pointer to it. On nullptr the caller
// exchanges the scenes without a cover, so a missing layer or layout costs only the animation.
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

// Tries three routes: the overlay contract, then an AnimationPlayer found inside, then no
// animation at all. Each one has to lead to the callback, since the rest of the switch hangs on
// it. Listening is bound to the overlay's lifetime.
void SceneManager::play_overlay(eng::Node* overlay, bool show, std::function<void()> then) {
    // Listen first: an overlay may report the end within the call that starts it.
    if (TransitionOverlay* element = overlay_element(overlay)) {
        element->animation_finished.once(overlay->lifetime(), std::move(then));
        if (show)
            element->play_show_animation();
        else
            element->play_hide_animation();
        return;
    }
    const std::string animation = show ? "show" : "hide";
    eng::AnimationPlayer* player = overlay_player(overlay);
    if (!player || !player->has_animation(animation)) {
        eng::log_warn("SceneManager: 过渡资源没有动画 " + animation);
        // No end signal will come on this route, so the switch continues from here; otherwise it
        // would stop halfway.
        then();
        return;
    }
    player->animation_finished.once(overlay->lifetime(),
                                    [then = std::move(then)](const std::string&) { then(); });
    const char* operation = show ? "play_show_animation" : "play_hide_animation";
    // An operation the overlay offers by name goes first; playing the animation directly is the
    // fallback. Either way the end is awaited on the player found above.
    if (overlay->has_method(operation)) {
        overlay->call_method(operation, {});
    } else {
        player->stop();
        player->play(animation);
    }
}

void SceneManager::set_pictures_ahead(Scene_Type scene_type, PictureList pictures) {
    // The unsigned cast lets one comparison cover both ends: a negative type becomes a huge index
    // and is rejected like one that is too large.
    const auto index = static_cast<size_t>(scene_type);
    if (index < pictures_ahead_.size()) pictures_ahead_[index] = std::move(pictures);
}

void SceneManager::decode_ahead(const std::string& path, Scene_Type scene_type) {
    if (!eng::decodes_pictures_ahead()) return;
    std::vector<std::string> pictures = eng::layout_picture_paths(path);
    const auto index = static_cast<size_t>(scene_type);
    if (index < pictures_ahead_.size() && pictures_ahead_[index]) {
        // The list is a function called at switch time, so it can name pictures that depend on the
        // state at that moment.
        std::vector<std::string> more = pictures_ahead_[index]();
        pictures.insert(pictures.end(), more.begin(), more.end());
    }
    if (!pictures.empty()) {
        eng::decode_pictures_ahead(pictures, READ_AHEAD_PER_FRAME);
        read_ahead_next_frame();
    }
}

void SceneManager::read_ahead_next_frame() {
    next_frame([this] {
        // Queues itself again for as long as the reader returns true, which keeps the work to one
        // portion per frame.
        if (eng::read_pictures_ahead(READ_AHEAD_PER_FRAME)) read_ahead_next_frame();
    });
}

void SceneManager::load_and_switch_scene(const std::string& path, Scene_Type scene_type) {
    eng::log_info("SceneManager: 开始加载场景: " + path);
    eng::Node* overlay = make_overlay();
    // Without a cover the exchange happens inside this call, and reading ahead is skipped because
    // there is no animation to spread it over.
    if (!overlay) {
        exchange(path, scene_type, nullptr);
        return;
    }
    decode_ahead(path, scene_type);
    play_overlay(overlay, true, [this, path, scene_type, overlay] {
        eng::log_info("SceneManager: show动画播放完成");
        exchange(path, scene_type, overlay);
    });
}

void SceneManager::exchange(const std::string& path, Scene_Type scene_type, eng::Node* overlay) {
    // A cover shorter than the reading: what is left is read now, and decodes while the scene builds.
    eng::read_pictures_ahead(SIZE_MAX);
    // A missing layout file and a failed build both leave this null and meet in the one failure
    // branch below.
    std::unique_ptr<eng::Node> scene;
    if (!eng::data_file_exists(path + ".json")) {
        eng::log_error("SceneManager: 错误 - 无法加载场景: " + path);
    } else if (!(scene = eng::instantiate_layout(path))) {
        eng::log_error("SceneManager: 错误 - 无法实例化场景: " + path);
    }
    if (!scene) {
        // The old scene stays. Record it as current again and uncover it, so the player is not
        // left behind a covered screen and may ask for the switch again.
        current_scene_type = shown_scene_type_;
        if (overlay) uncover(overlay);
        return;
    }
    replace_scene(std::move(scene));
    // Updated only after a successful exchange. If MAIN is shown and GAME fails to load, the
    // requested type goes from GAME back to MAIN, and a new request for GAME passes the equality
    // test again.
    shown_scene_type_ = scene_type;
    eng::log_info("SceneManager: 场景切换完成: " + path);
    if (overlay) uncover(overlay);
}

void SceneManager::uncover(eng::Node* overlay) {
    play_overlay(overlay, false, [this, overlay] {
        // Every picture on screen has been drawn by the next frame; what was asked for and not
        // drawn then goes.
        next_frame([] { eng::forget_pictures_ahead(); });
        eng::log_info("SceneManager: hide动画播放完成");
        // Freed later, not here: this callback may be running inside a signal raised by the
        // overlay or by its own player.
        overlay->queue_free();
        eng::log_info("SceneManager: 隐藏过渡资源完成");
    });
}

const eng::ClassInfo& SceneManager::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<SceneManager>("SceneManager", &eng::Node::static_class_info()).build();
    return info;
}

#pragma once
// Exchanges the main and the game scene behind a transition overlay drawn on its own layer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/signal.h"

namespace eng {
class CanvasLayer;
}

enum class Scene_Type { MAIN = 0, GAME = 1 };

// What a switch asks of its overlay; the transition element offers it. An overlay without it
// is played through its AnimationPlayer.
class TransitionOverlay {
public:
    virtual ~TransitionOverlay() = default;
    virtual void play_show_animation() = 0;
    virtual void play_hide_animation() = 0;
    // Raised each time an animation of the overlay has ended.
    eng::Signal<> animation_finished;
};

class SceneManager : public eng::Node {
public:
    static constexpr const char* TRANSITION_LAYOUT =
        "Component/transition_patterns_component/transition_patterns_component";
    static constexpr int TRANSITION_LAYER = 100;
    // Bytes of picture files read ahead per frame of a cover.
    static constexpr size_t READ_AHEAD_PER_FRAME = 256 * 1024;

    SceneManager() : eng::Node("SceneManager") {}
    ENG_CLASS_INFO()

    // Service start: the transition layer, then the (no-op) request for the start scene.
    void start();

    void switch_to_scene_type(Scene_Type scene_type);
    static std::string get_scene_path(Scene_Type scene_type);
    static std::string get_scene_path(int scene_type);

    Scene_Type current_scene_type = Scene_Type::MAIN;

    // The scene on screen (a child of the tree's root), or nullptr.
    eng::Node* current_scene() const;
    // Puts a scene on screen without a switch: the app's start scene, and tests.
    void set_current_scene(std::unique_ptr<eng::Node> scene);
    eng::CanvasLayer* transition_layer() const;

    // Pictures a scene's first frame shows beyond those its layout names (set in code), asked
    // for with the layout's when a switch to it starts, where the store decodes ahead.
    using PictureList = std::function<std::vector<std::string>()>;
    void set_pictures_ahead(Scene_Type scene_type, PictureList pictures);

private:
    // While the cover plays, the pictures of the scene behind it decode on worker threads; their
    // files are read a few each frame, so no frame of the cover takes the reading of all.
    void decode_ahead(const std::string& path, Scene_Type scene_type);
    void read_ahead_next_frame();
    void load_and_switch_scene(const std::string& path, Scene_Type scene_type);
    void exchange(const std::string& path, Scene_Type scene_type, eng::Node* overlay);
    void uncover(eng::Node* overlay);
    eng::Node* make_overlay();
    // Plays the overlay's "show" or "hide" and calls then once it has ended (at once when the
    // overlay cannot play it).
    void play_overlay(eng::Node* overlay, bool show, std::function<void()> then);
    void replace_scene(std::unique_ptr<eng::Node> scene);

    // The type of the scene actually on screen; a failed switch returns to it.
    Scene_Type shown_scene_type_ = Scene_Type::MAIN;

    eng::Node* current_scene_ = nullptr;
    std::weak_ptr<void> current_scene_life_;
    eng::CanvasLayer* transition_layer_ = nullptr;
    std::weak_ptr<void> transition_layer_life_;
    std::array<PictureList, 2> pictures_ahead_;
};

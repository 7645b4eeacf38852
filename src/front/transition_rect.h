#pragma once
// The scene-switch overlay: a full-screen element drawn by the patterned wipe effect. Every
// setting is handed to the effect's parameter of the same name the moment it is set, and
// node_resolution follows the element's size. Its layout holds an AnimationPlayer with "show"
// (cover the screen) and "hide" (uncover it), which animate "factor".

#include <string>

#include "engine/control.h"
#include "services/scene_manager.h"

namespace eng {
class AnimationPlayer;
class TransitionPatternEffect;
}  // namespace eng

class TransitionRect : public eng::Control, public TransitionOverlay {
public:
    static constexpr const char* SHOW_ANIMATION = "show";
    static constexpr const char* HIDE_ANIMATION = "hide";

    TransitionRect();
    ENG_CLASS_INFO()

    // --- settings (each is also the effect parameter of the same name) ---
    void set_base_color(eng::Color color);
    // Clamped to 0..1.
    void set_factor(float factor);
    float get_factor() const { return factor_; }
    void set_width(float width);
    // A data-root path of a picture, empty for none.
    void set_gradient_texture(const std::string& path);
    void set_gradient_fixed(bool fixed);
    void set_shape_texture(const std::string& path);
    void set_shape_tiling(float tiling);
    void set_shape_rotation(float degrees);
    void set_shape_scroll(eng::Vec2 scroll);
    void set_shape_feathering(float feathering);
    void set_shape_treshold(float threshold);

    eng::TransitionPatternEffect* pattern_effect() const;
    eng::AnimationPlayer* animation_player() const;

    // Plays "show" / "hide" from the start. An animation the player lacks is reported finished
    // at once (with a warning), so a switch never waits for an end that cannot come.
    void play_show_animation() override;
    void play_hide_animation() override;

    void enter_tree() override;
    void ready() override;
    void process(double dt) override;

protected:
    void on_resized() override;

private:
    void play(const char* name);
    void update_node_resolution();
    // A setting read from a layout or a track: false for a value of the wrong kind.
    static bool finite_float(const eng::Variant& value, float& out);

    eng::Color base_color_ = eng::Color::black();
    float factor_ = 0.5f;
    float width_ = 0.3f;
    std::string gradient_texture_;
    bool gradient_fixed_ = false;
    std::string shape_texture_;
    float shape_tiling_ = 32.0f;
    float shape_rotation_ = 0.0f;
    eng::Vec2 shape_scroll_;
    float shape_feathering_ = 0.0f;
    float shape_treshold_ = 1.0f;
    double time_ = 0.0;

    eng::AnimationPlayer* player_ = nullptr;
    std::weak_ptr<void> player_life_;
};

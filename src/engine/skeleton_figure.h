#pragma once
// A skeletal figure as a UI element: it loads a rig (see skeleton.h), plays its named animations
// on tracks and draws its slots in the rig's pixels (scale the control to resize it). Its size
// becomes the rig's box unless set. Decorative, so it ignores the pointer by default.
//
// Properties: "rig" (data-root path), "animation" (track 0's animation), "playing", "loop".
// Operations: "play"(name, loop = true, track = 0), "set_animation"(track, name, loop = true),
// "clear_track"(track), "stop"().
//
// A BoneFollower child carries its own children along with one bone of the figure (a label on a
// note held by a hand): its coordinates are the figure's, in the setup pose.

#include <string>
#include <string_view>

#include "engine/control.h"
#include "engine/signal.h"
#include "engine/skeleton.h"

namespace eng {

class SkeletonFigure : public Control {
public:
    SkeletonFigure();
    explicit SkeletonFigure(std::string name);
    ENG_CLASS_INFO()

    // A missing or malformed rig logs once per path; the figure then draws nothing.
    void set_rig(std::string path);
    // A rig made in code (tests, tools).
    void set_data(SkeletonDataRef data);
    const SkeletonDataRef& data() const { return skeleton_.data(); }
    bool has_rig() const { return skeleton_.data() != nullptr; }

    // Starts an animation from its beginning and sets the figure playing; false (logged once per
    // name) when the rig has no such animation.
    bool play(std::string_view name, bool loop = true, int track = 0);
    void clear_track(int track);
    // Stops advancing; the pose stays where it is.
    void set_playing(bool playing);
    bool is_playing() const { return playing_; }
    void set_loop(bool loop);
    bool is_loop() const { return loop_; }
    // Track 0's animation (or the one waiting for the rig).
    const std::string& animation() const { return animation_; }
    const AnimationState& animation_state() const { return state_; }
    const Skeleton& skeleton() const { return skeleton_; }

    // A bone's transform in the figure's own space, or in design space; false when the bone is
    // unknown or there is no rig.
    bool bone_transform(std::string_view bone, Transform2D& out) const;
    bool bone_global_transform(std::string_view bone, Transform2D& out) const;

    // Advances the tracks by dt and poses the figure (process() does this every frame).
    void advance(double dt);

    void process(double dt) override;
    void draw(Canvas& canvas) override;

    // A loop that wraps or a one-shot that ends: (track, animation name).
    Signal<int, const std::string&> animation_completed;

private:
    void pose();

    std::string rig_path_;
    std::string animation_;
    std::string missing_animation_;  // the last unknown name, so it is logged once
    bool playing_ = false;
    bool loop_ = true;
    Skeleton skeleton_;
    AnimationState state_;
};

class BoneFollower : public Control {
public:
    BoneFollower();
    explicit BoneFollower(std::string name);
    ENG_CLASS_INFO()

    void set_bone(std::string bone) { bone_ = std::move(bone); }
    const std::string& bone() const { return bone_; }
    // The bone's transform, then the follower's own position, rotation and scale; just its own
    // when the parent is not a figure or has no such bone.
    Transform2D local_transform() const override;

private:
    std::string bone_;
};

}  // namespace eng

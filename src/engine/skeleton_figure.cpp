/*
 * A control that plays and draws a rig, and a second control that rides on one of its bones. The
 * figure keeps a Skeleton and an AnimationState built from the same rig and replaces them
 * together. Each process() step advances the tracks, poses the skeleton and then emits
 * completions; draw() and bone lookups read the matrices that pose() left. Track 0 is special: its
 * name and loop flag are remembered, so they survive a rig change or can be set before a rig
 * exists. The class info tables expose the same operations by name.
 */
#include "engine/skeleton_figure.h"

#include <utility>
#include <vector>

#include "engine/canvas.h"
#include "engine/log.h"

namespace eng {

SkeletonFigure::SkeletonFigure() {
    set_mouse_filter(MouseFilter::IGNORE);
}

SkeletonFigure::SkeletonFigure(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::IGNORE);
}

// An empty path removes the rig. Setting the same path again rebuilds the state and restarts track
// 0.
void SkeletonFigure::set_rig(std::string path) {
    rig_path_ = std::move(path);
    set_data(rig_path_.empty() ? nullptr : load_skeleton(rig_path_));
}

// All tracks are dropped with the old state, and only track 0 is started again, from time 0, using
// the remembered name and loop flag.
void SkeletonFigure::set_data(SkeletonDataRef data) {
    skeleton_ = Skeleton(data);
    state_ = AnimationState(data);
    missing_animation_.clear();
    // The rig's size is taken only while the control has none, so a size set earlier is kept.
    if (data && size() == Vec2()) set_size(data->size);
    if (data && !animation_.empty() && !state_.play(animation_, loop_, 0)) {
        log_error("Skeleton figure " + name() + ": rig " + data->path + " has no animation " + animation_);
        missing_animation_ = animation_;
    }
    // Posed at once, so drawing before the first process() already shows the right frame.
    pose();
}

bool SkeletonFigure::play(std::string_view name, bool loop, int track) {
    const std::string anim(name);  // the caller's view may be our own field
    if (track < 0) {
        log_error("Skeleton figure " + this->name() + ": no track " + std::to_string(track));
        return false;
    }
    // Remembered before the rig is checked, so a name given without a rig starts when set_data
    // brings one. Other tracks are not remembered.
    if (track == 0) {
        animation_ = anim;
        loop_ = loop;
    }
    playing_ = true;
    if (!has_rig()) return false;  // the missing rig has been logged already
    if (!state_.play(anim, loop, track)) {
        // Asking again for the same missing name, for instance every frame, logs it once; set_data
        // resets this.
        if (missing_animation_ != anim) {
            log_error("Skeleton figure " + this->name() + ": rig " + data()->path + " has no animation " +
                      anim);
            missing_animation_ = anim;
        }
        return false;
    }
    pose();
    return true;
}

void SkeletonFigure::clear_track(int track) {
    // Forgetting the name keeps the next rig from starting it again.
    if (track == 0) animation_.clear();
    state_.clear_track(track);
    pose();
}

void SkeletonFigure::set_playing(bool playing) {
    // Playing a one-shot that has ended starts it again.
    if (playing && !playing_) {
        if (const TrackEntry* e = state_.track(0); e && e->complete) play(animation_, loop_, 0);
    }
    playing_ = playing;
}

void SkeletonFigure::set_loop(bool loop) {
    loop_ = loop;
    // Changes the running track without rewinding it; other tracks keep their own loop flag.
    if (TrackEntry* e = state_.track(0)) e->loop = loop;
}

// Gives the matrix of the last pose() and writes out only when it returns true.
bool SkeletonFigure::bone_transform(std::string_view bone, Transform2D& out) const {
    if (!has_rig()) return false;
    const int index = data()->find_bone(bone);
    if (index < 0) return false;
    out = skeleton_.bone_world(index);
    return true;
}

bool SkeletonFigure::bone_global_transform(std::string_view bone, Transform2D& out) const {
    Transform2D local;
    if (!bone_transform(bone, local)) return false;
    // The bone's matrix applies first, taking a point into figure space, then the figure's own
    // takes it to global space.
    out = global_transform() * local;
    return true;
}

// Does not look at playing_, so a paused figure can be stepped by calling this directly. The names
// are copied because a receiver that replaces the rig may free the animation they came from.
void SkeletonFigure::advance(double dt) {
    if (!has_rig()) return;
    // Collected first: a receiver may replace the rig, which must not happen mid-update.
    std::vector<std::pair<int, std::string>> ended;
    state_.update(dt, [&](int track, const SkeletonAnimation& a) { ended.emplace_back(track, a.name); });
    pose();
    for (const auto& [track, name] : ended) animation_completed.emit(track, name);
}

// The order matters: world matrices are computed from the local values that apply() writes.
void SkeletonFigure::pose() {
    if (!has_rig()) return;
    state_.apply(skeleton_);
    skeleton_.update_world_transforms();
}

void SkeletonFigure::process(double dt) {
    if (playing_) advance(dt);
}

void SkeletonFigure::draw(Canvas& canvas) {
    if (!has_rig()) return;
    // Slots are already in draw order. The rect is in figure pixels, not relative to the bone,
    // which works because a bone at rest has the identity as its matrix.
    const std::vector<SlotData>& slots = data()->slots;
    for (size_t i = 0; i < slots.size(); ++i) {
        const SlotData& slot = slots[i];
        const float alpha = skeleton_.slot_alpha(static_cast<int>(i));
        if (!slot.texture || alpha <= 0.0f) continue;
        canvas.push(skeleton_.bone_world(slot.bone), Color(1, 1, 1, alpha));
        canvas.draw_texture(slot.texture.get(), slot.rect);
        canvas.pop();
    }
}

namespace {

// The empty value is static so that the returned reference stays valid after the call.
const Variant& arg(const std::vector<Variant>& args, size_t i) {
    static const Variant none;
    return i < args.size() ? args[i] : none;
}

}  // namespace

const ClassInfo& SkeletonFigure::static_class_info() {
    // play(name, loop, track); set_animation(track, name, loop)
    auto play_named = [](SkeletonFigure& self, const MethodArgs& args, bool named_first, const char* method) {
        // Maps both argument orders onto one call: play("walk", false, 1) and set_animation(1,
        // "walk", false) both reach play() with track 1 and no loop.
        const Variant& name = arg(args, named_first ? 0 : 1);
        if (!std::holds_alternative<std::string>(name)) {
            log_error("Skeleton figure " + self.name() + ": " + std::string(method) +
                      " needs an animation name");
            return;
        }
        const bool loop = to_bool(arg(args, named_first ? 1 : 2), true);
        const int track = to_int(arg(args, named_first ? 2 : 0), 0);
        self.play(std::get<std::string>(name), loop, track);
    };
    // Built on the first call and kept for the program's life, so its handlers capture play_named
    // by copy; a reference would outlive the local lambda.
    static const ClassInfo info =
        ClassBuilder<SkeletonFigure>("SkeletonFigure", &Control::static_class_info())
            .property(
                "rig", [](const SkeletonFigure& self) { return self.rig_path_; },
                [](SkeletonFigure& self, const Variant& value) { self.set_rig(to_string(value)); })
            .property(
                "animation", [](const SkeletonFigure& self) { return self.animation_; },
                [](SkeletonFigure& self, const Variant& value) {
                    const std::string anim = to_string(value);
                    // Writing the current name again does not rewind it. When track 0 is empty, as
                    // with no rig, the name is tried again.
                    if (anim == self.animation_ && self.state_.track(0)) return;
                    if (anim.empty()) {
                        self.clear_track(0);
                        return;
                    }
                    const bool was_playing = self.playing_;
                    self.play(anim, self.loop_, 0);
                    self.playing_ = was_playing;  // naming the animation does not start it
                })
            .property(
                "playing", [](const SkeletonFigure& self) { return self.playing_; },
                [](SkeletonFigure& self, const Variant& value) {
                    self.set_playing(to_bool(value, self.playing_));
                })
            .property(
                "loop", [](const SkeletonFigure& self) { return self.loop_; },
                [](SkeletonFigure& self, const Variant& value) { self.set_loop(to_bool(value, self.loop_)); })
            .method("play", [play_named](SkeletonFigure& self,
                                         const MethodArgs& args) { play_named(self, args, true, "play"); })
            .method("set_animation",
                    [play_named](SkeletonFigure& self, const MethodArgs& args) {
                        play_named(self, args, false, "set_animation");
                    })
            .method("clear_track", [](SkeletonFigure& self,
                                      const MethodArgs& args) { self.clear_track(to_int(arg(args, 0), 0)); })
            .method("stop", [](SkeletonFigure& self) { self.set_playing(false); })
            .build();
    return info;
}

// --- the follower ---

BoneFollower::BoneFollower() {
    set_mouse_filter(MouseFilter::IGNORE);
}

BoneFollower::BoneFollower(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::IGNORE);
}

// The bone is looked up by name on each call, so a new rig, parent or bone name takes effect
// without further work. The follower's own transform applies first, inside the bone's space.
// Without a figure as parent, a rig or a matching bone, it acts as a plain control.
Transform2D BoneFollower::local_transform() const {
    const Transform2D own = Control::local_transform();
    Transform2D bone;
    if (auto* figure = dynamic_cast<const SkeletonFigure*>(parent());
        figure && figure->bone_transform(bone_, bone))
        return bone * own;
    return own;
}

const ClassInfo& BoneFollower::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<BoneFollower>("BoneFollower", &Control::static_class_info())
            .property(
                "bone", [](const BoneFollower& self) { return self.bone_; },
                [](BoneFollower& self, const Variant& value) { self.bone_ = to_string(value); })
            .build();
    return info;
}

}  // namespace eng

#pragma once
// A small skeletal animation runtime: rigs (bones with pivots, sprite slots in draw order,
// named animations of keyed rotation, translation, scale and slot opacity) read from JSON,
// a posed instance with world transforms, and tracks of playing animations.
//
// Rig JSON (figure pixels, origin top-left, y down):
//   "size": [w, h]
//   "bones": [{"name", "parent" (null for a root; parents come first), "pivot": [x, y]}]
//   "slots": [{"name", "bone", "image" (data-root path), "x", "y", "w", "h", "z"}]
//   "animations": {name: {"duration", "loop", "curve": "sine" (default) | "linear",
//       "bones": {bone: {"rotate": [[t, deg]], "translate": [[t, [dx, dy]]], "scale": [[t, [sx, sy] or s]]}},
//       "slots": {slot: {"alpha": [[t, a]]}}}}
// A bone turns (degrees, clockwise) and scales about its pivot and is offset in its parent's
// space, after its parent: world = parent_world * T(pivot + offset) * R * S * T(-pivot). The
// setup pose is the identity, so a slot sits at its (x, y) until something moves its bone.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace eng {

enum class KeyCurve { LINEAR, SINE };  // SINE: sine in-out between neighbouring keys

struct FloatKey {
    float time = 0.0f;
    float value = 0.0f;
};
struct Vec2Key {
    float time = 0.0f;
    Vec2 value;
};

// Value of sorted keys at time t: the first value before the first key, the last after the last.
float sample_keys(const std::vector<FloatKey>& keys, float t, KeyCurve curve);
Vec2 sample_keys(const std::vector<Vec2Key>& keys, float t, KeyCurve curve);

struct BoneTimeline {
    int bone = -1;
    std::vector<FloatKey> rotate;  // degrees, clockwise
    std::vector<Vec2Key> translate;
    std::vector<Vec2Key> scale;
};

struct SlotTimeline {
    int slot = -1;
    std::vector<FloatKey> alpha;
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0.0f;
    bool loop = true;
    KeyCurve curve = KeyCurve::SINE;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

struct BoneData {
    std::string name;
    int parent = -1;  // always a lower index
    Vec2 pivot;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string image;
    Rect2 rect;  // where the picture sits in the setup pose
    int z = 0;
    TextureRef texture;
};

struct SkeletonData {
    std::string path;
    Vec2 size;
    std::vector<BoneData> bones;  // parents before children
    std::vector<SlotData> slots;  // in draw order (z, then file order)
    std::vector<SkeletonAnimation> animations;

    int find_bone(std::string_view name) const;
    int find_slot(std::string_view name) const;
    const SkeletonAnimation* find_animation(std::string_view name) const;
};

using SkeletonDataRef = std::shared_ptr<const SkeletonData>;

// Builds a rig from parsed JSON. Faults inside (a bone with an unknown parent, a slot on an
// unknown bone, a timeline of an unknown bone) are logged, named by `path`, and left out; a
// rig without a usable bone yields nullptr with `error` set. Slot pictures load when
// load_textures is true.
SkeletonDataRef skeleton_from_json(const nlohmann::json& rig, std::string path, std::string& error,
                                   bool load_textures = true);
// Reads a rig by data-root path, cached per path. A missing or malformed rig logs one error line
// per path and yields nullptr (until clear_skeleton_cache).
SkeletonDataRef load_skeleton(std::string_view path);
void clear_skeleton_cache();
// The pictures a rig's slots name, in file order, for decoding them ahead. Silent: a missing or
// malformed rig gives none here and is logged when it is loaded.
std::vector<std::string> rig_picture_paths(std::string_view path);

struct BonePose {
    float rotation = 0.0f;  // degrees, clockwise
    Vec2 offset;
    Vec2 scale{1, 1};
};

// One posed figure: each bone's local values and its world transform in figure space.
class Skeleton {
public:
    explicit Skeleton(SkeletonDataRef data = nullptr);

    const SkeletonDataRef& data() const { return data_; }
    int bone_count() const { return static_cast<int>(pose_.size()); }
    void set_to_setup_pose();
    BonePose& bone_pose(int bone) { return pose_[static_cast<size_t>(bone)]; }
    const BonePose& bone_pose(int bone) const { return pose_[static_cast<size_t>(bone)]; }
    float slot_alpha(int slot) const { return alpha_[static_cast<size_t>(slot)]; }
    void set_slot_alpha(int slot, float alpha) { alpha_[static_cast<size_t>(slot)] = alpha; }

    void update_world_transforms();
    // Figure-space transform of a bone (identity for an index out of range).
    Transform2D bone_world(int bone) const;

private:
    SkeletonDataRef data_;
    std::vector<BonePose> pose_;
    std::vector<Transform2D> world_;
    std::vector<float> alpha_;
};

struct TrackEntry {
    const SkeletonAnimation* animation = nullptr;
    bool loop = true;
    double time = 0.0;
    bool complete = false;  // a one-shot that reached its end (and holds its last pose)
};

// Playing animations on numbered tracks; a higher track overrides what it keys.
class AnimationState {
public:
    explicit AnimationState(SkeletonDataRef data = nullptr) : data_(std::move(data)) {}

    // Starts an animation from its beginning; false when the rig has no such animation.
    bool play(std::string_view name, bool loop, int track = 0);
    void clear_track(int track);
    const TrackEntry* track(int index) const;
    TrackEntry* track(int index);

    // Advances every track; on_complete hears each step in which a loop wraps, and a one-shot's end.
    using CompleteFn = std::function<void(int track, const SkeletonAnimation& animation)>;
    void update(double dt, const CompleteFn& on_complete = {});
    // Setup pose, then every track in order.
    void apply(Skeleton& skeleton) const;

private:
    SkeletonDataRef data_;
    std::vector<TrackEntry> tracks_;
};

}  // namespace eng

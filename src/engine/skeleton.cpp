/*
 * Turns rig JSON into an immutable, shared SkeletonData and plays its animations on a posed
 * figure. Loading resolves names to indices in a fixed order, bones, then sorted slots, then
 * animations, because each stage looks up indices in the one before. At run time
 * AnimationState::update moves the track clocks, apply writes sampled keys into a Skeleton's local
 * poses, and Skeleton::update_world_transforms turns those into figure-space matrices, so the
 * three are called in that order each step. Loaded rigs and failed paths sit in one process-wide
 * cache, which load_skeleton fills.
 */
#include "engine/skeleton.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "engine/files.h"
#include "engine/log.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// Readers that never throw: a field of the wrong kind reads as the fallback, and numbers are
// kept within a range a float holds.
float as_float(const Json& v) {
    // The value must already be known to be a number, since get<double>() throws on other kinds.
    // Clamping before the cast keeps it defined for huge doubles such as 1e300, which becomes 1e9.
    return static_cast<float>(std::clamp(v.get<double>(), -1e9, 1e9));
}

float number(const Json& v, float fallback) {
    return v.is_number() ? as_float(v) : fallback;
}

float number(const Json& obj, const char* key, float fallback) {
    // find() gives end() on a value that is not an object, so a wrong container also reads as the
    // fallback.
    const auto it = obj.find(key);
    return it != obj.end() ? number(*it, fallback) : fallback;
}

bool flag(const Json& obj, const char* key, bool fallback) {
    const auto it = obj.find(key);
    // Only JSON true and false count; 1 or "true" gives the fallback.
    return it != obj.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string text(const Json& obj, const char* key) {
    const auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Writes out only on success, so a caller that ignores the result keeps the default it had there.
bool read_vec2(const Json& v, Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {as_float(v[0]), as_float(v[1])};
    return true;
}

float eased(float u, KeyCurve curve) {
    // Both curves map 0 to 0 and 1 to 1; sine starts and ends slowly, so u = 0.25 gives about
    // 0.146 and u = 0.5 gives 0.5.
    return curve == KeyCurve::SINE ? 0.5f - 0.5f * std::cos(PI * u) : u;
}

// Needs keys sorted by time. With values 0 at t = 0 and 10 at t = 2, t = 0.5 gives u = 0.25, so
// 2.5 on the linear curve and about 1.46 on the sine curve.
template <class Key>
auto sample(const std::vector<Key>& keys, float t, KeyCurve curve) -> decltype(Key::value) {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The early returns leave only times strictly between the first and last key, so next is
    // neither begin() nor end() and next - 1 exists. With two keys at the same time, the later one
    // becomes k0, which makes the value jump there.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& k1 = *next;
    const Key& k0 = *(next - 1);
    const float span = k1.time - k0.time;
    const float u = span > 0.0f ? (t - k0.time) / span : 1.0f;
    return lerp(k0.value, k1.value, eased(u, curve));
}

// Reads [[t, value], ...]; entries that are not a time and a value are logged and left out.
template <class Key, class ReadValue>
std::vector<Key> read_keys(const Json& list, const std::string& what, float& max_time, ReadValue read_value) {
    // max_time is shared by all timelines of one animation and only ever grows. A value that is
    // not a list returns no keys, which apply() treats as nothing to change.
    std::vector<Key> keys;
    if (!list.is_array()) {
        log_error(what + ": keys are not a list");
        return keys;
    }
    bool faulty = false;
    for (const Json& entry : list) {
        Key key;
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number() ||
            !read_value(entry[1], key.value)) {
            faulty = true;
            continue;
        }
        // A negative time is moved to 0 rather than dropped.
        key.time = std::max(0.0f, as_float(entry[0]));
        max_time = std::max(max_time, key.time);
        keys.push_back(key);
    }
    if (faulty) log_error(what + ": keys that are not [time, value] are left out");
    // Sampling searches by time, so file order is not enough. The sort is stable because two keys
    // at one time form a step, and their file order says which value comes before and which after.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    return keys;
}

bool read_float(const Json& v, float& out) {
    if (!v.is_number()) return false;
    out = as_float(v);
    return true;
}

// A scale is [sx, sy] or one number for both.
bool read_scale(const Json& v, Vec2& out) {
    if (v.is_number()) {
        out = {as_float(v), as_float(v)};
        return true;
    }
    return read_vec2(v, out);
}

// Needs the rig's bones and its already sorted slots, since timelines store indices into those
// lists. A faulty timeline is skipped on its own and the rest of the animation is kept.
void read_animation(SkeletonData& rig, const std::string& name, const Json& a) {
    const std::string what = "Skeleton rig " + rig.path + ", animation " + name;
    if (!a.is_object()) {
        log_error(what + ": not an object; left out");
        return;
    }
    SkeletonAnimation anim;
    anim.name = name;
    anim.loop = flag(a, "loop", true);
    if (const auto c = a.find("curve"); c != a.end()) {
        // Comparing the JSON value itself with a string is simply false for other kinds, so a
        // number here is reported as an unknown curve instead of throwing.
        if (*c == "linear")
            anim.curve = KeyCurve::LINEAR;
        else if (*c != "sine")
            log_error(what + ": unknown curve " + c->dump() + "; sine used");
    }
    float max_time = 0.0f;
    if (const auto bones = a.find("bones"); bones != a.end() && bones->is_object()) {
        for (const auto& [bone_name, tl] : bones->items()) {
            const int bone = rig.find_bone(bone_name);
            if (bone < 0 || !tl.is_object()) {
                log_error(what + ": timeline of unknown bone " + bone_name + " left out");
                continue;
            }
            BoneTimeline timeline;
            timeline.bone = bone;
            const std::string of = what + ", bone " + bone_name;
            // The contains() check is required: operator[] on a const JSON object must not be
            // given a key that is absent.
            if (tl.contains("rotate"))
                timeline.rotate = read_keys<FloatKey>(tl["rotate"], of + " rotate", max_time, read_float);
            if (tl.contains("translate"))
                timeline.translate =
                    read_keys<Vec2Key>(tl["translate"], of + " translate", max_time, read_vec2);
            if (tl.contains("scale"))
                timeline.scale = read_keys<Vec2Key>(tl["scale"], of + " scale", max_time, read_scale);
            anim.bones.push_back(std::move(timeline));
        }
    }
    if (const auto slots = a.find("slots"); slots != a.end() && slots->is_object()) {
        for (const auto& [slot_name, tl] : slots->items()) {
            const int slot = rig.find_slot(slot_name);
            if (slot < 0 || !tl.is_object()) {
                log_error(what + ": timeline of unknown slot " + slot_name + " left out");
                continue;
            }
            SlotTimeline timeline;
            timeline.slot = slot;
            if (tl.contains("alpha"))
                timeline.alpha = read_keys<FloatKey>(tl["alpha"], what + ", slot " + slot_name + " alpha",
                                                     max_time, read_float);
            anim.slots.push_back(std::move(timeline));
        }
    }
    // Without a stated duration the animation lasts until its last key.
    const float duration = number(a, "duration", 0.0f);
    // A duration of zero or less counts as not stated. Last keys at 0.8 and 1.2 then give 1.2,
    // while a stated 1.0 wins and keeps playback from going past it. With no keys either, the
    // result is 0, which update() handles as a pose without length.
    anim.duration = duration > 0.0f ? duration : max_time;
    rig.animations.push_back(std::move(anim));
}

// Both members are keyed by the result of data_path(). A path in failed is not read or logged
// again until the cache is cleared.
struct Cache {
    std::unordered_map<std::string, SkeletonDataRef> rigs;
    std::unordered_set<std::string> failed;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

float sample_keys(const std::vector<FloatKey>& keys, float t, KeyCurve curve) {
    return sample(keys, t, curve);
}
Vec2 sample_keys(const std::vector<Vec2Key>& keys, float t, KeyCurve curve) {
    return sample(keys, t, curve);
}

// Returns the first match in a linear scan. While a rig is being built this sees only the bones
// added so far, which is what enforces parents before children.
int SkeletonData::find_bone(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

// Slot names are not required to be unique; a shared name finds the first slot in draw order.
int SkeletonData::find_slot(std::string_view name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer refers into the rig's own vector, so it is valid only while the rig lives.
// AnimationState holds a reference to the rig for that reason.
const SkeletonAnimation* SkeletonData::find_animation(std::string_view name) const {
    for (const SkeletonAnimation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// Returns nullptr only for a rig that is not an object, has no bone list or ends up with no bones.
// On success error is left untouched.
SkeletonDataRef skeleton_from_json(const Json& j, std::string path, std::string& error, bool load_textures) {
    if (!j.is_object()) {
        error = "the rig is not an object";
        return nullptr;
    }
    auto rig = std::make_shared<SkeletonData>();
    rig->path = std::move(path);
    const std::string what = "Skeleton rig " + rig->path;
    if (const auto size = j.find("size"); size != j.end()) read_vec2(*size, rig->size);

    const auto bones = j.find("bones");
    if (bones == j.end() || !bones->is_array()) {
        error = "no list of bones";
        return nullptr;
    }
    for (const Json& b : *bones) {
        BoneData bone;
        if (b.is_object()) bone.name = text(b, "name");
        // Passing this check also proves that b is an object, which the lookups below rely on.
        if (bone.name.empty()) {
            log_error(what + ": a bone without a name left out");
            continue;
        }
        // Parents, slots and timelines refer to bones by name, so names must be unique; the first
        // one wins.
        if (rig->find_bone(bone.name) >= 0) {
            log_error(what + ": second bone named " + bone.name + " left out");
            continue;
        }
        if (const auto pivot = b.find("pivot"); pivot != b.end()) read_vec2(*pivot, bone.pivot);
        // A missing or null parent is an ordinary root and is not logged. A parent listed further
        // down is not found yet and counts as unknown.
        if (const auto parent = b.find("parent"); parent != b.end() && !parent->is_null()) {
            // Parents come first, so the chain is always computable and never a cycle.
            bone.parent = parent->is_string() ? rig->find_bone(parent->get<std::string>()) : -1;
            if (bone.parent < 0)
                log_error(what + ": bone " + bone.name + " has an unknown parent; taken as a root");
        }
        rig->bones.push_back(std::move(bone));
    }
    if (rig->bones.empty()) {
        error = "no usable bone";
        return nullptr;
    }

    if (const auto slots = j.find("slots"); slots != j.end() && slots->is_array()) {
        for (const Json& s : *slots) {
            if (!s.is_object()) continue;
            SlotData slot;
            slot.name = text(s, "name");
            const std::string bone_name = text(s, "bone");
            // Done before the picture is loaded, so a slot that is left out costs no texture.
            slot.bone = rig->find_bone(bone_name);
            if (slot.bone < 0) {
                log_error(what + ": slot " + slot.name + " on unknown bone " + bone_name + " left out");
                continue;
            }
            slot.image = text(s, "image");
            if (load_textures && !slot.image.empty()) slot.texture = load_texture(slot.image);
            // The picture's size stands in for a missing w or h: a 64 by 32 picture with only "w":
            // 128 gets a 128 by 32 rect. Without a texture the missing sides are 0.
            const float tw = slot.texture ? static_cast<float>(slot.texture->width()) : 0.0f;
            const float th = slot.texture ? static_cast<float>(slot.texture->height()) : 0.0f;
            slot.rect = {number(s, "x", 0.0f), number(s, "y", 0.0f), number(s, "w", tw), number(s, "h", th)};
            // Clamped first because casting a float outside the int range is undefined. The cast
            // drops fractions, so 1.9 becomes 1.
            slot.z = static_cast<int>(std::clamp(number(s, "z", 0.0f), -1e6f, 1e6f));
            rig->slots.push_back(std::move(slot));
        }
    }
    // Must run before the animations are read, since their timelines keep slot indices that a
    // later sort would make wrong. Stability keeps file order among slots of equal z.
    std::stable_sort(rig->slots.begin(), rig->slots.end(),
                     [](const SlotData& a, const SlotData& b) { return a.z < b.z; });

    if (const auto anims = j.find("animations"); anims != j.end() && anims->is_object()) {
        for (const auto& [name, a] : anims->items()) read_animation(*rig, name, a);
    }
    return rig;
}

SkeletonDataRef load_skeleton(std::string_view path) {
    std::string file(path);
    // "hero" and "hero.json" end up as the same file and the same cache entry. The size test comes
    // first because compare() throws when its start lies past the end, as the wrapped subtraction
    // would for a short name.
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
    const std::string key = data_path(file);
    Cache& c = cache();
    if (auto it = c.rigs.find(key); it != c.rigs.end()) return it->second;
    if (c.failed.count(key)) return nullptr;
    const FileData data = read_data_file(file, FileKind::LAYOUT);
    if (!data.ok) {
        log_error("Skeleton rig not found: " + file + ": " + data.reason);
        c.failed.insert(key);
        return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    const Json parsed = Json::parse(data.bytes, nullptr, false);
    if (parsed.is_discarded()) {
        log_error("Skeleton rig " + file + ": not valid JSON");
        c.failed.insert(key);
        return nullptr;
    }
    std::string error;
    SkeletonDataRef rig = skeleton_from_json(parsed, file, error);
    if (!rig) {
        log_error("Skeleton rig " + file + ": " + error);
        c.failed.insert(key);
        return nullptr;
    }
    c.rigs.emplace(key, rig);
    return rig;
}

// Applies the same suffix rule as load_skeleton so that both find the same cache entry. Reading
// the file here fills neither the rigs nor the failed set, and pictures named twice are listed
// twice.
std::vector<std::string> rig_picture_paths(std::string_view path) {
    std::string file(path);
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
    std::vector<std::string> out;
    if (auto it = cache().rigs.find(data_path(file)); it != cache().rigs.end()) {
        for (const SlotData& slot : it->second->slots) out.push_back(slot.image);
        return out;
    }
    const FileData data = read_data_file(file, FileKind::LAYOUT);
    if (!data.ok) return out;
    const Json parsed = Json::parse(data.bytes, nullptr, false);
    // A discarded parse is not an object either, so bad JSON takes the end() path and yields an
    // empty list.
    const auto slots = parsed.is_object() ? parsed.find("slots") : parsed.end();
    if (slots == parsed.end() || !slots->is_array()) return out;
    for (const Json& slot : *slots) {
        const auto image = slot.is_object() ? slot.find("image") : slot.end();
        if (image != slot.end() && image->is_string()) out.push_back(image->get<std::string>());
    }
    return out;
}

// Figures that still hold a rig keep it alive through their own reference; only the next load
// reads the file again.
void clear_skeleton_cache() {
    cache().rigs.clear();
    cache().failed.clear();
}

// --- the posed figure ---

Skeleton::Skeleton(SkeletonDataRef data) : data_(std::move(data)) {
    // The vectors run parallel to the rig's bones and slots and keep these sizes for life. Without
    // a rig they are empty, so bone_count() is 0.
    const size_t bones = data_ ? data_->bones.size() : 0;
    const size_t slots = data_ ? data_->slots.size() : 0;
    pose_.resize(bones);
    world_.resize(bones);
    alpha_.assign(slots, 1.0f);
}

// Resets local values only; world transforms stay as they were until update_world_transforms runs.
void Skeleton::set_to_setup_pose() {
    std::fill(pose_.begin(), pose_.end(), BonePose{});
    std::fill(alpha_.begin(), alpha_.end(), 1.0f);
}

void Skeleton::update_world_transforms() {
    if (!data_) return;
    for (size_t i = 0; i < pose_.size(); ++i) {
        const BoneData& bone = data_->bones[i];
        const BonePose& p = pose_[i];
        // Read from right to left: the pivot moves to the origin, the bone scales, turns, and goes
        // back with its offset added. With pivot (10, 0) and 90 degrees, the point (20, 0) becomes
        // (10, 0), then (0, 10), and lands on (10, 10).
        const Transform2D local = Transform2D::translation(bone.pivot + p.offset) *
                                  Transform2D::rotation(p.rotation * PI / 180.0f) *
                                  Transform2D::scaling(p.scale) * Transform2D::translation(-bone.pivot);
        // A parent has a lower index, so its matrix already belongs to this pass.
        world_[i] = bone.parent >= 0 ? world_[static_cast<size_t>(bone.parent)] * local : local;
    }
}

Transform2D Skeleton::bone_world(int bone) const {
    if (bone < 0 || bone >= bone_count()) return {};
    return world_[static_cast<size_t>(bone)];
}

// --- tracks ---

bool AnimationState::play(std::string_view name, bool loop, int track) {
    if (track < 0 || !data_) return false;
    const SkeletonAnimation* anim = data_->find_animation(name);
    if (!anim) return false;
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    tracks_[static_cast<size_t>(track)] = TrackEntry{anim, loop, 0.0, false};
    return true;
}

void AnimationState::clear_track(int track) {
    // The entry is blanked, not erased, so higher tracks keep their numbers.
    if (TrackEntry* e = this->track(track)) *e = TrackEntry{};
}

// A track that does not exist and one that plays nothing both give nullptr.
const TrackEntry* AnimationState::track(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return nullptr;
    const TrackEntry& e = tracks_[static_cast<size_t>(index)];
    return e.animation ? &e : nullptr;
}

TrackEntry* AnimationState::track(int index) {
    return const_cast<TrackEntry*>(static_cast<const AnimationState*>(this)->track(index));
}

// A negative dt counts as 0, so time does not run backwards. Finished one-shots are skipped, which
// is why their end is reported once.
void AnimationState::update(double dt, const CompleteFn& on_complete) {
    dt = std::max(0.0, dt);
    for (size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry& e = tracks_[i];
        if (!e.animation || e.complete) continue;
        const double duration = e.animation->duration;
        if (duration <= 0.0) {
            // A pose without length: it holds, and a one-shot of it ends at once.
            e.time = 0.0;
            if (e.loop) continue;
            e.complete = true;
        } else {
            e.time += dt;
            if (e.time < duration) continue;
            if (e.loop) {
                // Kept inside one period, so a figure running for hours keeps its precision.
                e.time = std::fmod(e.time, duration);
            } else {
                e.time = duration;
                e.complete = true;
            }
        }
        if (on_complete) on_complete(static_cast<int>(i), *e.animation);
    }
}

// Starting from the setup pose returns bones that no track keys to rest. Tracks replace values and
// do not blend: rotations of 10 on track 0 and 30 on track 1 give 30, while an offset keyed only
// on track 0 stays. World transforms are not refreshed here.
void AnimationState::apply(Skeleton& skeleton) const {
    skeleton.set_to_setup_pose();
    for (const TrackEntry& e : tracks_) {
        if (!e.animation) continue;
        const float t = static_cast<float>(e.time);
        const KeyCurve curve = e.animation->curve;
        for (const BoneTimeline& tl : e.animation->bones) {
            // The skeleton passed in may have been built from another rig than this state, so
            // indices are checked against it.
            if (tl.bone < 0 || tl.bone >= skeleton.bone_count()) continue;
            BonePose& p = skeleton.bone_pose(tl.bone);
            if (!tl.rotate.empty()) p.rotation = sample(tl.rotate, t, curve);
            if (!tl.translate.empty()) p.offset = sample(tl.translate, t, curve);
            if (!tl.scale.empty()) p.scale = sample(tl.scale, t, curve);
        }
        for (const SlotTimeline& tl : e.animation->slots) {
            if (tl.slot < 0 || tl.alpha.empty() || !skeleton.data() ||
                static_cast<size_t>(tl.slot) >= skeleton.data()->slots.size())
                continue;
            skeleton.set_slot_alpha(tl.slot, sample(tl.alpha, t, curve));
        }
    }
}

}  // namespace eng

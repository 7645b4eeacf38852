/*
 * Plays keyed animations on the scene tree: value tracks set node properties and method tracks
 * call node operations. play chooses a clip and a starting position, and advance then moves the
 * position by dt times speed, fires the method keys passed on the way and applies the values at
 * the new time. Method calls and signals run outside code that may stop, switch or destroy the
 * player, so advance checks for this before it goes on after a call.
 */
#include "engine/animation_player.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace eng {
namespace {
// Slack for time comparisons, so that rounding in summed frame times does not make a key or the
// clip's end be missed.
constexpr double TIME_EPSILON = 1e-7;

// Splits at the first colon, so "a:b:c" gives "a" and "b:c". Without a colon the property is
// empty, and apply_values skips such a track.
std::pair<std::string, std::string> split_path(const std::string& path) {
    const size_t colon = path.find(':');
    if (colon == std::string::npos) return {path, {}};
    return {path.substr(0, colon), path.substr(colon + 1)};
}
}  // namespace

AnimationTrack& Animation::add_value_track(std::string path, bool discrete) {
    tracks.push_back({TrackType::VALUE, std::move(path), {}, discrete});
    return tracks.back();
}

AnimationTrack& Animation::add_method_track(std::string path) {
    tracks.push_back({TrackType::METHOD, std::move(path), {}, true});
    return tracks.back();
}

// Keeps keys sorted by time, which the binary search in apply_values needs. A key with an equal
// time goes after those already there, so method keys at one moment fire in insertion order.
void Animation::insert_key(AnimationTrack& track, AnimationKey key) {
    auto it = std::upper_bound(track.keys.begin(), track.keys.end(), key.time,
                               [](double t, const AnimationKey& k) { return t < k.time; });
    track.keys.insert(it, std::move(key));
}

// out is reset at once and filled as parsing goes, so after a false return it may hold the tracks
// read before the error. A missing "tracks" entry is accepted and gives an animation without
// tracks.
bool Animation::from_json(const nlohmann::json& data, Animation& out, std::string& error) {
    out = Animation();
    if (!data.is_object()) {
        error = "animation is not an object";
        return false;
    }
    out.length = data.value("length", 1.0);
    out.loop = data.value("loop", false);
    if (!data.contains("tracks")) return true;
    if (!data["tracks"].is_array()) {
        error = "\"tracks\" is not an array";
        return false;
    }
    for (const auto& t : data["tracks"]) {
        if (!t.is_object() || !t.contains("path") || !t["path"].is_string()) {
            error = "track without a path";
            return false;
        }
        const std::string type = t.value("type", std::string("value"));
        AnimationTrack track;
        track.path = t["path"].get<std::string>();
        if (type == "method")
            track.type = TrackType::METHOD;
        else if (type != "value") {
            error = "unknown track type " + type;
            return false;
        }
        // In apply_values "nearest" means holding the previous key's value until the next key is
        // reached, even when the next one is closer in time.
        track.discrete =
            track.type == TrackType::METHOD || t.value("interp", std::string("linear")) == "nearest";
        if (t.contains("keys") && t["keys"].is_array()) {
            for (const auto& k : t["keys"]) {
                AnimationKey key;
                // Two key forms are accepted: an array such as [0.5, value] or [0.5, "method",
                // [args]], and an object with named fields. The time must be a number in both.
                if (k.is_array() && !k.empty() && k[0].is_number()) {
                    key.time = k[0].get<double>();
                    if (track.type == TrackType::VALUE && k.size() >= 2) key.value = variant_from_json(k[1]);
                    if (track.type == TrackType::METHOD && k.size() >= 2 && k[1].is_string()) {
                        key.method = k[1].get<std::string>();
                        if (k.size() >= 3 && k[2].is_array())
                            for (const auto& a : k[2]) key.args.push_back(variant_from_json(a));
                    }
                } else if (k.is_object() && k.contains("time") && k["time"].is_number()) {
                    key.time = k["time"].get<double>();
                    if (k.contains("value")) key.value = variant_from_json(k["value"]);
                    key.method = k.value("method", std::string());
                    if (k.contains("args") && k["args"].is_array())
                        for (const auto& a : k["args"]) key.args.push_back(variant_from_json(a));
                } else {
                    error = "malformed key in track " + track.path;
                    return false;
                }
                insert_key(track, std::move(key));
            }
        }
        out.tracks.push_back(std::move(track));
    }
    return true;
}

void AnimationPlayer::add_animation(const std::string& name, Animation animation) {
    animations_[name] = std::move(animation);
}

Animation* AnimationPlayer::get_animation(const std::string& name) {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

void AnimationPlayer::remove_animation(const std::string& name) {
    // Stopping first clears playing_, so that advance does not look for a clip that is gone.
    if (name == current_) stop();
    animations_.erase(name);
}

double AnimationPlayer::current_animation_length() const {
    auto it = animations_.find(current_);
    return it == animations_.end() ? 0.0 : it->second.length;
}

void AnimationPlayer::play(const std::string& requested, float speed) {
    const std::string name = requested.empty() ? current_ : requested;
    Animation* anim = get_animation(name);
    if (!anim) {
        log_error("AnimationPlayer: no animation named \"" + name + "\" in " + this->name());
        return;
    }
    if (playing_ && name == current_ && speed == speed_) return;  // already playing: go on
    // Resumes only a stopped clip whose position lies strictly inside it: length 2 paused at 0.8
    // goes on from 0.8. A finished clip starts over, and so does a playing one when its speed
    // changes.
    const bool restart = !(name == current_ && !playing_ && position_ > 0.0 && position_ < anim->length);
    current_ = name;
    speed_ = speed;
    if (restart) position_ = speed_ >= 0.0f ? 0.0 : anim->length;
    playing_ = true;
    // Makes the next advance include keys exactly at the starting position; otherwise a method key
    // at time 0 would not fire.
    fresh_start_ = true;
    apply_values(*anim, position_);
    animation_started.emit(name);
}

// With keep_state this is a pause that play can resume from. Either way the properties keep the
// values last applied.
void AnimationPlayer::stop(bool keep_state) {
    playing_ = false;
    fresh_start_ = false;
    if (!keep_state) position_ = 0.0;
}

void AnimationPlayer::seek(double time, bool update) {
    Animation* anim = get_animation(current_);
    if (!anim) return;
    position_ = std::clamp(time, 0.0, anim->length);
    // Method keys jumped over are not fired. While playing, a key exactly at the new position
    // fires on the next advance.
    fresh_start_ = playing_;
    if (update) apply_values(*anim, position_);
}

void AnimationPlayer::ready() {
    if (!autoplay_.empty() && has_animation(autoplay_)) play(autoplay_);
}

void AnimationPlayer::process(double dt) {
    advance(dt);
}

void AnimationPlayer::advance(double dt) {
    if (!playing_) return;
    Animation* anim = get_animation(current_);
    if (!anim) {
        playing_ = false;
        return;
    }
    const std::string name = current_;
    // A method call or signal may destroy this player. The weak reference lives on the stack, so
    // it can still be tested afterwards, before any member is touched.
    std::weak_ptr<void> life = lifetime().weak();
    const double before = position_;
    const bool include_start = fresh_start_;
    fresh_start_ = false;
    double after = before + dt * speed_;
    const double length = anim->length;

    if (speed_ >= 0.0f) {
        if (after + TIME_EPSILON >= length) {
            if (anim->loop && length > 0.0) {
                fire_methods(*anim, before, length, include_start);
                if (life.expired() || !playing_ || current_ != name) return;
                // With length 1, moving from 0.9 by 0.3 reaches 1.2 and wraps to 0.2. Keys up to
                // 1.0 have fired above, and those from 0 to 0.2 follow, time 0 included.
                after = std::fmod(after, length);
                position_ = after;
                fire_methods(*anim, 0.0, after, true);
                if (life.expired()) return;
                apply_values(*anim, position_);
                return;
            }
            position_ = length;
            fire_methods(*anim, before, length, include_start);
            if (life.expired() || !playing_ || current_ != name) return;
            apply_values(*anim, length);
            // Cleared before the signal, because a listener that plays the same clip again would
            // otherwise meet the "already playing" return. The signal comes last, so no member is
            // used after it.
            playing_ = false;
            animation_finished.emit(name);
            return;
        }
    } else if (after <= TIME_EPSILON) {
        if (anim->loop && length > 0.0) {
            // std::fmod keeps the sign of its first argument, so with length 1 a position of -0.3
            // becomes 0.7. Method keys do not fire in backward play.
            after = length + std::fmod(after, length);
        } else {
            position_ = 0.0;
            apply_values(*anim, 0.0);
            playing_ = false;
            animation_finished.emit(name);
            return;
        }
    }
    position_ = after;
    if (speed_ >= 0.0f) fire_methods(*anim, before, after, include_start);
    // A called method may have stopped playback or switched clips, and applying the old clip's
    // values would then overwrite the new state.
    if (life.expired() || !playing_ || current_ != name) return;
    apply_values(*anim, position_);
}

Node* AnimationPlayer::resolve(const std::string& node_path) const {
    Node* root = find(root_path_);
    if (!root) return nullptr;
    if (node_path.empty() || node_path == ".") return root;
    return root->find(node_path);
}

void AnimationPlayer::apply_values(const Animation& anim, double time) {
    for (const auto& track : anim.tracks) {
        if (track.type != TrackType::VALUE || track.keys.empty()) continue;
        auto [node_path, property] = split_path(track.path);
        Node* target = resolve(node_path);
        if (!target || property.empty()) continue;
        const auto& keys = track.keys;
        Variant value;
        // Outside the keyed range the first or last value is held. In between, at time 0.5 with
        // keys at 0.2 and 1.0, t is 0.375.
        if (time <= keys.front().time)
            value = keys.front().value;
        else if (time >= keys.back().time)
            value = keys.back().value;
        else {
            auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                         [](double t, const AnimationKey& k) { return t < k.time; });
            auto prev = next - 1;
            const double span = next->time - prev->time;
            const float t = span > 0.0 ? static_cast<float>((time - prev->time) / span) : 1.0f;
            value = track.discrete ? prev->value : interpolate(prev->value, next->value, t);
        }
        target->set_property(property, value);
    }
}

void AnimationPlayer::fire_methods(const Animation& anim, double from, double to, bool include_from) {
    std::weak_ptr<void> life = lifetime().weak();
    for (const auto& track : anim.tracks) {
        if (track.type != TrackType::METHOD) continue;
        for (const auto& key : track.keys) {
            // The range normally excludes its start and includes its end, so a key at 0.1 fires in
            // the frame 0 to 0.1 and not again in 0.1 to 0.2.
            const bool after_from =
                include_from ? key.time + TIME_EPSILON >= from : key.time > from + TIME_EPSILON;
            if (!after_from || key.time > to + TIME_EPSILON) continue;
            Node* target = resolve(track.path);
            if (!target) continue;
            if (!target->call_method(key.method, key.args))
                log_warn("AnimationPlayer: " + target->name() + " has no operation " + key.method);
            // The call may have destroyed this player, and the next resolve would read its
            // members.
            if (life.expired()) return;
        }
    }
}

const ClassInfo& AnimationPlayer::static_class_info() {
    // Built once, on the first call, and linked to Node's class info. The setters only store text:
    // autoplay is read in ready, root_node whenever a track's path is resolved.
    static const ClassInfo info =
        ClassBuilder<AnimationPlayer>("AnimationPlayer", &Node::static_class_info())
            .property(
                "autoplay", [](const AnimationPlayer& self) { return self.autoplay_; },
                [](AnimationPlayer& self, const Variant& value) { self.autoplay_ = to_string(value); })
            .property(
                "root_node", [](const AnimationPlayer& self) { return self.root_path_; },
                [](AnimationPlayer& self, const Variant& value) { self.root_path_ = to_string(value); })
            .build();
    return info;
}

}  // namespace eng

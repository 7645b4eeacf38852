#pragma once
// Named animations stored with a layout: value tracks on property paths with linear (or
// discrete) keys, and method tracks that call a named operation of a node.
// Track paths are relative to the player's root node (its parent by default):
// "Panel:modulate:a" sets property "modulate:a" of child "Panel"; ".:scale" the root's scale.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/signal.h"
#include "engine/variant.h"

namespace eng {

struct AnimationKey {
    double time = 0.0;
    Variant value;              // value tracks
    std::string method;         // method tracks
    std::vector<Variant> args;  // method tracks
};

enum class TrackType { VALUE, METHOD };

struct AnimationTrack {
    TrackType type = TrackType::VALUE;
    std::string path;                // node path, then ":property" for value tracks
    std::vector<AnimationKey> keys;  // sorted by time
    bool discrete = false;
};

struct Animation {
    double length = 1.0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    AnimationTrack& add_value_track(std::string path, bool discrete = false);
    AnimationTrack& add_method_track(std::string path);
    static void insert_key(AnimationTrack& track, AnimationKey key);
    // Reads {"length", "loop", "tracks": [{"type": "value"|"method", "path", "interp", "keys"}]}.
    // Returns false (and logs) for a malformed animation.
    static bool from_json(const nlohmann::json& data, Animation& out, std::string& error);
};

class AnimationPlayer : public Node {
public:
    using Node::Node;
    ENG_CLASS_INFO()

    void add_animation(const std::string& name, Animation animation);
    bool has_animation(const std::string& name) const { return animations_.count(name) > 0; }
    Animation* get_animation(const std::string& name);
    void remove_animation(const std::string& name);

    // Plays from the start; the animation already playing just goes on (as a real player does).
    void play(const std::string& name = {}, float speed = 1.0f);
    // Stops and rewinds; keep_state leaves the position where it is.
    void stop(bool keep_state = false);
    void pause() { playing_ = false; }
    void seek(double time, bool update = true);
    void advance(double dt);

    bool is_playing() const { return playing_; }
    const std::string& current_animation() const {
        static const std::string none;
        return playing_ ? current_ : none;
    }
    double current_animation_position() const { return position_; }
    double current_animation_length() const;
    void set_root_node(std::string path) { root_path_ = std::move(path); }

    void ready() override;
    void process(double dt) override;

    Signal<const std::string&> animation_started;
    Signal<const std::string&> animation_finished;

private:
    void apply_values(const Animation& anim, double time);
    void fire_methods(const Animation& anim, double from, double to, bool include_from);
    Node* resolve(const std::string& node_path) const;

    std::map<std::string, Animation> animations_;
    std::string current_;
    std::string autoplay_;
    std::string root_path_ = "..";
    double position_ = 0.0;
    float speed_ = 1.0f;
    bool playing_ = false;
    bool fresh_start_ = false;
};

}  // namespace eng

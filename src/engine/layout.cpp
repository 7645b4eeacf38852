/*
 * Turns JSON layout files into node trees and finds nodes in them by name. A build goes from the
 * factory to a Builder, which loads each file, creates its nodes recursively and opens instanced
 * files along the way. Parsed files stay in json_cache(), and three further caches hold converted
 * nodes, props and animations keyed by the addresses of objects inside that JSON, so the four must
 * be cleared together. None of the caches takes a lock, so calls that use them must not overlap
 * across threads. PictureWalk reads the same parsed files to list pictures without building
 * anything.
 */
#include "engine/layout.h"

#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "engine/animation_player.h"
#include "engine/audio_player.h"
#include "engine/button.h"
#include "engine/canvas_item.h"
#include "engine/color_rect.h"
#include "engine/containers.h"
#include "engine/control.h"
#include "engine/files.h"
#include "engine/label.h"
#include "engine/line_edit.h"
#include "engine/log.h"
#include "engine/rich_text_label.h"
#include "engine/scroll_container.h"
#include "engine/skeleton.h"
#include "engine/skeleton_figure.h"
#include "engine/sprite_2d.h"
#include "engine/texture_rect.h"

namespace eng {
namespace {

using Json = nlohmann::ordered_json;  // keeps the file's order, so props apply as written
using JsonRef = std::shared_ptr<const Json>;

// Counts the files open at once: with 32 on the stack, the next instance is refused. This bounds
// the recursion even where the check for a repeated path does not match.
constexpr size_t MAX_INSTANCE_DEPTH = 32;

std::unordered_map<std::string, JsonRef>& json_cache() {
    static std::unordered_map<std::string, JsonRef> cache;
    return cache;
}

// "Scenes/ui/grid" and "Scenes/ui/grid.json" give the same file name, so both spellings share one
// cache entry. The length test comes first because size() - 5 would wrap around on a shorter path.
std::string file_for(std::string_view path) {
    std::string file(path);
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
    return file;
}

// "Scenes/ui/grid.json" gives "grid". A last part that is nothing but ".json" is kept, so
// stripping the ending never leaves an empty name.
std::string base_name(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.size() > 5 && name.substr(name.size() - 5) == ".json") name.remove_suffix(5);
    return std::string(name);
}

// The parsed file, or nullptr after one error line naming the path (and the layout instancing it).
JsonRef load_json(std::string_view path, const std::string& instanced_in) {
    const std::string file = file_for(path);
    const std::string key = data_path(file);
    auto& cache = json_cache();
    // Only files that parsed to an object are stored, so a failed one is read again, and logged
    // again, on the next build.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const std::string from = instanced_in.empty() ? std::string() : " (instanced in " + instanced_in + ")";
    const FileData data = read_data_file(file, FileKind::LAYOUT);
    if (!data.ok) {
        log_error("Layout " + std::string(path) + ": cannot read " + file + from + ": " + data.reason);
        return nullptr;
    }
    Json parsed;
    try {
        parsed = Json::parse(data.bytes);
    } catch (const Json::exception& e) {
        log_error("Layout " + std::string(path) + from + ": not valid JSON: " + e.what());
        return nullptr;
    }
    if (!parsed.is_object()) {
        log_error("Layout " + std::string(path) + from + ": the root is not a node object");
        return nullptr;
    }
    // The JSON is held as const on the heap, so the addresses of its inner objects stay fixed
    // while the cache keeps it. The compiled caches use those addresses as keys.
    auto ref = std::make_shared<const Json>(std::move(parsed));
    cache.emplace(key, ref);
    return ref;
}

// The parsed file without a word on failure (load_json speaks when the layout is built).
JsonRef peek_json(std::string_view path) {
    const std::string file = file_for(path);
    const std::string key = data_path(file);
    auto& cache = json_cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const FileData data = read_data_file(file, FileKind::LAYOUT);
    if (!data.ok) return nullptr;
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test turns into nullptr.
    Json parsed = Json::parse(data.bytes, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return nullptr;
    auto ref = std::make_shared<const Json>(std::move(parsed));
    cache.emplace(key, ref);
    return ref;
}

// Collects pictures depth first; every layout is walked once (that also ends a loop of instances).
class PictureWalk {
public:
    void file(std::string_view path) {
        // Marked before the file is read, so a layout that instances itself stops here. A second
        // instance of the same file adds nothing, as its pictures are already listed.
        if (!walked_.insert(file_for(path)).second) return;
        if (const JsonRef json = peek_json(path)) node(*json);
    }
    std::vector<std::string> paths;

private:
    // Goes through the instance, then the children, then the node's own props, the order in which
    // the Builder applies them. The paths come out in that order too.
    void node(const Json& obj) {
        if (!obj.is_object()) return;
        const auto props = obj.find("props");
        const bool has_props = props != obj.end() && props->is_object();
        if (has_props) {
            // Tested first, so a hidden node drops its instance and children as well as its own
            // pictures. Only a JSON false counts; a 0 does not hide the node here.
            const auto visible = props->find("visible");
            if (visible != props->end() && visible->is_boolean() && !visible->get<bool>()) return;
        }
        if (const auto instance = obj.find("instance"); instance != obj.end() && instance->is_string())
            file(instance->get<std::string>());
        if (const auto children = obj.find("children"); children != obj.end() && children->is_array())
            for (const Json& child : *children) node(child);
        if (!has_props) return;
        for (const auto& [key, value] : props->items()) {
            if (!value.is_string()) continue;
            const std::string& text = value.get_ref<const std::string&>();
            if (key == "rig") {
                // A rig is a property whose pictures are not named in the layout, so they are
                // looked up from its value.
                for (std::string& picture : rig_picture_paths(text)) add(std::move(picture));
            } else if (text.ends_with(".png") && key != "texture_pressed" && key != "texture_hover" &&
                       key != "texture_focused") {
                add(text);
            }
        }
    }
    void add(std::string path) {
        // insert() takes a copy, which leaves path intact to be moved into the result. The set
        // removes duplicates while the vector keeps the order of first sight.
        if (!path.empty() && seen_.insert(path).second) paths.push_back(std::move(path));
    }

    std::unordered_set<std::string> walked_;
    std::unordered_set<std::string> seen_;
};

// Values converted once per layout object: a layout built many times over (a board's cells)
// then costs no JSON conversion. Keyed by the cached JSON's own objects, so it lives and is
// cleared with json_cache().
struct CompiledProp {
    std::string key;
    Variant value;
    bool known = true;  // false: a value of no known kind
};
// Animations that failed to parse are kept with their error, so each build can warn about them
// without parsing again.
struct CompiledAnimation {
    std::string name;
    Animation animation;
    std::string error;  // empty when it parsed
};

// A node object's keys, read once: building it again looks nothing up by name.
struct CompiledNode {
    bool has_instance = false;
    bool instance_is_path = false;
    std::string instance_path;
    // Stays "Control" when the key is absent or is not a string; type_given and type_not_a_name
    // tell those cases apart.
    std::string type = "Control";
    bool type_given = false;
    bool type_not_a_name = false;
    bool has_class = false;
    std::string cls;
    bool has_name = false;
    std::string name;
    // These four point into the cached JSON and own nothing, so they hold only until
    // clear_layout_cache().
    const Json* meta = nullptr;
    const Json* animations = nullptr;
    const Json* children = nullptr;
    const Json* props = nullptr;
    std::vector<std::string> unknown_keys;
};

// build_node() keeps a reference to an entry while its recursion adds more. That works because
// unordered_map does not move its elements when it grows; a container that does would break it.
std::unordered_map<const Json*, CompiledNode>& nodes_cache() {
    static std::unordered_map<const Json*, CompiledNode> cache;
    return cache;
}

const CompiledNode& compiled_node(const Json& obj) {
    auto& cache = nodes_cache();
    if (auto it = cache.find(&obj); it != cache.end()) return it->second;
    CompiledNode c;
    for (const auto& [key, value] : obj.items()) {
        // Keys starting with an underscore are comments, so they must not reach unknown_keys and
        // cause a warning.
        if (key.empty() || key[0] == '_') continue;
        if (key == "instance") {
            c.has_instance = true;
            c.instance_is_path = value.is_string();
            if (c.instance_is_path) c.instance_path = value.get<std::string>();
        } else if (key == "type") {
            c.type_given = true;
            if (value.is_string())
                c.type = value.get<std::string>();
            else
                c.type_not_a_name = true;
        } else if (key == "class") {
            // Set even when the value is not a string. cls then stays empty, and create_node()
            // reports an unknown class instead of passing over the key.
            c.has_class = true;
            if (value.is_string()) c.cls = value.get<std::string>();
        } else if (key == "name") {
            // A name that is not a string counts as no name, so the default naming applies.
            c.has_name = value.is_string();
            if (c.has_name) c.name = value.get<std::string>();
        } else if (key == "meta") {
            c.meta = &value;
        } else if (key == "animations") {
            c.animations = &value;
        } else if (key == "children") {
            c.children = &value;
        } else if (key == "props") {
            c.props = &value;
        } else {
            c.unknown_keys.push_back(key);
        }
    }
    // An instance's own type and class are not read: its layout decides them.
    return cache.emplace(&obj, std::move(c)).first->second;
}

std::unordered_map<const Json*, std::vector<CompiledProp>>& props_cache() {
    static std::unordered_map<const Json*, std::vector<CompiledProp>> cache;
    return cache;
}

std::unordered_map<const Json*, std::vector<CompiledAnimation>>& animations_cache() {
    static std::unordered_map<const Json*, std::vector<CompiledAnimation>> cache;
    return cache;
}

const std::vector<CompiledProp>& compiled_props(const Json& props) {
    auto& cache = props_cache();
    if (auto it = cache.find(&props); it != cache.end()) return it->second;
    std::vector<CompiledProp> out;
    for (const auto& [key, value] : props.items()) {
        Variant v = variant_from_json(nlohmann::json(value));
        // A nil result from anything but a JSON null means the conversion found no matching kind.
        // A written null is a valid value and is passed on to the property.
        const bool known = !is_nil(v) || value.is_null();
        out.push_back({key, std::move(v), known});
    }
    return cache.emplace(&props, std::move(out)).first->second;
}

const std::vector<CompiledAnimation>& compiled_animations(const Json& anims) {
    auto& cache = animations_cache();
    if (auto it = cache.find(&anims); it != cache.end()) return it->second;
    std::vector<CompiledAnimation> out;
    for (const auto& [name, data] : anims.items()) {
        CompiledAnimation a;
        a.name = name;
        // An empty error means success to apply_animations(), so a failure without a message is
        // given one.
        if (!Animation::from_json(nlohmann::json(data), a.animation, a.error) && a.error.empty())
            a.error = "malformed";
        out.push_back(std::move(a));
    }
    return cache.emplace(&anims, std::move(out)).first->second;
}

std::string describe(const Node& node) {
    return "\"" + node.name() + "\" (" + node.type_name() + ")";
}

// Builds one layout and the files it instances. stack_ holds the paths being built, outermost
// first, and serves the loop check, the depth limit and the file named in log lines. The factory
// is held by reference and must outlive the builder.
class Builder {
public:
    explicit Builder(const LayoutFactory& factory) : factory_(factory) {}

    std::unique_ptr<Node> build_file(std::string_view path) {
        // Compares with every open path, not just the last, so a loop through several files is
        // caught too: a, b, then a again. The same layout may still appear twice side by side,
        // since its path is popped after each build.
        for (const std::string& open : stack_) {
            if (open == path) {
                log_error("Layout " + stack_.back() + ": instance of " + std::string(path) +
                          " contains itself");
                return nullptr;
            }
        }
        if (stack_.size() >= MAX_INSTANCE_DEPTH) {
            log_error("Layout " + std::string(path) + ": instances nested too deep");
            return nullptr;
        }
        const JsonRef json = load_json(path, stack_.empty() ? std::string() : stack_.back());
        if (!json) return nullptr;
        // Pushed only after the file has loaded, because warn() and error() name the top of the
        // stack. Failures before this point belong to the layout below and are logged directly.
        stack_.emplace_back(path);
        std::unique_ptr<Node> root = build_node(*json, base_name(path));
        stack_.pop_back();
        return root;
    }

private:
    // Needs an open file: back() on an empty stack is undefined, so warn() and error() may be
    // called only between the push and the pop in build_file().
    const std::string& path() const { return stack_.back(); }
    void warn(const std::string& text) const { log_warn("Layout " + path() + ": " + text); }
    void error(const std::string& text) const { log_error("Layout " + path() + ": " + text); }

    // Returns nullptr when no node can be made, and the caller then leaves that child out and goes
    // on with its siblings. An instance that fails to load takes the children and props written on
    // it along.
    std::unique_ptr<Node> build_node(const Json& obj, const std::string& default_name) {
        if (!obj.is_object()) {
            error("a child is not a node object");
            return nullptr;
        }
        const CompiledNode& c = compiled_node(obj);
        bool quiet_props = false;
        std::unique_ptr<Node> node;
        if (c.has_instance) {
            if (!c.instance_is_path) {
                error("\"instance\" is not a layout path");
                return nullptr;
            }
            // The instance comes back complete, with its own name, meta, children and props. What
            // follows is laid over it: matching meta keys and props are replaced, and children are
            // added after its own.
            node = build_file(c.instance_path);
            if (!node) return nullptr;
        } else {
            node = create_node(c, quiet_props);
        }
        for (const std::string& key : c.unknown_keys)
            warn("unknown key \"" + key + "\" on " + describe(*node));

        // An instance without a name here keeps the one its own file gave it. Other nodes take the
        // file's base name at the root and their type name below it, since children are passed an
        // empty default.
        if (c.has_name)
            node->set_name(c.name);
        else if (!c.has_instance)
            node->set_name(default_name.empty() ? node->type_name() : default_name);

        if (c.meta) apply_meta(*node, *c.meta);
        if (c.animations) apply_animations(*node, *c.animations);
        if (c.children) {
            if (!c.children->is_array()) {
                warn("\"children\" of " + describe(*node) + " is not a list");
            } else {
                for (const Json& child_obj : *c.children)
                    if (std::unique_ptr<Node> child = build_node(child_obj, {}))
                        node->add_child(std::move(child));
            }
        }
        // Applied last, so for an instance these values win over those its own file has set.
        if (c.props) apply_props(*node, *c.props, quiet_props);
        return node;
    }

    // Tries the class, then the type, then a plain Control, so it always returns a node.
    // build_node() relies on that and uses the result without a null check.
    std::unique_ptr<Node> create_node(const CompiledNode& c, bool& quiet_props) {
        if (c.type_not_a_name) error("\"type\" is not a name");
        std::unique_ptr<Node> node;
        if (c.has_class) {
            if (!c.cls.empty() && factory_.has_type(c.cls)) {
                node = factory_.create(c.cls);
                // The check needs a type written in the layout. Without type_given, a class that
                // is not a Control would be warned about just because "Control" is the default. A
                // mismatch only warns, and the class is still used.
                if (node && c.type_given && factory_.has_type(c.type) &&
                    !factory_.is_instance_of(*node, c.type))
                    warn("class " + c.cls + " does not derive from " + c.type);
            } else {
                error("unknown class \"" + c.cls + "\", built as " + c.type);
            }
        }
        // Also reached when the class is registered but its creator returned nothing.
        if (!node && factory_.has_type(c.type)) node = factory_.create(c.type);
        if (!node) {
            // Keep the element and its children, so lookups by name still find them.
            error("unknown type \"" + c.type + "\", built as Control");
            node = std::make_unique<Control>();
            // The props were written for another type and many may not exist on Control, so the
            // single error above stands for them. Values of no known kind are still reported.
            quiet_props = true;
        }
        return node;
    }

    void apply_props(Node& node, const Json& props, bool quiet) {
        if (!props.is_object()) {
            warn("\"props\" of " + describe(node) + " is not an object");
            return;
        }
        // Follows the order in the file, because ordered_json keeps it and compiled_props() stores
        // a list. Where one property affects another, the later one has the last word.
        for (const CompiledProp& p : compiled_props(props)) {
            if (!p.known) {
                warn("property \"" + p.key + "\" of " + describe(node) + " has a value of no known kind");
                continue;
            }
            if (!node.set_property(p.key, p.value) && !quiet)
                warn("unknown property \"" + p.key + "\" on " + describe(node));
        }
    }

    void apply_meta(Node& node, const Json& meta) {
        if (!meta.is_object()) {
            warn("\"meta\" of " + describe(node) + " is not an object");
            return;
        }
        for (const auto& [key, value] : meta.items()) {
            // nlohmann::json sorts object keys, but the text fallback dumps the original ordered
            // value, so the game class sees the keys as written.
            Variant v = variant_from_json(nlohmann::json(value));
            // Lists and objects stay readable: the game class parses the JSON text.
            if (is_nil(v) && !value.is_null()) v = value.dump();
            node.meta[key] = std::move(v);
        }
    }

    void apply_animations(Node& node, const Json& anims) {
        // Animations need a player to hold them; on any other node they are skipped with a warning
        // and the node is still built.
        auto* player = dynamic_cast<AnimationPlayer*>(&node);
        if (!player) {
            warn("\"animations\" on " + describe(node) + ", which is not an AnimationPlayer");
            return;
        }
        if (!anims.is_object()) {
            warn("\"animations\" of " + describe(node) + " is not an object");
            return;
        }
        for (const CompiledAnimation& a : compiled_animations(anims)) {
            if (!a.error.empty()) {
                warn("animation \"" + a.name + "\" of " + describe(node) + ": " + a.error);
                continue;
            }
            player->add_animation(a.name, a.animation);
        }
    }

    const LayoutFactory& factory_;
    std::vector<std::string> stack_;
};

}  // namespace

// --- factory ---

std::vector<std::string> LayoutFactory::type_names() const {
    std::vector<std::string> names;
    names.reserve(types_.size());
    for (const auto& [name, entry] : types_) names.push_back(name);
    return names;
}

// Registers no instance check, so is_instance_of() answers true for this name and create_node()
// cannot warn about a mismatch with it.
void LayoutFactory::register_type(std::string name, NodeCreator create) {
    register_entry(std::move(name), std::move(create), nullptr);
}

void LayoutFactory::register_entry(std::string name, NodeCreator create,
                                   std::function<bool(const Node&)> is_instance) {
    types_[std::move(name)] = {std::move(create), std::move(is_instance)};
}

bool LayoutFactory::has_type(std::string_view name) const {
    // The map's std::less<> lets find() compare a string_view directly, without building a
    // std::string.
    return types_.find(name) != types_.end();
}

// Returns nullptr both for an unregistered name and for an entry with an empty creator, so
// has_type() alone does not promise a node.
std::unique_ptr<Node> LayoutFactory::create(std::string_view name) const {
    auto it = types_.find(name);
    if (it == types_.end() || !it->second.create) return nullptr;
    return it->second.create();
}

// Doubt counts as yes: a type that is not registered, or has no check, gives true. Callers should
// read false as a definite mismatch and true as no objection.
bool LayoutFactory::is_instance_of(const Node& node, std::string_view type) const {
    auto it = types_.find(type);
    if (it == types_.end() || !it->second.is_instance) return true;
    return it->second.is_instance(node);
}

// Each call gets its own Builder, so a layout instantiated while another is being built starts
// with an empty path stack.
std::unique_ptr<Node> LayoutFactory::instantiate(std::string_view path) const {
    Builder builder(*this);
    return builder.build_file(path);
}

void register_engine_types(LayoutFactory& f) {
    f.register_type<Node>();
    f.register_type<Node2D>();
    f.register_type<CanvasLayer>();
    f.register_type<Control>();
    f.register_type<Button>();
    // A second name for the same class: a layout may ask for either, and both build a Button and
    // pass the same instance check.
    f.register_type<Button>("TextureButton");
    f.register_type<Label>();
    f.register_type<RichTextLabel>();
    f.register_type<TextureRect>();
    f.register_type<ColorRect>();
    f.register_type<NinePatchRect>();
    f.register_type<Sprite2D>();
    f.register_type<SkeletonFigure>();
    f.register_type<BoneFollower>();
    f.register_type<HBoxContainer>();
    f.register_type<VBoxContainer>();
    f.register_type<GridContainer>();
    f.register_type<MarginContainer>();
    f.register_type<CenterContainer>();
    f.register_type<ScrollContainer>();
    f.register_type<LineEdit>();
    f.register_type<AnimationPlayer>();
    f.register_type<SoundPlayer>();
    f.register_type<MusicPlayer>();
}

LayoutFactory& layout_factory() {
    // Filled by the initializer before the first caller receives it, so the engine types are there
    // from the start. Game classes must be added before a layout that names them is built.
    static LayoutFactory factory = [] {
        LayoutFactory f;
        register_engine_types(f);
        return f;
    }();
    return factory;
}

std::unique_ptr<Node> instantiate_layout(std::string_view path) {
    return layout_factory().instantiate(path);
}

std::vector<std::string> layout_picture_paths(std::string_view path) {
    PictureWalk walk;
    walk.file(path);
    // The move is needed because paths is a member; returning it plainly would copy the vector.
    return std::move(walk.paths);
}

// If the JSON alone were cleared, a file parsed later could land on an old address and pick up
// another object's compiled data. Don't call this during a build, because build_node() holds
// references into these maps.
void clear_layout_cache() {
    nodes_cache().clear();
    props_cache().clear();
    animations_cache().clear();
    json_cache().clear();
}

// --- lookups ---

Node* find_by_name(const Node& root, std::string_view name) {
    // The root is taken as const but the result can be changed, so the cast passes on write access
    // that the signature does not show.
    if (root.name() == name) return const_cast<Node*>(&root);
    return root.find_descendant(name);
}

// Only the first percent sign is looked at. If a number format ending in d does not follow it, the
// pattern is kept whole and the number appended: "A%s" with 3 gives "A%s3".
std::string numbered_name(std::string_view pattern, int number) {
    const size_t pct = pattern.find('%');
    if (pct != std::string_view::npos) {
        size_t i = pct + 1;
        const bool zero = i < pattern.size() && pattern[i] == '0';
        if (zero) ++i;
        // The width stops growing once it reaches 100, which keeps the sum far from overflow.
        // "%1000d" stops at 100 with a digit left over, so it does not count as a format.
        int width = 0;
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9' && width < 100)
            width = width * 10 + (pattern[i++] - '0');
        if (i < pattern.size() && pattern[i] == 'd') {
            // Widened before negating, because the smallest int has no positive counterpart.
            std::string digits = std::to_string(number < 0 ? -static_cast<long long>(number) : number);
            // The sign takes up one place of the width and goes before zeros but after spaces.
            // With -7, "%04d" gives "-007" and "%4d" gives "  -7".
            const size_t sign = number < 0 ? 1 : 0;
            if (static_cast<size_t>(width) > digits.size() + sign)
                digits.insert(0, static_cast<size_t>(width) - digits.size() - sign, zero ? '0' : ' ');
            if (number < 0) digits.insert(zero ? 0 : digits.find_first_not_of(' '), 1, '-');
            return std::string(pattern.substr(0, pct)) + digits + std::string(pattern.substr(i + 1));
        }
    }
    return std::string(pattern) + std::to_string(number);
}

// Runs one search from the root per number, and where several nodes share a name only the first
// match is returned. The result is empty when first is above last, and gaps mean an index in it
// need not match the node's number.
std::vector<Node*> find_numbered(const Node& root, std::string_view pattern, int first, int last) {
    std::vector<Node*> out;
    for (int i = first; i <= last; ++i)
        if (Node* n = find_by_name(root, numbered_name(pattern, i))) out.push_back(n);
    return out;
}

}  // namespace eng

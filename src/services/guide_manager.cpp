/*
 * Connects guide keys to live elements and to configured steps, and passes the result to whichever
 * nodes act as mask and pages. Showing a step looks up the mask, then the target, then the step,
 * and only the first two can stop it. Elements are held as a raw pointer with a weak lifetime
 * token, so a freed one reads back as null. Views that implement the guide interfaces are called
 * directly, others by method name. Closing the mask or the pages raises the same signal.
 */
#include "services/guide_manager.h"

#include "data/json_read.h"
#include "engine/canvas_item.h"
#include "engine/control.h"
#include "engine/files.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "services/guide_views.h"

GuideManager::GuideManager() : eng::Node("GuideManager") {}

GuideManager::~GuideManager() = default;

void GuideManager::start() {
    if (!layer_) {
        auto layer = std::make_unique<eng::CanvasLayer>("GuideLayer");
        layer->set_layer(GUIDE_LAYER);
        // The node tree owns the layer; layer_ only points at it. It must be set before
        // load_onto_layer, which adds its elements there.
        layer_ = static_cast<eng::CanvasLayer*>(add_child(std::move(layer)));
    }
    if (eng::Control* mask =
            load_onto_layer(GUIDE_MASK_PATH, "引导遮罩", "GuideManager: 无法加载引导遮罩 ")) {
        // The mask covers the whole layer, whatever the visible area.
        mask->set_full_rect();
        set_guide_layer(mask);
    }
    // Added after the mask, so the pages are drawn above it.
    if (eng::Control* pages = load_onto_layer(GUIDE_STEP_PATH, "引导步骤", "GuideManager: 无法加载引导步骤 "))
        set_guide_step(pages);
    load_guide_config();
}

// The callback runs when the layout's root is not a Control and has already warned, so
// `wrong_type` keeps the caller's "cannot load" warning from following it. The returned pointer is
// owned by layer_.
eng::Control* GuideManager::load_onto_layer(const char* path, const char* what, const char* missing_warning) {
    bool wrong_type = false;
    std::unique_ptr<eng::Control> made =
        eng::instantiate_layout_as<eng::Control>(path, [&](const eng::Node& root) {
            wrong_type = true;
            eng::log_warn(std::string("GuideManager: ") + what + " " + path + " 不是 Control 元素（" +
                          root.type_name() + "），无法使用");
        });
    if (!made) {
        if (!wrong_type) eng::log_warn(std::string(missing_warning) + path);
        return nullptr;
    }
    return static_cast<eng::Control*>(layer_->add_child(std::move(made)));
}

void GuideManager::handle_save_data(const nlohmann::json& save_data) {
    static const nlohmann::json EMPTY = nlohmann::json::object();
    const nlohmann::json* other = json_read::find_object(save_data, "other");
    set_is_new_user_tutorial(
        json_read::read_bool(other ? *other : EMPTY, "new_user_tutorial", false, "GuideManager"));
}

// --- target registry ---

void GuideManager::register_target(const std::string& key, eng::Control* control) {
    // A null control gets an empty weak_ptr, which counts as expired, so lookups treat it like a
    // freed element. has_registered_key still answers true for both, until the key is
    // unregistered.
    targets_[key] = Target{control, control ? control->lifetime().weak() : std::weak_ptr<void>()};
}

void GuideManager::unregister_target(const std::string& key) {
    targets_.erase(key);
}

eng::Control* GuideManager::get_registered_target(const std::string& key) const {
    auto it = targets_.find(key);
    // The token is checked before the pointer is handed out, because the pointer itself does not
    // change when its element is freed.
    if (it == targets_.end() || !it->second.control || it->second.life.expired()) return nullptr;
    return it->second.control;
}

// --- steps ---

const GuideStepConfig* GuideManager::find_guide_step(std::string_view key) const {
    // The result points into guide_steps_, so it must not be kept across a reload of the
    // configuration.
    for (const GuideStepConfig& step : guide_steps_)
        if (step.key == key) return &step;
    return nullptr;
}

bool GuideManager::show_guide(const std::string& key) {
    eng::Node* layer = get_guide_layer();
    if (!layer) {
        eng::log_warn("GuideManager: guide_layer 未设置");
        return false;
    }
    eng::Control* target = get_registered_target(key);
    if (!target) {
        eng::log_warn("GuideManager: key \"" + key + "\" 未注册，无法显示引导");
        return false;
    }
    const GuideStepConfig* step = find_guide_step(key);
    const std::string text = step ? step->text : std::string();
    // A missing text is no reason to stop: the mask still appears around the target, and the
    // function returns true. Without a step, the finger value and the mode are both 0.
    if (text.empty()) eng::log_warn("GuideManager: key \"" + key + "\" 在引导配置中无对应 text");
    const int jiantou = step ? step->jiantou : 0;
    if (auto* view = dynamic_cast<GuideMaskView*>(layer)) {
        // The mode is set before showing, so the view already has it when the step appears. It is
        // set even without a step, so the mode of the previous one does not carry over.
        view->set_step_mode(step ? step->mode : 0);
        view->show_guide(target, text, jiantou);
        return true;
    }
    // Another element offering show_guide by name gets the target by its path.
    layer->call_method("show_guide",
                       {eng::Variant(target->path_string()), eng::Variant(text), eng::Variant(jiantou)});
    return true;
}

void GuideManager::hide_guide() {
    eng::Node* layer = get_guide_layer();
    if (!layer) return;
    if (auto* view = dynamic_cast<GuideMaskView*>(layer))
        view->hide_guide();
    else
        layer->call_method("hide_guide", {});
    // Raised after the view has hidden. A listener may show the next step at once, and hiding
    // afterwards would close that one again.
    guide_hidden.emit();
}

bool GuideManager::show_guide_step() {
    eng::Node* pages = get_guide_step();
    if (!pages) {
        eng::log_warn("GuideManager: guide_step 未设置");
        return false;
    }
    if (auto* view = dynamic_cast<GuideStepView*>(pages))
        view->show_guide_step();
    else
        pages->call_method("show_guide_step", {});
    return true;
}

void GuideManager::hide_guide_step() {
    eng::Node* pages = get_guide_step();
    if (!pages) return;
    if (auto* view = dynamic_cast<GuideStepView*>(pages))
        view->hide_guide_step();
    else
        pages->call_method("hide_guide_step", {});
    // The signal carries no argument, so a listener cannot tell from it whether the mask or the
    // pages closed.
    guide_hidden.emit();
}

void GuideManager::set_guide_layer(eng::Node* layer) {
    guide_layer_ = Held{layer, layer ? layer->lifetime().weak() : std::weak_ptr<void>()};
}

eng::Node* GuideManager::get_guide_layer() const {
    return guide_layer_.get();
}

void GuideManager::set_guide_step(eng::Node* pages) {
    guide_step_ = Held{pages, pages ? pages->lifetime().weak() : std::weak_ptr<void>()};
}

eng::Node* GuideManager::get_guide_step() const {
    return guide_step_.get();
}

// --- configuration ---

void GuideManager::load_guide_config() {
    // Cleared before reading, so a file that cannot be opened leaves no steps rather than those of
    // an earlier load.
    guide_steps_.clear();
    const eng::FileData file = eng::read_data_file(GUIDE_CONFIG_PATH, eng::FileKind::CONFIG);
    if (!file.ok) {
        eng::log_warn(std::string("GuideManager: 无法打开引导配置 ") + GUIDE_CONFIG_PATH);
        if (file.refused()) eng::log_warn("GuideManager: " + file.reason);
        return;
    }
    load_guide_config_text(file.bytes);
}

void GuideManager::load_guide_config_text(std::string_view text) {
    // Cleared here as well, because this function can be called directly; text that does not parse
    // or is not an array leaves the list empty.
    guide_steps_.clear();
    std::optional<nlohmann::json> parsed = json_read::parse(text);
    if (!parsed) {
        // The bounded reader says only "no"; the parser's own message names the fault.
        eng::log_warn("GuideManager: 引导配置 JSON 解析失败: " + json_read::parse_failure(text));
        return;
    }
    if (!parsed->is_array()) {
        eng::log_warn("GuideManager: 引导配置应为数组");
        return;
    }
    guide_steps_ = GuideStepConfig::list_from_array(*parsed);
}

const eng::ClassInfo& GuideManager::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<GuideManager>("GuideManager", &eng::Node::static_class_info()).build();
    return info;
}

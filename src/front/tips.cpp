#include "front/tips.h"

#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"

eng::Label* Tips::label() const {
    if (auto* l = find_as<eng::Label>(tips_label_)) return l;
    return eng::find_by_name_as<eng::Label>(*this, "TipsLabel");
}

void Tips::set_tips_text(const std::string& text) {
    if (eng::Label* l = label())
        l->set_text(text);
    else
        eng::log_warn("Tips: 找不到提示文本 " + tips_label_);
}

std::string Tips::tips_text() const {
    eng::Label* l = label();
    return l ? l->text() : std::string();
}

eng::Vec2 Tips::content_minimum_size() const {
    eng::Label* l = label();
    if (!l) return {};
    const eng::Vec2 padding = eng::to_vec2(get_meta("padding"), {60.0f, 28.0f});
    return l->minimum_size() + padding * 2.0f;
}

bool Tips::call_method(std::string_view method, const std::vector<eng::Variant>& args) {
    if (method == "set_tips_text") {
        set_tips_text(args.empty() ? std::string() : eng::to_string(args[0]));
        return true;
    }
    return eng::Control::call_method(method, args);
}

bool Tips::has_method(std::string_view method) const {
    return method == "set_tips_text" || eng::Control::has_method(method);
}

bool Tips::set_property(std::string_view name, const eng::Variant& value) {
    if (name == "tips_label") {
        tips_label_ = eng::to_string(value);
        return true;
    }
    return eng::Control::set_property(name, value);
}

eng::Variant Tips::get_property(std::string_view name) const {
    if (name == "tips_label") return tips_label_;
    return eng::Control::get_property(name);
}

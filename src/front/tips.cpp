/*
 * Keeps one text label up to date and derives the panel's smallest size from it; nothing is
 * cached, so each call looks the label up again.
 */
#include "front/tips.h"

#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"

// The configured path is tried first. If it leads to no label, a search by the fixed name
// "TipsLabel" follows, so the result is null only when both fail.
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

// The padding counts on both sides of each axis: with the fallback padding of 60 by 28, a 200 by
// 40 label gives 320 by 96. Without a label the result is zero, with no padding added.
eng::Vec2 Tips::content_minimum_size() const {
    eng::Label* l = label();
    if (!l) return {};
    const eng::Vec2 padding = eng::to_vec2(get_meta("padding"), {60.0f, 28.0f});
    return l->minimum_size() + padding * 2.0f;
}

const eng::ClassInfo& Tips::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<Tips>("Tips", &eng::Control::static_class_info())
            .property(
                "tips_label", [](const Tips& self) { return self.tips_label_; },
                [](Tips& self, const eng::Variant& value) { self.tips_label_ = eng::to_string(value); })
            .method("set_tips_text",
                    [](Tips& self, const eng::MethodArgs& args) {
                        // A call without arguments clears the text.
                        self.set_tips_text(args.empty() ? std::string() : eng::to_string(args[0]));
                    })
            .build();
    return info;
}

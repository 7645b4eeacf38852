/*
 * Looks a difficulty level up in the table and writes its text and colour to the badge's label.
 */
#include "widgets/nandu.h"

#include "engine/label.h"
#include "engine/log.h"

eng::Label* Nandu::label() const {
    // Takes the first label among the direct children; deeper ones are not searched.
    for (const auto& c : children())
        if (auto* l = dynamic_cast<eng::Label*>(c.get())) return l;
    return nullptr;
}

void Nandu::ready() {
    // Overwrites whatever text the layout gave the label.
    set_nandu(0);
}

void Nandu::set_nandu(int level) {
    const auto& data = DIFFICULTY_DATA;
    auto it = data.find(level);
    if (it == data.end()) {
        eng::log_warn("无效难度等级: " + std::to_string(level));
        return;
    }
    eng::Label* l = label();
    // Without a label the level is dropped, not kept for a later one.
    if (!l) {
        eng::log_warn("Nandu: 难度标志没有文本");
        return;
    }
    l->set_text(it->second.text);
    l->set_font_color(it->second.font_color);
}

const eng::ClassInfo& Nandu::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<Nandu>("Nandu", &eng::TextureRect::static_class_info())
            .method("set_nandu",
                    [](Nandu& self, const eng::MethodArgs& args) {
                        // A missing argument means level 0.
                        self.set_nandu(args.empty() ? 0 : eng::to_int(args[0]));
                    })
            .build();
    return info;
}

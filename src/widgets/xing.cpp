/*
 * Rebuilds a row of stars by copying template children, one group per kind. The templates stay in
 * the row as hidden children, told from the copies by their exact names. Each copy carries its
 * kind as metadata, from which star_kinds() reads the row back.
 */
#include "widgets/xing.h"

#include <algorithm>

#include "engine/layout.h"
#include "engine/log.h"
#include "engine/texture_rect.h"

namespace {

constexpr const char* COPY_KIND_META = "xing_kind";
// A row never holds more than this many stars of one kind (a developer star level is unbounded).
constexpr int MAX_STARS_PER_KIND = 100;

// These names must agree with TEMPLATE_PATTERN. The match is exact, so a copy named "Xing_1_1" is
// not taken for a template.
bool is_template_name(const std::string& name) {
    return name == "Xing_1" || name == "Xing_2" || name == "Xing_3";
}

}  // namespace

void Xing::ready() {
    for (int kind = 1; kind <= 3; ++kind)
        if (eng::Node* t = template_for(kind)) t->hide();
}

eng::Node* Xing::template_for(int kind) const {
    for (const auto& c : children())
        if (c->name() == eng::numbered_name(TEMPLATE_PATTERN, kind)) return c.get();
    return nullptr;
}

void Xing::create_xing(int normal_count, int deduct_count, int reward_count) {
    // Goes from the last child to the first, so a removal does not shift the indices still to be
    // visited. Children that are not templates all go, whoever added them.
    for (int i = child_count(); i-- > 0;) {
        eng::Node* c = child(i);
        if (!is_template_name(c->name())) remove_child(c);
    }
    append_copies(1, normal_count);
    append_copies(2, deduct_count);
    append_copies(3, reward_count);
}

void Xing::append_copies(int kind, int count) {
    // Tested before the template lookup, so a kind with no stars needs no template and logs no
    // warning.
    if (count <= 0) return;
    auto* tmpl = dynamic_cast<eng::TextureRect*>(template_for(kind));
    if (!tmpl) {
        eng::log_warn("Xing: 缺少星星模板 " + eng::numbered_name(TEMPLATE_PATTERN, kind));
        return;
    }
    if (count > MAX_STARS_PER_KIND) {
        eng::log_warn("Xing: 星星数量 " + std::to_string(count) + " 过多，只显示 " +
                      std::to_string(MAX_STARS_PER_KIND));
        count = MAX_STARS_PER_KIND;
    }
    for (int n = 0; n < count; ++n) {
        // The suffix counts from 1: the second star of kind 3 is "Xing_3_2". It also marks the
        // star for removal at the next rebuild.
        auto star = std::make_unique<eng::TextureRect>(eng::numbered_name(TEMPLATE_PATTERN, kind) + "_" +
                                                       std::to_string(n + 1));
        star->set_texture(tmpl->texture(), tmpl->texture_path());
        star->set_stretch_mode(tmpl->stretch_mode());
        star->set_expand(true);
        star->set_custom_minimum_size(tmpl->minimum_size());
        star->set_size(tmpl->size());
        star->set_mouse_filter(tmpl->mouse_filter());
        star->set_modulate(tmpl->modulate());
        // Must be set on every copy, since star_kinds() reads it from each child that is not a
        // template.
        star->meta[COPY_KIND_META] = kind;
        star->show();
        add_child(std::move(star));
    }
}

std::vector<int> Xing::star_kinds() const {
    std::vector<int> kinds;
    for (const auto& c : children())
        if (!is_template_name(c->name())) kinds.push_back(eng::to_int(c->get_meta(COPY_KIND_META)));
    return kinds;
}

const eng::ClassInfo& Xing::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<Xing>("Xing", &eng::HBoxContainer::static_class_info())
            .method("create_xing",
                    [](Xing& self, const eng::MethodArgs& args) {
                        // Arguments left out count as 0 stars.
                        auto arg = [&](size_t i) { return i < args.size() ? eng::to_int(args[i]) : 0; };
                        self.create_xing(arg(0), arg(1), arg(2));
                    })
            .build();
    return info;
}

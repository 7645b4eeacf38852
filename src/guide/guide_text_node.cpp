#include "guide/guide_text_node.h"

#include <algorithm>

#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"

void GuideTextNode::ready() {
    set_mouse_filter(eng::MouseFilter::IGNORE);
    padding = eng::to_vec2(get_meta("padding"), padding);
    min_height_ = std::max(minimum_size().y, 0.0f);
    label_ = eng::find_by_name_as<eng::Label>(*this, "GuideText");
    if (!label_) label_ = eng::find_by_name_as<eng::Label>(*this, "Label");
    if (!label_) eng::log_warn("GuideTextNode: 缺少文本标签 GuideText");
    hide_guide_text();
}

void GuideTextNode::set_guide_text(const std::string& text) {
    if (label_) label_->set_text(text);
    fit_to_text();
    show_guide_text();
}

void GuideTextNode::fit_to_text() {
    if (!label_) return;
    // The label wraps at the box's inner width; the box grows to the wrapped text.
    const float inner_width = std::max(1.0f, size().x - 2.0f * padding.x);
    label_->set_position(padding);
    label_->set_size({inner_width, 0.0f});
    const float text_height = label_->text().empty() ? 0.0f : label_->minimum_size().y;
    label_->set_size({inner_width, text_height});
    set_size({size().x, std::max(min_height_, text_height + 2.0f * padding.y)});
}

const eng::ClassInfo& GuideTextNode::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<GuideTextNode>("GuideTextNode", &eng::Control::static_class_info()).build();
    return info;
}

/*
 * Fills and shows a summary panel and turns its button press into confirm_button_clicked. ready()
 * must have found the text field before a summary is set, since set_previously_on_text() drops the
 * text when there is no field.
 */
#include "briefing/previously_on_node.h"

#include "engine/button.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/rich_text_label.h"
#include "widgets/ui_animation_components.h"

void PreviouslyOnNode::ready() {
    AnimatedPanel::ready();
    yes_btn = eng::find_by_name_as<eng::Button>(*this, "YesBtn");
    previously_on_text = eng::find_by_name_as<eng::RichTextLabel>(*this, "PreviouslyOnTxt");
    if (!previously_on_text) {
        // The layout's one rich-text field, whatever its name.
        std::vector<eng::Node*> stack{this};
        // A depth-first search that starts at the panel itself and stops at the first rich-text
        // field. Children are pushed in order and popped from the back, so the last child's branch
        // is searched first, which decides the result if a layout has several such fields.
        while (!stack.empty() && !previously_on_text) {
            eng::Node* n = stack.back();
            stack.pop_back();
            previously_on_text = dynamic_cast<eng::RichTextLabel*>(n);
            for (const auto& c : n->children()) stack.push_back(c.get());
        }
    }
    if (!previously_on_text) eng::log_warn("PreviouslyOnNode: 缺少前情提要文本");
    if (yes_btn)
        yes_btn->pressed.connect_unique(
            lifetime(), [this] { confirm_button_clicked.emit(); }, "previously_on_yes");
}

void PreviouslyOnNode::set_previously_on_text(const std::string& text) {
    if (previously_on_text) previously_on_text->set_text("[wave]" + text);
}

void PreviouslyOnNode::show_node() {
    play_show();
    show();
}

const eng::ClassInfo& PreviouslyOnNode::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<PreviouslyOnNode>("PreviouslyOnNode", &AnimatedPanel::static_class_info())
            .method("set_previously_on_text",
                    [](PreviouslyOnNode& self, const eng::MethodArgs& args) {
                        // A call without arguments leaves just the wave tag, with no summary.
                        self.set_previously_on_text(args.empty() ? std::string() : eng::to_string(args[0]));
                    })
            .build();
    return info;
}

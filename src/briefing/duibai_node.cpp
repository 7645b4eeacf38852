#include "briefing/duibai_node.h"

#include "engine/button.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "services/level_manager.h"
#include "services/services.h"

void DuibaiNode::ready() {
    eng::Node* frame = eng::find_by_name(*this, "DuibaiKuang");
    if (!frame) eng::log_warn("DuibaiNode: 缺少对白框 DuibaiKuang");
    const eng::Node& holder = frame ? *frame : static_cast<const eng::Node&>(*this);
    // Widget names count from 1 and the array from 0, so Lihui_1 lands in slots_[0]. A widget
    // missing from the layout stays null, and the later code skips it.
    for (int k = 1; k <= SLOT_COUNT; ++k) {
        Slot& slot = slots_[k - 1];
        // Portraits may stand outside the frame; look in the whole panel when not inside it.
        slot.lihui = eng::find_by_name_as<eng::Control>(holder, eng::numbered_name("Lihui_%d", k));
        if (!slot.lihui)
            slot.lihui = eng::find_by_name_as<eng::Control>(*this, eng::numbered_name("Lihui_%d", k));
        slot.duihuabg = eng::find_by_name_as<eng::Control>(*this, eng::numbered_name("Duihuabg_%d", k));
        slot.juesemingzi = eng::find_by_name_as<eng::Control>(*this, eng::numbered_name("Juesemingzi_%d", k));
        // Taken before any nod has moved the portrait, because stop_nod() puts portraits back to
        // exactly this height.
        if (slot.lihui) slot.rest_y = slot.lihui->position().y;
    }
    duibai_ = eng::find_by_name_as<eng::Label>(*this, "Duibai");
    button_ = eng::find_by_name_as<eng::Button>(*this, "Button");
    for (int k = 1; k <= SLOT_COUNT; ++k)
        for (eng::Control* c : {lihui(k), duihuabg(k), juesemingzi(k)})
            if (c) c->hide();
    if (button_)
        button_->pressed.connect_unique(
            lifetime(), [this] { _on_button_pressed(); }, "duibai_button");
}

void DuibaiNode::show_node() {
    show();
    Services* s = services_of(*this);
    // A missing service counts as zero lines and so takes the empty-box path below.
    duibai_max = s && s->level ? s->level->get_current_level_duihua_max() : 0;
    duibai_id = 0;
    if (duibai_max <= 0) {
        // A case without lines: an empty box that the first press finishes.
        set_text("");
        set_juese(0);
        return;
    }
    update_next_duihua();
}

void DuibaiNode::hide_node() {
    stop_nod();
    hide();
}

void DuibaiNode::update_next_duihua() {
    Services* s = services_of(*this);
    if (!s || !s->level) return;
    set_text(s->level->get_current_level_duihua_text_by_id(duibai_id));
    set_juese(s->level->get_current_level_duihua_id_value_by_id(duibai_id));
}

void DuibaiNode::set_text(const std::string& text) {
    eng::log_info("设置对白文本：" + text);
    if (duibai_) duibai_->set_text(text);
}

// Ends the old nod before switching slots, so the previous portrait is hidden at its resting
// height. The loop then hides every slot but the chosen one; with 0 or an out-of-range code no
// slot matches and no nod starts.
void DuibaiNode::set_juese(int juese) {
    current_juese = juese;
    stop_nod();
    if (juese < 0 || juese > SLOT_COUNT)
        eng::log_warn("对白角色代码超出范围 0 到 7：" + std::to_string(juese) + "，不显示角色");
    for (int k = 1; k <= SLOT_COUNT; ++k)
        for (eng::Control* c : {lihui(k), duihuabg(k), juesemingzi(k)})
            if (c) c->set_visible(k == juese);
    if (valid_slot(juese)) start_nod(juese);
}

void DuibaiNode::_on_button_pressed() {
    ++duibai_id;
    if (duibai_id >= duibai_max) {
        duibai_finished.emit();
        return;
    }
    update_next_duihua();
}

// A killed tween may leave its portrait partway through the movement, so every y is restored while
// x is kept.
void DuibaiNode::stop_nod() {
    if (nod_) nod_->kill();
    nod_.reset();
    for (int k = 1; k <= SLOT_COUNT; ++k)
        if (eng::Control* p = lihui(k)) p->set_position({p->position().x, rest_height(k)});
}

void DuibaiNode::start_nod(int slot) {
    eng::Control* portrait = lihui(slot);
    if (!portrait) return;
    const float rest = rest_height(slot);
    nod_ = create_tween();
    // With a resting height of 200 the portrait goes to 210 and back to 200. Both steps use the
    // recorded height, not the current position, so repeated nods cannot drift.
    nod_->tween_property(portrait, "position:y", rest + SHAKE_OFFSET, SHAKE_DURATION)
        .from(rest)
        .set_trans(eng::Trans::SINE)
        .set_ease(eng::Ease::IN_OUT);
    nod_->tween_property(portrait, "position:y", rest, SHAKE_DURATION)
        .set_trans(eng::Trans::SINE)
        .set_ease(eng::Ease::IN_OUT);
}

bool DuibaiNode::is_nodding() const {
    return nod_ && nod_->is_valid();
}

const eng::ClassInfo& DuibaiNode::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<DuibaiNode>("DuibaiNode", &eng::Control::static_class_info())
            .method("show_node", [](DuibaiNode& self) { self.show_node(); })
            .method("hide_node", [](DuibaiNode& self) { self.hide_node(); })
            .method("update_next_duihua", [](DuibaiNode& self) { self.update_next_duihua(); })
            .method("set_text",
                    [](DuibaiNode& self, const eng::MethodArgs& args) {
                        self.set_text(args.empty() ? std::string() : eng::to_string(args[0]));
                    })
            .method("set_juese",
                    [](DuibaiNode& self, const eng::MethodArgs& args) {
                        self.set_juese(args.empty() ? 0 : eng::to_int(args[0]));
                    })
            .build();
    return info;
}

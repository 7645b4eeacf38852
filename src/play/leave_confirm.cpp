/*
 * Asks whether to leave the case and emits confirmed or cancelled, at most one per showing. Both
 * buttons lead to choose, which ignores presses until show_node rearms it.
 */
#include "play/leave_confirm.h"

#include "engine/button.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"

void LeaveConfirm::ready() {
    AnimatedPanel::ready();
    confirm_button = eng::find_by_name_as<eng::Button>(*this, "ConfirmButton");
    cancel_button = eng::find_by_name_as<eng::Button>(*this, "CancelButton");
    if (auto* message = eng::find_by_name_as<eng::Label>(*this, "Message")) message->set_text(MESSAGE);
    if (confirm_button)
        confirm_button->pressed.connect_unique(
            lifetime(), [this] { choose(true); }, "leave_confirm");
    if (cancel_button)
        cancel_button->pressed.connect_unique(
            lifetime(), [this] { choose(false); }, "leave_cancel");
}

void LeaveConfirm::show_node() {
    // Without this reset a second showing would ignore both buttons.
    choice_made_ = false;
    AnimatedPanel::show_node();
}

void LeaveConfirm::choose(bool leave) {
    if (choice_made_) return;
    // Set before emitting, so a press arriving while listeners run is dropped too.
    choice_made_ = true;
    eng::log_info(leave ? "确认离开本案" : "取消离开本案");
    if (leave)
        confirmed.emit();
    else
        cancelled.emit();
}

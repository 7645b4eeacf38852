/*
 * Shows a case's index and state on a button and reports presses with that index. init_guanqia()
 * sets both values and update_guanqia_state() only the state; each stores its value first, then
 * writes the labels that can be found. The same two operations can be called by name, in which
 * case state_from() checks the state number before it becomes an enumerator.
 */
#include "front/guanqia.h"

#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"

const char* Guanqia::state_text(GuanqiaState state) {
    switch (state) {
        case GuanqiaState::UNLOCKED:
            return "未解锁";
        case GuanqiaState::LOCKED:
            return "已解锁";
        case GuanqiaState::COMPLETED:
            return "已通关";
    }
    // Reached only by a value outside the three enumerators, which a cast could produce.
    return "";
}

// Pads to at least three digits; from 1000 on the text simply grows longer.
std::string Guanqia::index_text(int index) {
    if (index < 10) return "00" + std::to_string(index);
    if (index < 100) return "0" + std::to_string(index);
    return std::to_string(index);
}

// Looked up on each use instead of being stored, so there is no pointer to go stale and
// init_guanqia() does not depend on ready() having run.
eng::Label* Guanqia::id_label() const {
    return eng::find_by_name_as<eng::Label>(*this, "IDLabel");
}

eng::Label* Guanqia::state_label() const {
    return eng::find_by_name_as<eng::Label>(*this, "StateLabel");
}

// Warns without stopping: the later calls skip a missing label, and the button still stores its
// values and emits clicks.
void Guanqia::ready() {
    if (!id_label()) eng::log_warn("Guanqia: 缺少 IDLabel");
    if (!state_label()) eng::log_warn("Guanqia: 缺少 StateLabel");
}

void Guanqia::init_guanqia(int index, GuanqiaState state) {
    guanqia_index = index;
    guanqia_state = state;
    if (eng::Label* l = id_label()) l->set_text(index_text(index));
    if (eng::Label* l = state_label()) l->set_text(state_text(state));
}

void Guanqia::update_guanqia_state(GuanqiaState state) {
    guanqia_state = state;
    if (eng::Label* l = state_label()) l->set_text(state_text(state));
}

void Guanqia::on_pressed() {
    guanqia_clicked.emit(guanqia_index);
}

GuanqiaState Guanqia::state_from(const eng::Variant& value) {
    // A value that is not a number reads as 0 and so becomes UNLOCKED without a warning. A number
    // outside 0 to 2, such as 5, is logged and also becomes UNLOCKED.
    const int v = eng::to_int(value, 0);
    if (v < 0 || v > 2) {
        eng::log_warn("Guanqia: 无效的关卡状态 " + std::to_string(v) + "，按未解锁显示");
        return GuanqiaState::UNLOCKED;
    }
    return static_cast<GuanqiaState>(v);
}

// Built once, on the first call, and shared afterwards. Calls by name may leave out arguments: the
// index then defaults to 0 and the state to UNLOCKED.
const eng::ClassInfo& Guanqia::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<Guanqia>("Guanqia", &eng::Button::static_class_info())
            .method("init_guanqia",
                    [](Guanqia& self, const eng::MethodArgs& args) {
                        self.init_guanqia(
                            args.empty() ? 0 : eng::to_int(args[0]),
                            args.size() < 2 ? GuanqiaState::UNLOCKED : self.state_from(args[1]));
                    })
            .method("update_guanqia_state",
                    [](Guanqia& self, const eng::MethodArgs& args) {
                        self.update_guanqia_state(args.empty() ? GuanqiaState::UNLOCKED
                                                               : self.state_from(args[0]));
                    })
            .build();
    return info;
}

#pragma once
// A push button standing for one case in a list: its index as three digits (IDLabel), a state
// text (StateLabel), and guanqia_clicked(index) on every press, whatever the state.
// The main screen browses one case at a time and does not use it; it is kept for case lists.

#include <string>

#include "engine/button.h"
#include "engine/signal.h"

namespace eng {
class Label;
}

// The texts pair with the enumerators exactly as listed, UNLOCKED with "未解锁".
enum class GuanqiaState { UNLOCKED = 0, LOCKED = 1, COMPLETED = 2 };

class Guanqia : public eng::Button {
public:
    Guanqia() : eng::Button("Guanqia") {}
    ENG_CLASS_INFO()

    static const char* state_text(GuanqiaState state);
    // "007", "042", "123"; a negative index falls into the first row ("00" + index).
    static std::string index_text(int index);

    void init_guanqia(int index, GuanqiaState state);
    void update_guanqia_state(GuanqiaState state);

    int guanqia_index = 0;
    GuanqiaState guanqia_state = GuanqiaState::UNLOCKED;

    eng::Signal<int> guanqia_clicked;

    void ready() override;

protected:
    void on_pressed() override;

private:
    eng::Label* id_label() const;
    eng::Label* state_label() const;
    static GuanqiaState state_from(const eng::Variant& value);
};

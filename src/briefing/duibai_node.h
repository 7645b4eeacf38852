#pragma once
// The dialogue box: plays the current case's dialogue lines one after another, each with its
// speaker's portrait, speech background and name plate; the portrait nods when its line shows.
// The game screen shows it through the popup queue in the dialogue phase (show_duibai_node) and,
// on duibai_finished, logs "对白完成", hides the current popup and starts free play.

#include <string>

#include "engine/control.h"
#include "engine/signal.h"

namespace eng {
class Button;
class Control;
class Label;
}  // namespace eng

// The speaker of a line; 1 to 7 name the slot shown, NONE shows none.
enum class JUESE {
    NONE = 0,
    WOFEI = 1,
    HAPAI = 2,
    JINGHU = 3,
    XIHENG = 4,
    HEIJINGHU = 5,
    SHOUSHANGHAPAI = 6,
    BINGRENHAPAI = 7
};

class DuibaiNode : public eng::Control {
public:
    static constexpr int SLOT_COUNT = 7;
    static constexpr float SHAKE_OFFSET = 10.0f;
    static constexpr double SHAKE_DURATION = 0.1;

    DuibaiNode() : eng::Control("DuibaiNode") {}
    ENG_CLASS_INFO()

    void show_node();
    void hide_node();
    void update_next_duihua();
    void set_text(const std::string& text);
    // Only slot v shows; 0 and codes outside 1..7 show none.
    void set_juese(int juese);
    void _on_button_pressed();

    int duibai_max = 0;
    int duibai_id = 0;
    int current_juese = 0;

    eng::Signal<> duibai_finished;

    eng::Control* lihui(int slot) const { return valid_slot(slot) ? slots_[slot - 1].lihui : nullptr; }
    eng::Control* duihuabg(int slot) const { return valid_slot(slot) ? slots_[slot - 1].duihuabg : nullptr; }
    eng::Control* juesemingzi(int slot) const {
        return valid_slot(slot) ? slots_[slot - 1].juesemingzi : nullptr;
    }
    float rest_height(int slot) const { return valid_slot(slot) ? slots_[slot - 1].rest_y : 0.0f; }
    eng::Label* duibai_label() const { return duibai_; }
    eng::Button* button() const { return button_; }
    bool is_nodding() const;

    void ready() override;

private:
    struct Slot {
        eng::Control* lihui = nullptr;
        eng::Control* duihuabg = nullptr;
        eng::Control* juesemingzi = nullptr;
        float rest_y = 0.0f;
    };
    static bool valid_slot(int slot) { return slot >= 1 && slot <= SLOT_COUNT; }
    void stop_nod();
    void start_nod(int slot);

    Slot slots_[SLOT_COUNT];
    eng::Label* duibai_ = nullptr;
    eng::Button* button_ = nullptr;
    eng::TweenRef nod_;
};

#pragma once
// Keys on the panel over the board (the summary, the dialogue, a puzzle, the result screens, the
// leave question). A panel with one button takes Space or Enter as a press of it, so the dialogue
// reads on from the keyboard. On a panel with several, the first arrow, Tab, Space or Enter only
// shows the focus, on the button the layout marks with the meta "key_default" (else the first);
// then the arrows and Tab move it and Space or Enter presses it. A tap or a click hides it.

#include <string>
#include <vector>

namespace eng {
class Button;
class Node;
}  // namespace eng
class FocusFrame;

class PanelKeys {
public:
    // The frame is drawn above every panel; not owned, may be null (then nothing is drawn).
    explicit PanelKeys(FocusFrame* frame) : frame_(frame) {}

    // True when the key was one of the panel's.
    bool handle_key(eng::Node& panel, const std::string& key, bool shift);
    void hide_focus() { shown_ = false; }
    // Each frame: the frame follows the focused button (a panel animates in), or hides when
    // there is no panel (null) or no focus.
    void place(eng::Node* panel);

    // The button the focus is on, or nullptr (tests).
    eng::Button* focused(eng::Node& panel) const;

private:
    // The buttons that can take a press now, in the panel's tree order.
    static std::vector<eng::Button*> live_buttons(eng::Node& panel);

    FocusFrame* frame_ = nullptr;
    bool shown_ = false;
    // Only compared against the current panel and its live buttons, never followed on its own.
    const eng::Node* panel_ = nullptr;
    eng::Button* focused_ = nullptr;
};

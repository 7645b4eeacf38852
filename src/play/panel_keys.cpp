/*
 * Gives a panel keyboard focus without keeping a button list. Each key press or frame collects the
 * pressable buttons again and matches the remembered button against them, so buttons may appear,
 * vanish or be disabled at any time. handle_key changes the focus or presses, then place moves the
 * frame to match.
 */
#include "play/panel_keys.h"

#include <algorithm>
#include <optional>

#include "engine/button.h"
#include "engine/variant.h"
#include "play/core/key_focus.h"
#include "widgets/focus_frame.h"

namespace {

// Depth first, a node before its children, which gives the tree order that Tab follows.
void collect_buttons(eng::Node& node, std::vector<eng::Button*>& out) {
    if (auto* b = dynamic_cast<eng::Button*>(&node); b && b->is_visible_in_tree() && !b->is_disabled())
        out.push_back(b);
    for (const auto& child : node.children()) collect_buttons(*child, out);
}

}  // namespace

std::vector<eng::Button*> PanelKeys::live_buttons(eng::Node& panel) {
    std::vector<eng::Button*> buttons;
    if (panel.is_visible_in_tree()) collect_buttons(panel, buttons);
    return buttons;
}

// Returns a button from the live list or null, so a stale focused_ is compared but never
// dereferenced.
eng::Button* PanelKeys::focused(eng::Node& panel) const {
    const std::vector<eng::Button*> buttons = live_buttons(panel);
    if (buttons.empty()) return nullptr;
    if (&panel == panel_)
        for (eng::Button* b : buttons)
            if (b == focused_) return b;
    // A new panel, or the button it was on went away: the marked one, else the first.
    for (eng::Button* b : buttons)
        if (eng::to_bool(b->get_meta("key_default"))) return b;
    return buttons.front();
}

bool PanelKeys::handle_key(eng::Node& panel, const std::string& key, bool shift) {
    const play_core::FocusKey focus_key = play_core::read_focus_key(key);
    // False leaves the key to the caller; past this point each path returns true, even when
    // nothing moves.
    if (!focus_key.any()) return false;
    const bool tab = focus_key.tab;
    const std::optional<play_core::FocusMove> move = focus_key.move;

    const std::vector<eng::Button*> buttons = live_buttons(panel);
    if (buttons.empty()) return true;  // a panel between its buttons: the board keeps still
    if (buttons.size() == 1) {
        // Its one press is the feedback; no focus to show.
        if (focus_key.press) buttons.front()->activate();
        return true;
    }
    eng::Button* current = focused(panel);
    // The focus of another panel does not carry over: on the new one, the first key shows the
    // focus again.
    if (&panel != panel_) shown_ = false;
    panel_ = &panel;
    focused_ = current;
    // The first key only shows where the focus is, so nothing is pressed unseen.
    if (!shown_) {
        shown_ = true;
        place(&panel);
        return true;
    }
    // current comes from the same live buttons, and the list is not empty here, so the index is
    // valid.
    const auto at = static_cast<int>(std::find(buttons.begin(), buttons.end(), current) - buttons.begin());
    const int count = static_cast<int>(buttons.size());
    if (tab) {
        // Stepping back adds count - 1 to avoid a negative remainder: with 3 buttons, Shift+Tab
        // from 0 gives (0 + 2) % 3 = 2, the last.
        focused_ = buttons[static_cast<size_t>((at + (shift ? count - 1 : 1)) % count)];
    } else if (move) {
        std::vector<play_core::FocusBox> boxes;
        for (eng::Button* b : buttons) {
            const eng::Rect2 r = b->global_rect();
            boxes.push_back({r.position.x, r.position.y, r.size.x, r.size.y});
        }
        const int to = play_core::nearest_in_direction(boxes, at, *move);
        // A negative result means no button lies that way, and the focus stays.
        if (to >= 0) focused_ = buttons[static_cast<size_t>(to)];
    } else {
        current->activate();
    }
    place(&panel);
    return true;
}

void PanelKeys::place(eng::Node* panel) {
    if (!frame_) return;
    // Looked up afresh because a press may just have hidden or disabled the focused button; the
    // frame then goes to the fallback button, or hides if none is left.
    eng::Button* target = shown_ && panel && panel == panel_ ? focused(*panel) : nullptr;
    if (!target) {
        frame_->hide();
        return;
    }
    frame_->frame(target->global_rect());
    frame_->show();
}

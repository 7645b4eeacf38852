#pragma once
// The modal panel queue: at most one panel is current; a request of higher priority replaces it,
// the others wait in a queue ordered by priority; a pause state lets only pausable panels up.
// The queue does not own its panels: they live in the scene, and every scene switch forgets them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"

enum class PopupPriority { LOW = 0, NORMAL = 1, HIGH = 2, CRITICAL = 3 };

const char* popup_priority_name(PopupPriority priority);

// One request.
struct PopupInfo {
    eng::Node* popup_node = nullptr;  // not owned
    PopupPriority priority = PopupPriority::NORMAL;
    bool can_be_paused = false;

    PopupInfo() = default;
    PopupInfo(eng::Node* node, PopupPriority priority, bool can_be_paused);

    // False once the panel has been freed (held weakly, so a freed panel is never called).
    bool is_alive() const { return popup_node && !life_.expired(); }
    // "PopupInfo(Win, NORMAL, false)", for the log.
    std::string to_string() const;

private:
    std::weak_ptr<void> life_;
};

// How a panel runs while the game is paused, written into the panel's meta "process_mode"
// for a tree pause to honour: "when_paused" for pausable panels, "inherit" for the others.
inline constexpr const char* PROCESS_MODE_META = "process_mode";

class PopupManager : public eng::Node {
public:
    PopupManager() : eng::Node("PopupManager") {}
    ENG_CLASS_INFO()
    void start() {}

    // Shows the panel now or queues it. A null panel only logs.
    void show_popup(eng::Node* popup, PopupPriority priority = PopupPriority::NORMAL,
                    bool can_be_paused = false);
    // Hides the current panel (its hide_node) and shows the next queued one.
    void hide_current_popup();
    void set_game_paused(bool paused);
    // Makes the current panel invisible at once (no hide_node) and forgets everything.
    void clear_all_popups();
    // Forgets everything without touching any panel (the scene that held them is going away).
    void clear_all_popup_references();
    bool has_active_popup() const { return current_popup.has_value(); }

    bool can_show_popup(const PopupInfo& info) const;

    std::optional<PopupInfo> current_popup;
    std::vector<PopupInfo> popup_queue;
    bool is_game_paused = false;

private:
    void show_popup_immediate(const PopupInfo& info);
    void show_next_in_queue();
    void sort_queue();
};

/*
 * Decides which modal panel is on screen and which requests wait. show_popup either shows a panel
 * or queues it, with can_show_popup as the shared test; hiding the current panel or ending a pause
 * runs show_next_in_queue, which applies that same test to the waiting ones. Panels are driven
 * through their show_node and hide_node methods, and one that has been freed is skipped by way of
 * its weak lifetime handle.
 */
#include "services/popup_manager.h"

#include <algorithm>

#include "engine/log.h"

namespace {

// A panel that lacks the method is left alone, so show_node and hide_node are optional for it.
void call_if_offered(eng::Node* node, const char* method) {
    if (node->has_method(method)) node->call_method(method, {});
}

}  // namespace

const char* popup_priority_name(PopupPriority priority) {
    switch (priority) {
        case PopupPriority::LOW:
            return "LOW";
        case PopupPriority::NORMAL:
            return "NORMAL";
        case PopupPriority::HIGH:
            return "HIGH";
        case PopupPriority::CRITICAL:
            return "CRITICAL";
    }
    return "NORMAL";
}

PopupInfo::PopupInfo(eng::Node* node, PopupPriority priority_, bool can_be_paused_)
    : popup_node(node), priority(priority_), can_be_paused(can_be_paused_) {
    // With a null node life_ stays empty and counts as expired, so is_alive() is false.
    if (node) life_ = node->lifetime().weak();
}

std::string PopupInfo::to_string() const {
    const std::string name = is_alive() ? popup_node->name() : std::string("<freed>");
    return "PopupInfo(" + name + ", " + popup_priority_name(priority) + ", " +
           (can_be_paused ? "true" : "false") + ")";
}

bool PopupManager::can_show_popup(const PopupInfo& info) const {
    if (is_game_paused && !info.can_be_paused) {
        eng::log_info("不能显示111");
        return false;
    }
    if (!current_popup) return true;
    eng::log_info("当前弹窗对象：" + current_popup->to_string());
    eng::log_info("新弹窗信息：" + info.to_string());
    // Strictly greater: HIGH (2) replaces a current NORMAL (1), while a second NORMAL waits its
    // turn.
    return static_cast<int>(info.priority) > static_cast<int>(current_popup->priority);
}

void PopupManager::show_popup(eng::Node* popup, PopupPriority priority, bool can_be_paused) {
    if (!popup) {
        eng::log_info("弹窗为空");
        return;
    }
    const PopupInfo info(popup, priority, can_be_paused);
    popup->meta[PROCESS_MODE_META] = std::string(can_be_paused ? "when_paused" : "inherit");
    if (is_game_paused && !can_be_paused) {
        // No sort is needed here, since show_next_in_queue sorts before it picks.
        popup_queue.push_back(info);
        eng::log_info("加入队列111");
        return;
    }
    if (can_show_popup(info)) {
        eng::log_info("可以显示");
        show_popup_immediate(info);
        return;
    }
    popup_queue.push_back(info);
    eng::log_info("加入队列222");
    sort_queue();
}

void PopupManager::show_popup_immediate(const PopupInfo& info) {
    // The replaced panel is dropped for good, not queued again.
    if (current_popup && current_popup->is_alive()) call_if_offered(current_popup->popup_node, "hide_node");
    current_popup = info;
    if (info.is_alive()) call_if_offered(info.popup_node, "show_node");
}

void PopupManager::hide_current_popup() {
    if (!current_popup) return;
    // The copy outlives the reset. Because current_popup is cleared before hide_node runs, a panel
    // that calls hide_current_popup from there returns at once instead of recursing.
    const PopupInfo hidden = *current_popup;
    current_popup.reset();
    if (hidden.is_alive()) call_if_offered(hidden.popup_node, "hide_node");
    show_next_in_queue();
}

void PopupManager::sort_queue() {
    // Stable, so requests of equal priority leave in the order they came.
    std::stable_sort(popup_queue.begin(), popup_queue.end(), [](const PopupInfo& a, const PopupInfo& b) {
        return static_cast<int>(a.priority) > static_cast<int>(b.priority);
    });
}

void PopupManager::show_next_in_queue() {
    // Panels freed while they waited have nothing left to show.
    std::erase_if(popup_queue, [](const PopupInfo& info) { return !info.is_alive(); });
    if (popup_queue.empty()) return;
    sort_queue();
    // The first entry that passes wins, not simply the front one: during a pause a CRITICAL
    // request without can_be_paused is passed over for a pausable LOW one behind it.
    for (size_t i = 0; i < popup_queue.size(); ++i) {
        if (!can_show_popup(popup_queue[i])) continue;
        // Copied before the erase, which would destroy or shift the element behind a reference.
        const PopupInfo next = popup_queue[i];
        popup_queue.erase(popup_queue.begin() + static_cast<std::ptrdiff_t>(i));
        show_popup_immediate(next);
        return;
    }
}

void PopupManager::set_game_paused(bool paused) {
    if (paused == is_game_paused) return;
    is_game_paused = paused;
    if (paused) {
        if (current_popup && !current_popup->can_be_paused) hide_current_popup();
    } else {
        // A pausable panel may still be up here; the queue then yields just a request of higher
        // priority, which replaces it.
        show_next_in_queue();
    }
}

void PopupManager::clear_all_popups() {
    if (current_popup && current_popup->is_alive()) current_popup->popup_node->hide();
    current_popup.reset();
    popup_queue.clear();
}

void PopupManager::clear_all_popup_references() {
    current_popup.reset();
    popup_queue.clear();
}

const eng::ClassInfo& PopupManager::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<PopupManager>("PopupManager", &eng::Node::static_class_info()).build();
    return info;
}

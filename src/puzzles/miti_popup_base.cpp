#include "puzzles/miti_popup_base.h"

#include "engine/layout.h"
#include "engine/log.h"

void MitiPopupBase::quick_complete() {
    eng::log_info("快速完成");
}

void MitiPopupBase::show_ad_button() {
    set_ad_button_visible(true);
}

void MitiPopupBase::hide_ad_button() {
    set_ad_button_visible(false);
}

void MitiPopupBase::set_ad_button_visible(bool visible) {
    if (eng::Node* button = eng::find_by_name(*this, "AdButton"); button && button != this)
        button->set_visible(visible);
}

bool MitiPopupBase::call_method(std::string_view method, const std::vector<eng::Variant>& args) {
    if (method == "quick_complete") {
        quick_complete();
        return true;
    }
    if (method == "show_ad_button") {
        show_ad_button();
        return true;
    }
    if (method == "hide_ad_button") {
        hide_ad_button();
        return true;
    }
    return AnimatedPanel::call_method(method, args);
}

bool MitiPopupBase::has_method(std::string_view method) const {
    return method == "quick_complete" || method == "show_ad_button" || method == "hide_ad_button" ||
           AnimatedPanel::has_method(method);
}

/*
 * Pages through a case's evidence and picks one of four panels for each page according to its
 * kind. init_zhengju_text_list() resets everything and loads two parallel lists, texts and kinds,
 * from the level service; update_zhengju() then draws the page at current_zhengju_index. Paging
 * and the two unlock calls only change the index or a flag and redraw through update_zhengju(), so
 * that method alone decides what a page looks like. The unlock flags belong to the whole browser,
 * not to a single page, and last until the next reset.
 */
#include "briefing/zhengju_node.h"

#include "engine/button.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/rich_text_label.h"
#include "engine/texture_rect.h"
#include "services/ads_manager.h"
#include "services/level_manager.h"
#include "services/services.h"

namespace {
// The order must match the values of ZhengjuPanel, since show_panel() and shown_panel() convert
// between the enum and the index in panels.
constexpr const char* PANEL_NAMES[] = {"Leixing_1", "Leixing_2", "Leixing_3", "Leixing_4"};
}

// An unknown kind borrows the title of kind 0. That entry has to stay in the map, because the
// fallback lookup is dereferenced without another check.
const std::string& ZhengjuNode::kind_title(int kind) {
    auto it = KIND_TITLE_NAME.find(kind);
    if (it == KIND_TITLE_NAME.end()) it = KIND_TITLE_NAME.find(static_cast<int>(ZhengjuKind::DEATH_REASON));
    return it->second;
}

std::string ZhengjuNode::kind_texture_path(int kind) {
    // The three character kinds share one picture.
    const int picture = kind == 5 || kind == 6 ? 4 : kind;
    return KIND_TEXTURE_PREFIX + std::to_string(picture) + KIND_TEXTURE_SUFFIX;
}

// Character kinds start at 4 and their pictures at 1, hence the minus 3: case 12 with kind 5 gives
// "Textures/level/12/juese_2.png".
std::string ZhengjuNode::juese_texture_path(int case_id, int kind) {
    return JOSE_TEXTURE_PREFIX + std::to_string(case_id) + JOSE_TEXTURE_MIDDLE + std::to_string(kind - 3) +
           JOSE_TEXTURE_SUFFIX;
}

void ZhengjuNode::ready() {
    l_button = eng::find_by_name_as<eng::Button>(*this, "LButton");
    r_button = eng::find_by_name_as<eng::Button>(*this, "RButton");
    zjlx = eng::find_by_name_as<eng::TextureRect>(*this, "ZJLX");
    zhengju_num_label = eng::find_by_name_as<eng::Label>(*this, "ZhengjuNum");
    page_num_label = eng::find_by_name_as<eng::Label>(*this, "PageNum");
    for (int i = 0; i < 4; ++i) {
        panels[i] = eng::find_by_name_as<eng::Control>(*this, PANEL_NAMES[i]);
        if (!panels[i]) eng::log_warn(std::string("ZhengjuNode: 缺少面板 ") + PANEL_NAMES[i]);
    }
    zhengju_txt = eng::find_by_name_as<eng::RichTextLabel>(*this, "ZhengjuTxt");
    ad_button = eng::find_by_name_as<eng::Button>(*this, "AdButton");
    chakan_button = eng::find_by_name_as<eng::Button>(*this, "ChakanButton");
    juese = eng::find_by_name_as<eng::TextureRect>(*this, "Juese");
    jieshao_txt = eng::find_by_name_as<eng::RichTextLabel>(*this, "JieShaoTxt");
    // The case-file picture behind everything: the first picture child.
    background_ = eng::find_by_name_as<eng::TextureRect>(*this, "ZhengjuBg");
    // The fallback looks at direct children only, in child order, so reordering them in a layout
    // without ZhengjuBg can change the background.
    if (!background_)
        for (const auto& c : children())
            if (auto* t = dynamic_cast<eng::TextureRect*>(c.get())) {
                background_ = t;
                break;
            }

    if (l_button)
        l_button->pressed.connect_unique(
            lifetime(), [this] { show_previous_page(); }, "zhengju_left");
    if (r_button)
        r_button->pressed.connect_unique(
            lifetime(), [this] { show_next_page(); }, "zhengju_right");
    if (chakan_button)
        chakan_button->pressed.connect_unique(
            lifetime(), [this] { show_miti_signal.emit(); }, "zhengju_chakan");
    if (ad_button)
        ad_button->pressed.connect_unique(
            lifetime(), [this] { _on_ad_button_pressed(); }, "zhengju_ad");
    // Leaves the browser empty with all panels hidden until init_zhengju_text_list() loads a case.
    clear_resource();
}

void ZhengjuNode::init_zhengju_text_list() {
    // Clearing comes before the service check, so a failed load shows an empty browser instead of
    // the previous case, and unlocks from an earlier attempt do not carry over.
    clear_resource();
    Services* s = services_of(*this);
    if (!s || !s->level) return;
    zhengju_text_list_text = s->level->get_current_level_zhengju_list();
    zhengju_text_list_id = s->level->get_current_level_zhengju_list_id();
    // The two lists come in pairs; a shorter kind list reads the missing kinds as 0.
    zhengju_text_list_id.resize(zhengju_text_list_text.size(), 0);
    zhengju_num = static_cast<int>(zhengju_text_list_text.size());
    current_zhengju_index = 0;
    update_zhengju();
}

void ZhengjuNode::clear_resource() {
    zhengju_text_list_text.clear();
    zhengju_text_list_id.clear();
    zhengju_num = 0;
    current_zhengju_index = 0;
    is_tip_unlocked = false;
    is_miti_completed = false;
    if (zhengju_txt) {
        zhengju_txt->set_text("");
        // Removes the colour set by the last text page, such as the red of a death-reason page.
        zhengju_txt->clear_color_override();
    }
    if (zhengju_num_label) zhengju_num_label->set_text("");
    if (page_num_label) page_num_label->set_text("");
    for (eng::Control* p : panels)
        if (p) p->hide();
}

// Unlocks every extra-hint page at once. The redraw replaces the ad panel immediately if such a
// page is open; on other pages the flag takes effect when the player gets there.
void ZhengjuNode::show_tips_evidence() {
    is_tip_unlocked = true;
    update_zhengju();
}

void ZhengjuNode::set_miti_completed() {
    is_miti_completed = true;
    update_zhengju();
}

void ZhengjuNode::show_previous_page() {
    if (zhengju_num == 0) return;
    // The count is added before the modulo because % in C++ keeps the sign of a negative left
    // side. On the first of 5 pages this gives (0 - 1 + 5) % 5 = 4, the last page.
    current_zhengju_index = (current_zhengju_index - 1 + zhengju_num) % zhengju_num;
    update_zhengju();
}

void ZhengjuNode::show_next_page() {
    if (zhengju_num == 0) return;
    current_zhengju_index = (current_zhengju_index + 1) % zhengju_num;
    update_zhengju();
}

// Relies on current_zhengju_index lying in 0 to zhengju_num - 1 and on both lists having
// zhengju_num entries, since neither is checked here. The fields are public, so code that changes
// them directly must keep this true.
void ZhengjuNode::update_zhengju() {
    if (zhengju_num == 0) return;
    const size_t i = static_cast<size_t>(current_zhengju_index);
    const int kind = zhengju_text_list_id[i];
    const std::string& text = zhengju_text_list_text[i];
    if (zhengju_num_label) zhengju_num_label->set_text(kind_title(kind));
    if (zjlx) zjlx->set_texture_path(kind_texture_path(kind));
    if (page_num_label)
        page_num_label->set_text(std::to_string(current_zhengju_index + 1) + " / " +
                                 std::to_string(zhengju_num));
    switch (kind) {
        case static_cast<int>(ZhengjuKind::DEATH_REASON):
            show_text_page(text, COLOR_TEXT_DEATH);
            break;
        case static_cast<int>(ZhengjuKind::CLUE):
            show_text_page(text, COLOR_TEXT_NORMAL);
            break;
        case static_cast<int>(ZhengjuKind::EXTRA_TIP):
            // A locked page still gets its title, picture and page number above; only its text is
            // held back.
            if (is_tip_unlocked)
                show_text_page(text, COLOR_TEXT_NORMAL);
            else
                show_panel(ZhengjuPanel::AD_BUTTON);
            break;
        case static_cast<int>(ZhengjuKind::MITI):
            if (is_miti_completed)
                show_text_page(text, COLOR_TEXT_NORMAL);
            else
                show_panel(ZhengjuPanel::VIEW_MITI);
            break;
        case static_cast<int>(ZhengjuKind::ROLE_1):
        case static_cast<int>(ZhengjuKind::ROLE_2):
        case static_cast<int>(ZhengjuKind::ROLE_3): {
            // Character pages write to their own text field inside the role panel, so zhengju_txt
            // keeps the text of an earlier page while hidden.
            if (jieshao_txt) jieshao_txt->set_text(WAVE + text);
            Services* s = services_of(*this);
            const int case_id = s && s->level ? s->level->get_current_level_data().id : 0;
            if (juese) juese->set_texture_path(juese_texture_path(case_id, kind));
            show_panel(ZhengjuPanel::ROLE_PANEL);
            break;
        }
        default:
            show_text_page(text, COLOR_TEXT_NORMAL);
            break;
    }
}

void ZhengjuNode::show_text_page(const std::string& text, eng::Color color) {
    if (zhengju_txt) {
        zhengju_txt->set_color_override(color);
        zhengju_txt->set_text(WAVE + text);
    }
    show_panel(ZhengjuPanel::TEXT);
}

// Sets all four panels on each call, so the panel of the previous page is hidden in the same step.
void ZhengjuNode::show_panel(ZhengjuPanel panel) {
    for (int i = 0; i < 4; ++i)
        if (panels[i]) panels[i]->set_visible(i == static_cast<int>(panel));
}

std::optional<ZhengjuPanel> ZhengjuNode::shown_panel() const {
    for (int i = 0; i < 4; ++i)
        if (panels[i] && panels[i]->is_visible()) return static_cast<ZhengjuPanel>(i);
    return std::nullopt;
}

// On Android a press only requests the ad and the page stays locked until show_tips_evidence() is
// called. On other platforms, or without services, the hint unlocks at once.
void ZhengjuNode::_on_ad_button_pressed() {
    Services* s = services_of(*this);
    if (s && s->is_android()) {
        // The game screen calls show_tips_evidence when the reward is granted.
        if (s->ads) s->ads->show_ads(REWARD_CONTEXT);
        return;
    }
    show_tips_evidence();
}

const eng::ClassInfo& ZhengjuNode::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<ZhengjuNode>("ZhengjuNode", &eng::Control::static_class_info())
            .method("init_zhengju_text_list", [](ZhengjuNode& self) { self.init_zhengju_text_list(); })
            .method("clear_resource", [](ZhengjuNode& self) { self.clear_resource(); })
            .method("show_tips_evidence", [](ZhengjuNode& self) { self.show_tips_evidence(); })
            .method("set_miti_completed", [](ZhengjuNode& self) { self.set_miti_completed(); })
            .build();
    return info;
}

#pragma once
// The evidence browser: the current case's evidence one page at a time, paged with LButton and
// RButton. An extra-hint page stays locked until a reward, a puzzle page until the puzzle is solved.
// The game screen calls init_zhengju_text_list at every attempt, answers show_miti_signal with the
// puzzle popup, calls set_miti_completed on miti_finished and show_tips_evidence on the reward
// "主界面线索解锁"; background_node() is the tutorial target of "quyu_2", "quyu_4", "quyu_5".

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/control.h"
#include "engine/signal.h"

namespace eng {
class Button;
class Label;
class RichTextLabel;
class TextureRect;
}  // namespace eng

// An evidence item's kind, the item's id in the case list.
enum class ZhengjuKind {
    DEATH_REASON = 0,
    CLUE = 1,
    EXTRA_TIP = 2,
    MITI = 3,
    ROLE_1 = 4,
    ROLE_2 = 5,
    ROLE_3 = 6
};

// The four display panels; exactly one shows while a page is shown.
enum class ZhengjuPanel { TEXT = 0, AD_BUTTON = 1, VIEW_MITI = 2, ROLE_PANEL = 3 };

class ZhengjuNode : public eng::Control {
public:
    static inline const std::map<int, std::string> KIND_TITLE_NAME = {
        {0, "死因证据"},  {1, "线索证据"},  {2, "额外提示"},  {3, "谜题证据"},
        {4, "角色1证据"}, {5, "角色2证据"}, {6, "角色3证据"},
    };
    static constexpr eng::Color COLOR_TEXT_NORMAL{0.4117647058823529f, 0.11372549019607844f,
                                                  0.11372549019607844f, 1.0f};
    static constexpr eng::Color COLOR_TEXT_DEATH{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr const char* JOSE_TEXTURE_PREFIX = "Textures/level/";
    static constexpr const char* JOSE_TEXTURE_MIDDLE = "/juese_";
    static constexpr const char* JOSE_TEXTURE_SUFFIX = ".png";
    static constexpr const char* KIND_TEXTURE_PREFIX = "Textures/Images/ZJLX_";
    static constexpr const char* KIND_TEXTURE_SUFFIX = ".png";
    static constexpr const char* REWARD_CONTEXT = "主界面线索解锁";
    static constexpr const char* WAVE = "[wave]";

    ZhengjuNode() : eng::Control("ZhengjuNode") {}
    ENG_CLASS_INFO()

    static const std::string& kind_title(int kind);
    static std::string kind_texture_path(int kind);
    static std::string juese_texture_path(int case_id, int kind);

    void init_zhengju_text_list();
    void clear_resource();
    void show_tips_evidence();
    void set_miti_completed();
    // Paging; both wrap around and do nothing while the browser is empty.
    void show_previous_page();
    void show_next_page();
    void update_zhengju();
    void show_panel(ZhengjuPanel panel);

    eng::TextureRect* background_node() const { return background_; }
    // The panel shown, or none while the browser is empty.
    std::optional<ZhengjuPanel> shown_panel() const;

    std::vector<std::string> zhengju_text_list_text;
    std::vector<int> zhengju_text_list_id;
    int zhengju_num = 0;
    int current_zhengju_index = 0;
    bool is_tip_unlocked = false;
    bool is_miti_completed = false;

    eng::Signal<> show_miti_signal;

    eng::Button* l_button = nullptr;
    eng::Button* r_button = nullptr;
    eng::TextureRect* zjlx = nullptr;
    eng::Label* zhengju_num_label = nullptr;
    eng::Label* page_num_label = nullptr;  // optional "2 / 5" under the page
    eng::Control* panels[4] = {nullptr, nullptr, nullptr, nullptr};
    eng::RichTextLabel* zhengju_txt = nullptr;
    eng::Button* ad_button = nullptr;
    eng::Button* chakan_button = nullptr;
    eng::TextureRect* juese = nullptr;
    eng::RichTextLabel* jieshao_txt = nullptr;

    void ready() override;

private:
    void show_text_page(const std::string& text, eng::Color color);
    void _on_ad_button_pressed();

    eng::TextureRect* background_ = nullptr;
};

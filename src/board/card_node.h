#pragma once
// The card row: deals the case's cards (characters, places, weapons and, in four-category cases,
// motives) into one horizontally scrolling row between two spacers. The card nearest the middle
// of the view is selected: full size and wobbling; the others are shrunk and still. A header
// click on the board glides the row to the matching card.

#include <optional>
#include <string>
#include <vector>

#include "data/level_config_data.h"
#include "engine/containers.h"
#include "engine/control.h"
#include "engine/scroll_container.h"
#include "engine/tween.h"
#include "play/core/clue_type.h"

class Card;

class CardNode : public eng::Control {
public:
    static constexpr double SCROLL_SECONDS = 0.2;

    CardNode();
    ENG_CLASS_INFO()

    // Deals the case's cards; the glide to the first card follows one frame later.
    void init_paidui(const LevelData& p_level_data);
    // Glides to the card of a header's category and number.
    void scroll_container_to_position(CLUE_TYPE clue_type, int clue_id);
    void clear_resource();

    void create_3_card();
    void create_4_card();
    void create_juese_card();
    void create_didian_card();
    void create_wuqi_card();
    void create_dongji_card();
    void create_blank_node();
    void calculate_single_card_num();
    void _center_scroll_on_card(Card* card_node);
    void _update_center_selected_card();

    std::optional<LevelData> level_data;
    std::vector<Card*> card_node_list;
    int single_card_num = 0;
    Card* selected_card_node = nullptr;
    std::string card_resource_path = "Scenes/ui/card";

    eng::Signal<> cards_sent_finished;

    eng::ScrollContainer* scroll_container() const { return scroll_; }
    eng::BoxContainer* card_row() const { return row_; }
    // A card's centre in the scrolled content's coordinates.
    float card_center_x(const Card& card) const;
    bool is_gliding() const { return scroll_tween_ && scroll_tween_->is_valid(); }
    // A wheel step glides one card on (+1) or back (-1) from the card the row rests or glides on.
    void step_cards(int direction);

    void ready() override;

private:
    void ensure_parts();
    void deal_category(CardType type, const char* log_text);
    void finish_deal();
    void size_spacers();

    eng::ScrollContainer* scroll_ = nullptr;
    eng::BoxContainer* row_ = nullptr;
    std::vector<eng::Control*> spacers_;
    eng::TweenRef scroll_tween_;
    Card* glide_target_ = nullptr;
    bool center_selection_hooked_ = false;
};

/*
 * Deals a case's cards into a scrolling row and selects the one nearest the middle of the view.
 * init_paidui() clears the row, deals category by category between two spacers and, a frame later,
 * glides to the first card. Wheel steps and header clicks do not set the selection themselves:
 * they move the scroll position, and the scroll_changed handler connected in ready() picks the
 * winner. The row owns the cards, while card_node_list, selected_card_node and glide_target_ are
 * plain pointers that clear_resource() resets along with it.
 */
#include "board/card_node.h"

#include <algorithm>
#include <cmath>

#include "board/card.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/scene_tree.h"

CardNode::CardNode() {
    set_mouse_filter(eng::MouseFilter::PASS);
}

// Runs from clear_resource() as well as ready(), so a deal may come before the node is ready. The
// view and the row are checked separately: a layout that has the view but no row gets only the
// margin box and the row built.
void CardNode::ensure_parts() {
    if (!scroll_) scroll_ = eng::find_by_name_as<eng::ScrollContainer>(*this, "ScrollContainer");
    if (!scroll_) {
        // Hosted without its layout: build the view, its margin box and the row.
        scroll_ = make_child<eng::ScrollContainer>("ScrollContainer");
        scroll_->set_full_rect();
    }
    if (!row_) row_ = eng::find_by_name_as<eng::HBoxContainer>(*scroll_, "HBoxContainer");
    if (!row_) {
        auto* margin = scroll_->make_child<eng::MarginContainer>("MarginContainer");
        row_ = margin->make_child<eng::HBoxContainer>("HBoxContainer");
    }
}

void CardNode::ready() {
    ensure_parts();
    // Cards dealt before ready() must survive it, so the row is cleared only when none were dealt.
    if (card_node_list.empty()) clear_resource();
    // Keeps a second ready() from connecting the handlers again.
    if (!center_selection_hooked_) {
        center_selection_hooked_ = true;
        scroll_->scroll_changed.connect(
            lifetime(), [this](int) { _update_center_selected_card(); }, "center_selection");
        // The spacers keep half the view's width, so the end cards can always reach the middle.
        scroll_->resized.connect(
            lifetime(), [this] { size_spacers(); }, "spacer_width");
        // A drag and a wheel step both come to rest with a card in the middle, never between two.
        scroll_->scroll_ended.connect(
            lifetime(), [this] { _center_scroll_on_card(selected_card_node); }, "snap_after_drag");
        // The wheel moves by whole cards through step_cards() rather than by a scroll distance.
        scroll_->set_wheel_handler([this](int direction) { step_cards(direction); });
    }
}

// The glide is stopped first, because its tween would go on moving the emptied row. Each stored
// pointer to a card or spacer is dropped here too, since none may outlast the children removed
// from the row.
void CardNode::clear_resource() {
    ensure_parts();
    if (scroll_tween_) scroll_tween_->kill();
    scroll_tween_.reset();
    glide_target_ = nullptr;
    while (row_->child_count() > 0) row_->remove_child(row_->child(-1));
    spacers_.clear();
    card_node_list.clear();
    selected_card_node = nullptr;
    level_data.reset();
    single_card_num = 0;
}

void CardNode::init_paidui(const LevelData& p_level_data) {
    clear_resource();
    level_data = p_level_data;
    calculate_single_card_num();
    if (level_data->different_clues_num == 3) {
        create_3_card();
    } else if (level_data->different_clues_num == 4) {
        create_4_card();
    } else {
        // The board has already warned about such a case; one warning is enough.
        eng::log_info("CardNode: 线索种类数 " + std::to_string(level_data->different_clues_num) +
                      " 没有卡片可发");
        // Such a case keeps its level_data but gets no spacers, no cards and no
        // cards_sent_finished.
        return;
    }
    if (card_node_list.empty()) return;
    Card* first = card_node_list.front();
    // The raw pointer cannot tell whether the card still exists a frame later, so its lifetime is
    // watched beside it.
    const std::weak_ptr<void> first_life = first->lifetime().weak();
    next_frame([this, first, first_life] {
        if (first_life.expired()) return;  // cleared or dealt again meanwhile
        // A deal made from input comes before the frame's layout: measure the row laid out.
        if (tree()) tree()->update_layout();
        _center_scroll_on_card(first);
        // The glide may have no distance to cover, so the selection is worked out here and not
        // left to scroll_changed alone.
        _update_center_selected_card();
    });
}

// The number of characters sets the number of cards in each category: five characters in a
// three-category case make 15 cards.
void CardNode::calculate_single_card_num() {
    single_card_num = level_data ? static_cast<int>(level_data->juese_list.size()) : 0;
}

// Half a view of empty space lets an end card reach the middle. In a view 800 wide the spacer
// takes 400, so a first card 200 wide right after it has its centre at 500 and is centred at
// scroll 100; without the spacer that would need a negative scroll.
void CardNode::create_blank_node() {
    auto* spacer = row_->make_child<eng::Control>("Blank");
    spacer->set_mouse_filter(eng::MouseFilter::IGNORE);
    spacer->set_custom_minimum_size({scroll_->size().x * 0.5f, 0.0f});
    spacers_.push_back(spacer);
}

void CardNode::size_spacers() {
    for (eng::Control* spacer : spacers_) spacer->set_custom_minimum_size({scroll_->size().x * 0.5f, 0.0f});
}

// Card ids start at 1, as the record lists are addressed. If the layout does not yield a Card, the
// category ends after one error, as further tries would use the same path.
void CardNode::deal_category(CardType type, const char* log_text) {
    if (!level_data) return;
    for (int i = 0; i < single_card_num; ++i) {
        std::unique_ptr<Card> made = eng::instantiate_layout_as<Card>(card_resource_path);
        if (!made) {
            eng::log_error("CardNode: " + card_resource_path + " is not a Card");
            return;
        }
        // The row takes ownership; the pointer it returns is what the list keeps. Appending to
        // both together keeps the list in row order, which step_cards() relies on.
        Card* card = static_cast<Card*>(row_->add_child(std::move(made)));
        card->init_card(type, *level_data, i + 1, 1.0f);
        card_node_list.push_back(card);
        eng::log_info(std::string(log_text) + std::to_string(i + 1));
    }
}

void CardNode::create_juese_card() {
    deal_category(CardType::JUESE, "创建角色卡片");
}
void CardNode::create_didian_card() {
    deal_category(CardType::DIDIAN, "创建地点卡片");
}
void CardNode::create_wuqi_card() {
    deal_category(CardType::WUQI, "创建武器卡片");
}
void CardNode::create_dongji_card() {
    deal_category(CardType::DONGJI, "创建动机卡片");
}

// The calls set the order from left to right, so the spacers must be made first and last.
void CardNode::create_3_card() {
    create_blank_node();
    create_juese_card();
    create_didian_card();
    create_wuqi_card();
    create_blank_node();
    finish_deal();
}

void CardNode::create_4_card() {
    create_blank_node();
    create_juese_card();
    create_didian_card();
    create_wuqi_card();
    create_dongji_card();
    create_blank_node();
    finish_deal();
}

// Every card starts still and shrinking, and no card counts as selected, so the next selection
// update sees a change and wakes its winner. The signal goes out before the opening glide begins.
void CardNode::finish_deal() {
    selected_card_node = nullptr;
    for (Card* card : card_node_list) {
        card->reset_all_rotations();
        card->shrink_card_inset();
    }
    cards_sent_finished.emit();
}

// Adds up the positions of the containers between the card and the content. A card at 420 in a row
// at 10, in a margin box that is the content, with a width of 200, gives 420 + 10 + 100 = 530; the
// content's own position is left out because the result is relative to it.
float CardNode::card_center_x(const Card& card) const {
    // The card's left edge within the scrolled content (the row may sit inside a margin).
    float x = card.position().x;
    for (const eng::Node* n = card.parent(); n && n != scroll_; n = n->parent())
        if (n != scroll_->content() && n->is_control())
            x += static_cast<const eng::Control*>(n)->position().x;
    return x + card.size().x * 0.5f;
}

void CardNode::_update_center_selected_card() {
    if (card_node_list.empty() || !scroll_) return;
    // The middle of the view in content coordinates: scroll 100 in a view 800 wide gives 500.
    const float middle = static_cast<float>(scroll_->scroll_horizontal()) + scroll_->size().x * 0.5f;
    Card* winner = nullptr;
    float best = 0.0f;
    for (Card* card : card_node_list) {
        const float distance = std::abs(card_center_x(*card) - middle);
        // The strict comparison lets the earlier card win a tie.
        if (!winner || distance < best) {
            winner = card;
            best = distance;
        }
    }
    // This runs on each scroll change; without the early return the selected card's wobble would
    // restart all through a glide.
    if (winner == selected_card_node) return;
    selected_card_node = winner;
    for (Card* card : card_node_list) {
        if (card == winner) {
            card->reset_card_inset();
            card->start_rotation_animation();
        } else {
            card->reset_all_rotations();
            card->shrink_card_inset();
        }
    }
}

void CardNode::_center_scroll_on_card(Card* card_node) {
    if (!card_node || !scroll_) return;
    const float centre = card_center_x(*card_node);
    // A card too near an end is brought as close to the middle as the scroll range allows.
    const float target =
        std::clamp(centre - scroll_->size().x * 0.5f, 0.0f, static_cast<float>(scroll_->get_max_scroll()));
    if (scroll_tween_) scroll_tween_->kill();
    // Remembered so that step_cards() can count on from a glide that has not arrived yet.
    glide_target_ = card_node;
    scroll_tween_ = create_tween();
    eng::ScrollContainer* view = scroll_;
    scroll_tween_
        ->tween_method([view](float v) { view->set_scroll_horizontal(static_cast<int>(v)); },
                       static_cast<float>(scroll_->scroll_horizontal()), std::trunc(target), SCROLL_SECONDS)
        .set_trans(eng::Trans::SINE)
        .set_ease(eng::Ease::OUT);
}

// A type without a card category, or a number that was not dealt, leaves the row where it is.
void CardNode::scroll_container_to_position(CLUE_TYPE clue_type, int clue_id) {
    const std::optional<CardType> type = card_type_for(clue_type);
    if (!type) return;
    Card* found = nullptr;
    for (Card* card : card_node_list)
        if (card->current_card_type == *type && card->card_id == clue_id) found = card;
    if (found) _center_scroll_on_card(found);
}

void CardNode::step_cards(int direction) {
    if (card_node_list.empty() || direction == 0) return;
    // Quick steps count on from where the running glide goes, so two steps pass two cards.
    Card* from = is_gliding() && glide_target_ ? glide_target_ : selected_card_node;
    const auto it = std::find(card_node_list.begin(), card_node_list.end(), from);
    // With nothing selected yet, counting starts at the first card.
    const int at = it == card_node_list.end() ? 0 : static_cast<int>(it - card_node_list.begin());
    const int last = static_cast<int>(card_node_list.size()) - 1;
    // Only the sign of direction counts. During a glide to index 2 a forward step aims at 3; at
    // the last card it stays there and centres that card again.
    const int to = std::clamp(at + (direction > 0 ? 1 : -1), 0, last);
    _center_scroll_on_card(card_node_list[static_cast<size_t>(to)]);
}

const eng::ClassInfo& CardNode::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<CardNode>("CardNode", &eng::Control::static_class_info()).build();
    return info;
}

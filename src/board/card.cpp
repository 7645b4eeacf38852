/*
 * Fills one of four category faces from a case record, hides the others and animates the chosen
 * one through its effect's parameters. init_card comes first, because it sets card_texture, the
 * face that the tilt and inset setters write to; without a face or an effect those setters only
 * store the number. One tween drives the tilt and another the inset, and both go through the same
 * setters that the property table at the end offers by name, so each value has a single way to the
 * effect.
 */
#include "board/card.h"

#include <cmath>

#include "engine/effects/effects.h"
#include "engine/label.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/texture_rect.h"

namespace {

// This table, PREFIXES and CATEGORY_NAMES are indexed by index_of(type), so their order must
// follow the numeric values of CardType.
constexpr const char* FACE_NAMES[4] = {"JueseFace", "DidianFace", "WuqiFace", "DongjiFace"};
constexpr const char* PREFIXES[4] = {"Juese", "Didian", "Wuqi", "Dongji"};
constexpr const char* CATEGORY_NAMES[4] = {"角色", "地点", "武器", "动机"};

int index_of(CardType type) {
    return static_cast<int>(type);
}

// Walks the whole subtree so that no picture or label takes the pointer from the card, which is
// itself the button. A node that is not a control is left alone, but its children are still
// visited.
void ignore_pointer(eng::Node& node) {
    if (auto* control = dynamic_cast<eng::Control*>(&node))
        control->set_mouse_filter(eng::MouseFilter::IGNORE);
    for (const auto& child : node.children()) ignore_pointer(*child);
}

// Ids count from 1 while the list counts from 0: with five records, id 5 gives list[4], and ids 0
// and 6 give nullptr. The test for id >= 1 comes first so that a negative id is never cast to a
// huge size_t. The result points into the list and lives no longer than its elements.
template <class Record>
const Record* record_at(const std::vector<Record>& list, int id) {
    return id >= 1 && static_cast<size_t>(id) <= list.size() ? &list[static_cast<size_t>(id - 1)] : nullptr;
}

}  // namespace

Card::Card() {
    set_flat(true);
}

void Card::ready() {
    find_faces();
}

// Called from both ready() and init_card(), so a card can be filled before it is ready. The flag
// makes the later call return at once, which also means the children are searched a single time.
void Card::find_faces() {
    if (faces_found_) return;
    faces_found_ = true;
    for (int i = 0; i < 4; ++i) {
        faces_[i] = eng::find_by_name_as<eng::Control>(*this, FACE_NAMES[i]);
        if (!faces_[i]) continue;
        // The layout names the face's effect; each face starts with a fresh one.
        const std::string shader = eng::to_string(faces_[i]->get_meta("shader"));
        if (!shader.empty() && !faces_[i]->effect()) faces_[i]->set_effect(eng::create_effect(shader));
    }
}

eng::Control* Card::face(CardType type) const {
    const int i = index_of(type);
    return i >= 0 && i < 4 ? faces_[i] : nullptr;
}

std::string Card::card_image_path(CardType type, int level_id, int id) const {
    return category_image_path(type, level_id, id);
}

// The order matters: the faces must be found before face() can return one, and current_card_type
// must be set before hide_other_cards() reads it. original_scale keeps the scale because
// apply_tilt() multiplies the tilt by it.
void Card::init_card(CardType card_type, const LevelData& level_data, int id, float scale_value) {
    find_faces();
    current_card_type = card_type;
    card_id = id;
    card_texture = face(card_type);
    switch (card_type) {
        case CardType::JUESE:
            set_juese_card(level_data, id);
            break;
        case CardType::DIDIAN:
            set_didian_card(level_data, id);
            break;
        case CardType::WUQI:
            set_wuqi_card(level_data, id);
            break;
        case CardType::DONGJI:
            set_dongji_card(level_data, id);
            break;
    }
    hide_other_cards();
    if (card_texture) {
        ignore_pointer(*card_texture);
        // A private copy: no two cards share parameter values.
        if (card_texture->effect()) card_texture->set_effect(card_texture->effect()->duplicate());
    }
    set_scale({scale_value, scale_value});
    original_scale = {scale_value, scale_value};
    // Comes after the effect is duplicated, so the starting value lands in the card's private copy
    // and not in the effect it was copied from.
    set_inset(0.0f);
}

// Finds the parts by prefix, so weapon 2 of case 3 puts "Textures/level/3/wuqi_2.png" into
// "WuqiPic" and its texts into "WuqiName", "WuqiSet1" and "WuqiSet2". A part the layout lacks is
// skipped. Without a record the picture and texts are cleared instead of left as they were, and a
// warning is logged.
void Card::fill_face(CardType type, int level_id, int id, bool has_record, const std::string& name,
                     const std::string& set_1, const std::string& set_2) {
    eng::Control* f = face(type);
    if (!f) return;
    const std::string prefix = PREFIXES[index_of(type)];
    if (auto* pic = eng::find_by_name_as<eng::TextureRect>(*f, prefix + "Pic")) {
        if (has_record)
            pic->set_texture_path(card_image_path(type, level_id, id));
        else
            pic->set_texture(nullptr);
    }
    if (auto* label = eng::find_by_name_as<eng::Label>(*f, prefix + "Name")) label->set_text(name);
    if (auto* label = eng::find_by_name_as<eng::Label>(*f, prefix + "Set1")) label->set_text(set_1);
    if (auto* label = eng::find_by_name_as<eng::Label>(*f, prefix + "Set2")) label->set_text(set_2);
    if (!has_record)
        eng::log_warn("Card: 案件 " + std::to_string(level_id) + " 没有第 " + std::to_string(id) + " 张" +
                      CATEGORY_NAMES[index_of(type)] + "卡片的记录，卡面留空");
}

void Card::set_juese_card(const LevelData& level_data, int id) {
    const JueseData* r = record_at(level_data.juese_list, id);
    // r may be null here, so each field is read behind a test; a missing record arrives as
    // has_record false with empty texts.
    fill_face(CardType::JUESE, level_data.id, id, r != nullptr, r ? r->juese_name : "",
              r ? r->juese_set_1 : "", r ? r->juese_set_2 : "");
}

void Card::set_didian_card(const LevelData& level_data, int id) {
    const DidianData* r = record_at(level_data.didian_list, id);
    fill_face(CardType::DIDIAN, level_data.id, id, r != nullptr, r ? r->didian_name : "",
              r ? r->didian_set_1 : "", r ? r->didian_set_2 : "");
}

void Card::set_wuqi_card(const LevelData& level_data, int id) {
    const WuqiData* r = record_at(level_data.wuqi_list, id);
    fill_face(CardType::WUQI, level_data.id, id, r != nullptr, r ? r->wuqi_name : "", r ? r->wuqi_set_1 : "",
              r ? r->wuqi_set_2 : "");
}

std::string Card::motive_title(int id) {
    // A motive has no name of its own; its title counts it, as the board's "动1" tags do.
    static constexpr const char* DIGITS[] = {"零", "一", "二", "三", "四", "五",
                                             "六", "七", "八", "九", "十"};
    // Ids 0 to 10 use the table and others fall back to plain digits: 3 gives "动机三", 11 gives
    // "动机11".
    const std::string number = id >= 0 && id <= 10 ? DIGITS[id] : std::to_string(id);
    return std::string("动机") + number;
}

void Card::set_dongji_card(const LevelData& level_data, int id) {
    // The record supplies only the first description line. The title comes from the id, and the
    // empty last argument clears "DongjiSet2" if the layout has one.
    const DongjiData* r = record_at(level_data.dongji_list, id);
    fill_face(CardType::DONGJI, level_data.id, id, r != nullptr, r ? motive_title(id) : "",
              r ? r->dongji_set_1 : "", "");
}

// Also shows the current category's face, so it brings that face back after hide_all_cards().
void Card::hide_other_cards() {
    for (int i = 0; i < 4; ++i)
        if (faces_[i]) faces_[i]->set_visible(i == index_of(current_card_type));
}

void Card::hide_all_cards() {
    for (eng::Control* f : faces_)
        if (f) f->hide();
}

// The axes cross: the y value drives x_rot and the x value drives y_rot, each times the card's
// scale on its own axis. At scale 1, amplitude 3 and theta 0, rotation_y_ is 3, so x_rot is 3 and
// y_rot is 0.
void Card::apply_tilt() {
    if (!card_texture || !card_texture->effect()) return;
    card_texture->set_shader_parameter("x_rot", rotation_y_ * original_scale.y);
    card_texture->set_shader_parameter("y_rot", rotation_x_ * original_scale.x);
}

// The value is stored even when there is no effect to receive it, since animate_inset() starts
// from inset_.
void Card::set_inset(float value) {
    inset_ = value;
    if (card_texture && card_texture->effect()) card_texture->set_shader_parameter("inset", inset_);
}

// Leaves rotation_theta_ as it is; the next set_rotation_theta() overwrites both axes.
void Card::set_rotation_x(float value) {
    rotation_x_ = value;
    apply_tilt();
}

void Card::set_rotation_y(float value) {
    rotation_y_ = value;
    apply_tilt();
}

// With the default amplitude of 3 the pair runs on a circle of radius 3: theta 0 gives (0, 3) and
// a quarter turn gives (3, 0). A new amplitude shows only at the next call.
void Card::set_rotation_theta(float radians) {
    rotation_theta_ = radians;
    rotation_x_ = rotation_amplitude * std::sin(radians);
    rotation_y_ = rotation_amplitude * std::cos(radians);
    apply_tilt();
}

void Card::start_rotation_animation() {
    // Two live tweens would both write the tilt, so the old one goes first.
    if (rotation_tween_) rotation_tween_->kill();
    set_rotation_theta(0.0f);
    rotation_tween_ = create_tween();
    rotation_tween_->set_loops(0);
    rotation_tween_->tween_callback([this] { set_rotation_theta(0.0f); });
    // Theta TAU gives the same tilt as theta 0, so one turn joins the next without a jump. The
    // linear curve keeps the speed even across that seam.
    rotation_tween_
        ->tween_method([this](float theta) { set_rotation_theta(theta); }, 0.0f, eng::TAU,
                       ROTATION_LOOP_SECONDS)
        .set_trans(eng::Trans::LINEAR)
        .set_ease(eng::Ease::IN_OUT);
}

// Writes zeros directly because set_rotation_theta(0) would not lay the card flat: it leaves
// rotation_y_ at the full amplitude. The tween must be killed first, or its next step would tilt
// the card again.
void Card::reset_all_rotations() {
    if (rotation_tween_) rotation_tween_->kill();
    rotation_tween_.reset();
    if (card_texture) card_texture->set_rotation(0.0f);
    rotation_x_ = rotation_y_ = rotation_theta_ = 0.0f;
    if (card_texture && card_texture->effect()) {
        card_texture->set_shader_parameter("x_rot", 0.0f);
        card_texture->set_shader_parameter("y_rot", 0.0f);
    }
}

// Starts from the present inset_, so a reversal has no jump: a shrink stopped at 0.12 on its way
// to 0.3 goes back from 0.12 to 0.
void Card::animate_inset(float target) {
    if (inset_tween_) inset_tween_->kill();
    inset_tween_ = create_tween();
    inset_tween_->tween_method([this](float v) { set_inset(v); }, inset_, target, INSET_SECONDS)
        .set_trans(eng::Trans::SINE)
        .set_ease(eng::Ease::OUT);
}

void Card::shrink_card_inset() {
    animate_inset(card_inset);
}

void Card::reset_card_inset() {
    animate_inset(0.0f);
}

const eng::ClassInfo& Card::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<Card>("Card", &eng::Button::static_class_info())
            .property(
                "inset", [](const Card& self) { return self.inset_; },
                [](Card& self, const eng::Variant& value) {
                    // The named properties write through the setters so that the effect follows at
                    // once. rotation_amplitude and card_inset below are plain fields instead: they
                    // take effect at the next theta write and the next shrink.
                    self.set_inset(eng::to_float(value, self.inset_));
                })
            .property(
                "rotation_x", [](const Card& self) { return self.rotation_x_; },
                [](Card& self, const eng::Variant& value) {
                    self.set_rotation_x(eng::to_float(value, self.rotation_x_));
                })
            .property(
                "rotation_y", [](const Card& self) { return self.rotation_y_; },
                [](Card& self, const eng::Variant& value) {
                    self.set_rotation_y(eng::to_float(value, self.rotation_y_));
                })
            .property(
                "rotation_theta", [](const Card& self) { return self.rotation_theta_; },
                [](Card& self, const eng::Variant& value) {
                    self.set_rotation_theta(eng::to_float(value, self.rotation_theta_));
                })
            .property(
                "rotation_amplitude", [](const Card& self) { return self.rotation_amplitude; },
                [](Card& self, const eng::Variant& value) {
                    self.rotation_amplitude = eng::to_float(value, self.rotation_amplitude);
                })
            .property(
                "card_inset", [](const Card& self) { return self.card_inset; },
                [](Card& self, const eng::Variant& value) {
                    self.card_inset = eng::to_float(value, self.card_inset);
                })
            .build();
    return info;
}

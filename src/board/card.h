#pragma once
// A case card of the card row: a character, place, weapon or motive with its picture, name and
// description lines. The face of the card's category is drawn through its own card-face effect;
// the row makes the selected card wobble (tilt around a slow circle) and shrinks the others.

#include <string>

#include "board/category_image_paths.h"
#include "data/level_config_data.h"
#include "engine/button.h"
#include "engine/tween.h"
#include "play/core/clue_type.h"

class Card : public eng::Button, public CategoryImagePaths {
public:
    static constexpr double ROTATION_LOOP_SECONDS = 3.2;
    static constexpr double INSET_SECONDS = 0.2;

    Card();
    ENG_CLASS_INFO()

    void init_card(CardType card_type, const LevelData& level_data, int id, float scale_value);
    void start_rotation_animation();
    void reset_all_rotations();
    void shrink_card_inset();
    void reset_card_inset();
    void hide_other_cards();
    void hide_all_cards();
    void set_juese_card(const LevelData& level_data, int id);
    void set_didian_card(const LevelData& level_data, int id);
    void set_wuqi_card(const LevelData& level_data, int id);
    // "动机一" for motive 1: the motive face's title line.
    static std::string motive_title(int id);
    void set_dongji_card(const LevelData& level_data, int id);

    // The face's effect parameters follow these.
    float inset() const { return inset_; }
    void set_inset(float value);
    float rotation_theta() const { return rotation_theta_; }
    void set_rotation_x(float value);
    void set_rotation_y(float value);
    // Sets rotation_x = amplitude * sin(theta) and rotation_y = amplitude * cos(theta).
    void set_rotation_theta(float radians);

    // "Textures/level/" + case id + "/juese_" + k + ".png" and the like.
    std::string card_image_path(CardType type, int level_id, int id) const;
    // The face of a category ("JueseFace", ...), nullptr when the layout lacks it.
    eng::Control* face(CardType type) const;
    bool is_wobbling() const { return rotation_tween_ && rotation_tween_->is_valid(); }
    bool is_inset_animating() const { return inset_tween_ && inset_tween_->is_valid(); }

    CardType current_card_type = CardType::JUESE;
    int card_id = 0;
    eng::Control* card_texture = nullptr;  // the active face
    eng::Vec2 original_scale{1.0f, 1.0f};
    float rotation_amplitude = 3.0f;
    float card_inset = 0.3f;

    void ready() override;

private:
    void find_faces();
    void apply_tilt();
    void animate_inset(float target);
    // Fills a face's picture and lines; a missing record leaves the face empty.
    void fill_face(CardType type, int level_id, int id, bool has_record, const std::string& name,
                   const std::string& set_1, const std::string& set_2);

    eng::Control* faces_[4] = {nullptr, nullptr, nullptr, nullptr};
    bool faces_found_ = false;
    float inset_ = 0.0f;
    float rotation_x_ = 0.0f;
    float rotation_y_ = 0.0f;
    float rotation_theta_ = 0.0f;
    eng::TweenRef rotation_tween_;
    eng::TweenRef inset_tween_;
};

/*
 * Shows the picture of one card as a header and, in the clickable kind, reports a press with the
 * card's type and id. init_clue_type() sets the whole state, and only for a BUTTON header does it
 * connect the press handler, which emits clue_clicked and then plays a sound. The case index is
 * read from the level service during that call, so a later change of level does not alter the
 * picture.
 */
#include "board/clue.h"

#include "engine/layout.h"
#include "engine/texture_rect.h"
#include "services/level_manager.h"
#include "services/services.h"
#include "services/sound_manager.h"

Clue::Clue() = default;

eng::TextureRect* Clue::clue_image() const {
    return eng::find_by_name_as<eng::TextureRect>(*this, "ClueImage");
}

std::string Clue::clue_image_path(CLUE_TYPE type, int id, int level_index) const {
    const std::optional<CardType> card_type = card_type_for(type);
    return card_type ? category_image_path(*card_type, level_index, id) : std::string{};
}

// The connection carries a fixed tag, so calling this again does not add a second handler. Type
// NONE clears the picture.
void Clue::init_clue_type(CLUE_TYPE type, int id, CLUE_TYPE_NODE node) {
    current_clue_node = node;
    if (node == CLUE_TYPE_NODE::BUTTON)
        pressed.connect_unique(
            lifetime(), [this] { _on_button_pressed(); }, "clue_press");
    current_clue_type = type;
    current_clue_id = id;
    eng::TextureRect* image = clue_image();
    if (!image) return;
    if (type == CLUE_TYPE::NONE) {
        image->set_texture(nullptr);
        return;
    }
    const Services* services = services_of(*this);
    // Without a level service the path is built for case 0.
    const int level_index = services && services->level ? services->level->get_current_level_index() : 0;
    image->set_texture_path(clue_image_path(type, id, level_index));
}

void Clue::_on_button_pressed() {
    // Taken before the emit, because afterwards no member may be touched if this header is gone.
    const std::weak_ptr<void> life = lifetime().weak();
    clue_clicked.emit(current_clue_type, current_clue_id);
    if (life.expired()) return;  // a listener discarded the board
    if (Services* services = services_of(*this); services && services->sound)
        services->sound->play_sfx("UIPress");
}

const eng::ClassInfo& Clue::static_class_info() {
    static const eng::ClassInfo info =
        eng::ClassBuilder<Clue>("Clue", &eng::Button::static_class_info())
            .method("init_clue_type",
                    [](Clue& self, const eng::MethodArgs& args) {
                        // A missing argument counts as 0 and a type outside 0 to 4 becomes NONE.
                        // The arguments (2, 3, 1) make a picture-only header of type 2 with id 3.
                        const int type = args.size() > 0 ? eng::to_int(args[0]) : 0;
                        const int id = args.size() > 1 ? eng::to_int(args[1]) : 0;
                        const int node = args.size() > 2 ? eng::to_int(args[2]) : 0;
                        self.init_clue_type(
                            type >= 0 && type <= 4 ? static_cast<CLUE_TYPE>(type) : CLUE_TYPE::NONE, id,
                            node == 1 ? CLUE_TYPE_NODE::IMAGE : CLUE_TYPE_NODE::BUTTON);
                    })
            .build();
    return info;
}

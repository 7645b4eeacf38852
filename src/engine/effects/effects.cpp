/*
 * Builds a new effect object from a name, matching only what follows the last slash.
 */
#include "engine/effects/effects.h"

#include <string>

#include "engine/log.h"

namespace eng {

EffectRef create_effect(std::string_view name) {
    std::string_view key = name;
    // A name ending in a slash leaves an empty key, which matches nothing and reaches the error.
    if (const size_t slash = key.find_last_of('/'); slash != std::string_view::npos)
        key.remove_prefix(slash + 1);
    if (key == "card_face") return std::make_shared<CardFaceEffect>();
    if (key == "guide_mask") return std::make_shared<GuideMaskEffect>();
    if (key == "transition_pattern") return std::make_shared<TransitionPatternEffect>();
    if (key == "sweep_shine") return std::make_shared<SweepShineEffect>();
    log_error("Unknown effect: " + std::string(name));
    return nullptr;
}

}  // namespace eng

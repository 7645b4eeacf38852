#pragma once
// The effects by name, for layouts: "sweep_shine" or its path "Shader/sweep_shine" both work.

#include <string_view>

#include "engine/effect.h"
#include "engine/effects/card_face_effect.h"
#include "engine/effects/guide_mask_effect.h"
#include "engine/effects/sweep_shine_effect.h"
#include "engine/effects/transition_pattern_effect.h"

namespace eng {

// A fresh effect with its default parameters; an unknown name logs one line and yields nullptr.
EffectRef create_effect(std::string_view name);

}  // namespace eng

#pragma once
// Interface sounds of the result screens, through the sound service of the node's tree.

#include <string>

#include "engine/node.h"
#include "services/services.h"
#include "services/sound_manager.h"

namespace play_detail {
template <class S>
void play_sfx_with(S* sound, const std::string& name) {
    // The sound service gains its players with the audio work; until then there is nothing to play.
    if constexpr (requires { sound->play_sfx(name); }) {
        if (sound) sound->play_sfx(name);
    } else {
        (void)sound;
        (void)name;
    }
}
}  // namespace play_detail

inline void play_sfx(const eng::Node& node, const std::string& name) {
    if (Services* s = services_of(node)) play_detail::play_sfx_with(s->sound, name);
}

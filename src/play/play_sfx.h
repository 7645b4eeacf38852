#pragma once
// Interface sounds of the result screens, through the sound service of the node's tree.

#include <string>

#include "engine/node.h"
#include "services/services.h"
#include "services/sound_manager.h"

inline void play_sfx(const eng::Node& node, const std::string& name) {
    if (Services* s = services_of(node); s && s->sound) s->sound->play_sfx(name);
}

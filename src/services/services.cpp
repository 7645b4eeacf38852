/*
 * Finds the Services context of a scene tree; a node outside any tree gets nullptr.
 */
#include "services/services.h"

#include "engine/node.h"
#include "engine/scene_tree.h"

Services* services_of(const eng::SceneTree& tree) {
    return tree.context<Services>();
}

Services* services_of(const eng::Node& node) {
    return node.tree() ? services_of(*node.tree()) : nullptr;
}

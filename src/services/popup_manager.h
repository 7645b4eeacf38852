#pragma once
// The modal panel queue. This is the part the scene switch needs; the queue itself comes with
// the case-play screens.

#include "engine/node.h"

class PopupManager : public eng::Node {
public:
    PopupManager() : eng::Node("PopupManager") {}
    const char* type_name() const override { return "PopupManager"; }
    void start() {}
    // Forgets every panel without touching any (the scene that held them is going away).
    void clear_all_popup_references() {}
};

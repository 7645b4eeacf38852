#pragma once
// The star row: held, about-to-be-lost and just-earned stars, copied from three hidden templates
// (Xing_1, Xing_2, Xing_3) that the row's layout holds.
// The win and lose screens (and the main screen's case page) call create_xing with the counts
// of their rank display; nothing else is called.

#include "engine/containers.h"

class Xing : public eng::HBoxContainer {
public:
    static constexpr const char* TEMPLATE_PATTERN = "Xing_%d";

    Xing() : eng::HBoxContainer("Xing") {}
    ENG_CLASS_INFO()

    // Held stars, then stars about to be lost, then stars just earned, left to right.
    void create_xing(int normal_count, int deduct_count, int reward_count);
    // The shown stars in order: 1 held, 2 about to be lost, 3 just earned.
    std::vector<int> star_kinds() const;

    void ready() override;

private:
    eng::Node* template_for(int kind) const;
    void append_copies(int kind, int count);
};

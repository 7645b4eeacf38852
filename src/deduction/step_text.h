#pragma once
// A step in the player's language: which evidence page says what, and why the cell follows,
// from one template per rule filled with the cards' names. No formula notation ever shows.

#include <array>
#include <string>
#include <vector>

#include "deduction/next_step.h"

namespace deduction {

// The names the board shows, per category (character, place, weapon, motive), card order.
struct CardNames {
    std::array<std::vector<std::string>, 4> names;
};

// "陶春生在茶室" / "凶器不是冰锥": one fact as a sentence.
std::string fact_text(const Literal& literal, const CardNames& names);
// "证据3、证据5"; pages are 0-based.
std::string pages_text(const std::vector<int>& evidence);
// The whole explanation of a step: "证据3说……；所以……".
std::string step_text(const Step& step, const CardNames& names);

}  // namespace deduction

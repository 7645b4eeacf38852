/*
 * Works out where keyboard focus goes next, while the current place is passed in and not stored
 * here. A key name is read into a move, a Tab or a press. A move can then be applied to a spot of
 * the board's layout, which is walked position by position, or to a list of boxes, which are
 * scored by distance and alignment. Tab steps through a fixed ring of groups.
 */
#include "play/core/key_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "play/core/board_layout.h"

namespace play_core {

bool is_focusable(int d, BoardSpot spot) {
    if (!board_rules::has_layout(d)) return false;
    const int side = board_rules::grid_num_for(d);
    if (spot.row < 0 || spot.column < 0 || spot.row >= side || spot.column >= side) return false;
    return board_rules::position_at(d, spot.row, spot.column).kind !=
           board_rules::BoardPosition::Kind::FILLER;
}

BoardSpot move_on_board(int d, BoardSpot from, FocusMove move) {
    if (!board_rules::has_layout(d)) return from;
    // A default BoardSpot is row 1, column 1, which is a cell in both layouts, so a focus on a
    // filler or off the board returns to a usable place.
    if (!is_focusable(d, from)) return BoardSpot{};
    const int side = board_rules::grid_num_for(d);
    const int dr = move == FocusMove::UP ? -1 : move == FocusMove::DOWN ? 1 : 0;
    const int dc = move == FocusMove::LEFT ? -1 : move == FocusMove::RIGHT ? 1 : 0;
    // Steps on until a focusable spot turns up or the board ends. With d = 3, moving right from
    // row 4, column 3 meets fillers in columns 4 to 6 and leaves the board, so the focus stays
    // put.
    for (BoardSpot s{from.row + dr, from.column + dc};
         s.row >= 0 && s.column >= 0 && s.row < side && s.column < side; s = {s.row + dr, s.column + dc})
        if (is_focusable(d, s)) return s;
    return from;
}

namespace {

// A box's span on one axis.
struct Span {
    float lo = 0.0f;
    float hi = 0.0f;
    float centre() const { return (lo + hi) * 0.5f; }
};

Span span(const FocusBox& b, bool horizontal) {
    return horizontal ? Span{b.x, b.x + b.w} : Span{b.y, b.y + b.h};
}

}  // namespace

int nearest_in_direction(const std::vector<FocusBox>& boxes, int from, FocusMove move) {
    if (from < 0 || from >= static_cast<int>(boxes.size())) return -1;
    const FocusBox& f = boxes[static_cast<size_t>(from)];
    const bool vertical = move == FocusMove::UP || move == FocusMove::DOWN;
    const bool backwards = move == FocusMove::UP || move == FocusMove::LEFT;
    // "Along" is the axis of movement and "across" the one at right angles to it; for UP and DOWN
    // along is y.
    const Span f_along = span(f, !vertical);
    const Span f_across = span(f, vertical);
    int best = -1;
    // Pairs compare by their first value, so the offset between centres only settles ties. On a
    // full tie the strict comparison below keeps the lower index.
    std::pair<float, float> best_cost{std::numeric_limits<float>::max(), 0.0f};
    for (int k = 0; k < static_cast<int>(boxes.size()); ++k) {
        if (k == from) continue;
        const Span along = span(boxes[static_cast<size_t>(k)], !vertical);
        const Span across = span(boxes[static_cast<size_t>(k)], vertical);
        // Only boxes whose centre lies that way; the distance is edge to edge, none when they overlap.
        const float ahead = backwards ? f_along.centre() - along.centre() : along.centre() - f_along.centre();
        // The half unit of slack keeps a box that is practically level with this one, off by
        // rounding for instance, from counting as ahead.
        if (ahead <= 0.5f) continue;
        const float distance = std::max(0.0f, backwards ? f_along.lo - along.hi : along.lo - f_along.hi);
        // Zero when the boxes overlap across the direction; otherwise the one positive difference
        // is the space between them.
        const float gap = std::max({0.0f, across.lo - f_across.hi, f_across.lo - across.hi});
        // Moving right from {0, 0, 10, 10}, a box at {30, 0, 10, 10} costs 20 + 3 * 0 = 20 and one
        // at {12, 18, 10, 10} costs 2 + 3 * 8 = 26, so the farther box in line wins.
        const std::pair<float, float> cost{distance + 3.0f * gap,
                                           std::abs(across.centre() - f_across.centre())};
        if (cost < best_cost) {
            best_cost = cost;
            best = k;
        }
    }
    return best;
}

FocusKey read_focus_key(std::string_view key) {
    // Names are matched exactly, including case. An unknown key leaves move empty and both flags
    // false, so any() is false.
    FocusKey k;
    k.tab = key == "Tab";
    k.press = key == "Space" || key == "Return" || key == "Keypad Enter";
    if (key == "Up") k.move = FocusMove::UP;
    if (key == "Down") k.move = FocusMove::DOWN;
    if (key == "Left") k.move = FocusMove::LEFT;
    if (key == "Right") k.move = FocusMove::RIGHT;
    return k;
}

// Forward and backwards are exact opposites in each case, so a step one way followed by a step the
// other returns to the same group. A new group has to be linked in both directions.
FocusGroup next_group(FocusGroup group, bool backwards) {
    switch (group) {
        case FocusGroup::BOARD:
            return backwards ? FocusGroup::BUTTONS : FocusGroup::EVIDENCE;
        case FocusGroup::EVIDENCE:
            return backwards ? FocusGroup::BOARD : FocusGroup::BUTTONS;
        case FocusGroup::BUTTONS:
            return backwards ? FocusGroup::EVIDENCE : FocusGroup::BOARD;
    }
    return FocusGroup::BOARD;
}

}  // namespace play_core

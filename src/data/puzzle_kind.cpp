/*
 * Converts between puzzle kinds and their names by scanning one shared table both ways, so the two
 * directions cannot disagree; NONE has no row, hence it gives an empty name and no name leads to
 * it.
 */
#include "data/puzzle_kind.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<PuzzleKind, std::string_view>, 5> KIND_NAMES{{
    {PuzzleKind::SLIDING_TILE, "sliding_tile"},
    {PuzzleKind::PATTERN_ORDER, "pattern_order"},
    {PuzzleKind::RUNE_FLIP, "rune_flip"},
    {PuzzleKind::COMBINATION_LOCK, "combination_lock"},
    {PuzzleKind::PHOTO_JIGSAW, "photo_jigsaw"},
}};

}  // namespace

std::string_view puzzle_kind_name(PuzzleKind kind) {
    for (const auto& [k, name] : KIND_NAMES)
        if (k == kind) return name;
    return {};
}

std::optional<PuzzleKind> puzzle_kind_from_name(std::string_view name) {
    for (const auto& [k, n] : KIND_NAMES)
        if (n == name) return k;
    return std::nullopt;
}

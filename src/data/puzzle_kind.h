#pragma once
// Which mini-puzzle a case carries, as the case list names it ("mitiKind"). The game loads the
// case's puzzle popup only for a case with a kind, and the case checker asks the same field
// whether the case must have a puzzle page, so the two never disagree.

#include <optional>
#include <string_view>

enum class PuzzleKind { NONE, SLIDING_TILE, PATTERN_ORDER, RUNE_FLIP, COMBINATION_LOCK, PHOTO_JIGSAW };

// "sliding_tile", "pattern_order", "rune_flip", "combination_lock", "photo_jigsaw"; "" for NONE.
std::string_view puzzle_kind_name(PuzzleKind kind);
// The kind a name stands for; none for a name that is no kind (the empty name included).
std::optional<PuzzleKind> puzzle_kind_from_name(std::string_view name);

#pragma once
// The board's categories: the clue category of headers and the card category of the card row.
// Their values differ; they are matched by name only (card_type_for / clue_type_for).

#include <optional>
#include <string_view>

enum class CLUE_TYPE { NONE = 0, JUESE = 1, DIDIAN = 2, WUQI = 3, DONGJI = 4 };

// The kind of header: a clickable BUTTON or a picture-only IMAGE.
enum class CLUE_TYPE_NODE { BUTTON = 0, IMAGE = 1 };

enum class CardType { JUESE = 0, DIDIAN = 1, WUQI = 2, DONGJI = 3 };

// The card category of the same name; none for NONE (and for values outside the enumeration).
std::optional<CardType> card_type_for(CLUE_TYPE clue_type);
CLUE_TYPE clue_type_for(CardType card_type);

// "J", "P", "W", "M" as the board's tables write them; "-" for NONE.
std::string_view clue_letter(CLUE_TYPE clue_type);

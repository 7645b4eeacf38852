/*
 * Converts between header and card categories and gives each header category its letter. The two
 * enumerations are offset by one, JUESE being 1 in one and 0 in the other, so the switches pair
 * them by name; a cast would pick the wrong category.
 */
#include "play/core/clue_type.h"

std::optional<CardType> card_type_for(CLUE_TYPE clue_type) {
    switch (clue_type) {
        case CLUE_TYPE::JUESE:
            return CardType::JUESE;
        case CLUE_TYPE::DIDIAN:
            return CardType::DIDIAN;
        case CLUE_TYPE::WUQI:
            return CardType::WUQI;
        case CLUE_TYPE::DONGJI:
            return CardType::DONGJI;
        // Without a default label, a compiler can warn when a newly added category has no case
        // here.
        case CLUE_TYPE::NONE:
            break;
    }
    return std::nullopt;
}

CLUE_TYPE clue_type_for(CardType card_type) {
    switch (card_type) {
        case CardType::JUESE:
            return CLUE_TYPE::JUESE;
        case CardType::DIDIAN:
            return CLUE_TYPE::DIDIAN;
        case CardType::WUQI:
            return CLUE_TYPE::WUQI;
        case CardType::DONGJI:
            return CLUE_TYPE::DONGJI;
    }
    // Only a value outside the enumeration gets this far.
    return CLUE_TYPE::NONE;
}

std::string_view clue_letter(CLUE_TYPE clue_type) {
    switch (clue_type) {
        case CLUE_TYPE::JUESE:
            return "J";
        case CLUE_TYPE::DIDIAN:
            return "P";
        case CLUE_TYPE::WUQI:
            return "W";
        case CLUE_TYPE::DONGJI:
            return "M";
        case CLUE_TYPE::NONE:
            break;
    }
    return "-";
}

/*
 * Copies the level service's three counters into a plain value that rank rules can work on, and
 * writes such a value back.
 */
#include "play/level_progress.h"

#include "services/level_manager.h"

play_core::Progress progress_of(const LevelManager& level) {
    // The braces fill Progress by position, so this order must match its field order.
    return {level.get_highest_level_index(), level.get_current_star_level(), level.get_current_title_level()};
}

void store_progress(LevelManager& level, const play_core::Progress& progress) {
    level.set_highest_level_index(progress.highest_level_index);
    level.set_current_star_level(progress.star_level);
    level.set_current_title_level(progress.title_level);
}

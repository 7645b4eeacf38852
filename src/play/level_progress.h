#pragma once
// The level service's three counters as the play core's Progress, and back.

#include "play/core/progress.h"

class LevelManager;

play_core::Progress progress_of(const LevelManager& level);
void store_progress(LevelManager& level, const play_core::Progress& progress);

#pragma once
// The pictures the game screen's first frame shows that its own layout does not name: the card
// and cell layouts its board builds in code, and the current case's category pictures. A switch
// to the game asks for them ahead, with the layout's, while its cover plays.

#include <string>
#include <vector>

std::vector<std::string> game_first_frame_pictures(int level_index);

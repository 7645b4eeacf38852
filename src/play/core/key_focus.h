#pragma once
// Keyboard focus as plain rules: the arrow keys over the board's headers and cells (fillers are
// stepped over), the arrow keys over a group of buttons by where they sit on screen, and Tab
// through the screen's groups.

#include <optional>
#include <string_view>
#include <vector>

namespace play_core {

enum class FocusMove { UP, DOWN, LEFT, RIGHT };

// What a key (by its SDL name) does to a focus: move it, go to the next place (Tab), press.
struct FocusKey {
    std::optional<FocusMove> move;
    bool tab = false;
    bool press = false;  // Space, Enter or the keypad's Enter
    bool any() const { return move || tab || press; }
};
FocusKey read_focus_key(std::string_view key_name);

// A position of the board's layout: layout row and column.
struct BoardSpot {
    int row = 1;
    int column = 1;
    bool operator==(const BoardSpot&) const = default;
};

// The first header or cell from `from` in that direction on a board of d categories, stepping over
// fillers; `from` itself at an edge. A spot that holds no header or cell goes to the first cell.
BoardSpot move_on_board(int different_clues_num, BoardSpot from, FocusMove move);
// Whether the spot holds a header or a cell.
bool is_focusable(int different_clues_num, BoardSpot spot);

// A box on screen: top-left corner and size.
struct FocusBox {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// The box nearest to boxes[from] whose centre lies that way, edge to edge; a gap across the
// direction counts three times, so a box in line wins over a closer one off to the side, and of
// two equally near the one more in line wins. -1 when none lies that way.
int nearest_in_direction(const std::vector<FocusBox>& boxes, int from, FocusMove move);

// The screen's groups in Tab order.
enum class FocusGroup { BOARD, EVIDENCE, BUTTONS };
FocusGroup next_group(FocusGroup group, bool backwards);

}  // namespace play_core

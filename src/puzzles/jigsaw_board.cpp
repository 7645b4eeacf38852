/*
 * Holds the positions, stacking order and groups of nine fragments, with the groups kept as a
 * union-find forest in parent_. A drag runs from start_drag through drag_to to the header's
 * end_drag, which alternates best_snap and join until no pair fits, then calls complete once
 * all_merged holds. reset copies the correct positions, so set_correct_positions has to come
 * before it, and shuffle comes after it because it changes positions alone.
 */
#include "puzzles/jigsaw_board.h"

#include <cmath>

// The table is symmetric, so a fitting pair is found whichever of the two groups was dragged.
// Fragments 2 and 3 are not neighbours: index 2 ends the first row and 3 starts the second.
const std::array<std::vector<int>, JigsawBoard::PIECE_COUNT>& JigsawBoard::neighbors() {
    static const std::array<std::vector<int>, PIECE_COUNT> table = {{
        {1, 3},
        {0, 2, 4},
        {1, 5},
        {0, 4, 6},
        {1, 3, 5, 7},
        {2, 4, 8},
        {3, 7},
        {4, 6, 8},
        {5, 7},
    }};
    return table;
}

void JigsawBoard::set_correct_positions(const std::array<eng::Vec2, PIECE_COUNT>& positions) {
    correct_ = positions;
}

// The second loop shortens the path it walked: with 0 -> 1 -> 2, asking for 0 leaves both 0 and 1
// pointing straight at 2. Even a lookup can therefore write to parent_.
int JigsawBoard::find_root(int i) {
    int root = i;
    while (parent_[static_cast<size_t>(root)] != root) root = parent_[static_cast<size_t>(root)];
    while (parent_[static_cast<size_t>(i)] != root) {
        const int next = parent_[static_cast<size_t>(i)];
        parent_[static_cast<size_t>(i)] = root;
        i = next;
    }
    return root;
}

void JigsawBoard::join(int a, int b) {
    const int ra = find_root(a);
    const int rb = find_root(b);
    // Linking root to root brings over both whole groups; linking a itself would leave the rest of
    // its group behind.
    if (ra != rb) parent_[static_cast<size_t>(ra)] = rb;
}

std::vector<int> JigsawBoard::group_members(int i) {
    std::vector<int> out;
    const int root = find_root(i);
    for (int k = 0; k < PIECE_COUNT; ++k)
        if (find_root(k) == root) out.push_back(k);
    return out;
}

bool JigsawBoard::all_merged() {
    const int root = find_root(0);
    for (int k = 1; k < PIECE_COUNT; ++k)
        if (find_root(k) != root) return false;
    return true;
}

void JigsawBoard::reset() {
    for (int k = 0; k < PIECE_COUNT; ++k) {
        parent_[static_cast<size_t>(k)] = k;
        positions_[static_cast<size_t>(k)] = correct_[static_cast<size_t>(k)];
        z_[static_cast<size_t>(k)] = 0;
    }
    z_counter_ = 0;
    solved_ = false;
    dragging_ = false;
    drag_index_ = -1;
}

void JigsawBoard::shuffle(eng::Random& random) {
    for (auto& p : positions_)
        p = {static_cast<float>(random.range_real(SHUFFLE_MIN.x, SHUFFLE_MAX.x)),
             static_cast<float>(random.range_real(SHUFFLE_MIN.y, SHUFFLE_MAX.y))};
}

bool JigsawBoard::start_drag(int i, eng::Vec2 p) {
    if (solved_ || i < 0 || i >= PIECE_COUNT) return false;
    dragging_ = true;
    drag_index_ = i;
    last_pointer_ = p;
    ++z_counter_;
    // The whole group gets the same new number, higher than any given since the last reset, so it
    // rises together.
    for (int m : group_members(i)) z_[static_cast<size_t>(m)] = z_counter_;
    return true;
}

bool JigsawBoard::drag_to(eng::Vec2 p) {
    if (!dragging_ || solved_) return false;
    const eng::Vec2 motion = p - last_pointer_;
    last_pointer_ = p;
    if (motion == eng::Vec2{}) return true;
    for (int m : group_members(drag_index_)) positions_[static_cast<size_t>(m)] += motion;
    return true;
}

// Example: the correct places are a (0,0) and b (100,0), the present ones a (10,5) and b (120,5).
// Expected is (-100,0), actual (-110,0), the error 10, and the correction (10,0) moves a to
// (20,5), exactly 100 left of b.
std::optional<JigsawBoard::Snap> JigsawBoard::best_snap(int index) {
    float best_error = SNAP_TOLERANCE;
    std::optional<Snap> best;
    const int root = find_root(index);
    for (int a = 0; a < PIECE_COUNT; ++a) {
        if (find_root(a) != root) continue;
        for (int b : neighbors()[static_cast<size_t>(a)]) {
            // Pairs inside the group are skipped, so each join lowers the number of groups and the
            // loop in end_drag ends after at most eight joins.
            if (find_root(b) == root) continue;
            const eng::Vec2 expected = correct_[static_cast<size_t>(a)] - correct_[static_cast<size_t>(b)];
            const eng::Vec2 actual = positions_[static_cast<size_t>(a)] - positions_[static_cast<size_t>(b)];
            const eng::Vec2 diff = actual - expected;
            const float error = std::sqrt(diff.x * diff.x + diff.y * diff.y);
            // The comparison is strict: an error of exactly SNAP_TOLERANCE does not snap.
            if (error < best_error) {
                best_error = error;
                best = Snap{a, b, expected - actual};
            }
        }
    }
    return best;
}

void JigsawBoard::complete() {
    solved_ = true;
    dragging_ = false;
    drag_index_ = -1;
}

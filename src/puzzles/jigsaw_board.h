#pragma once
// The rules of the photo jigsaw, without nodes: nine fragments with their correct positions, the
// groups they have joined (a union-find), the drag of a group and the snap search that joins a
// dropped group to a fitting neighbour. Positions are in the content area's coordinates.

#include <array>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/random.h"

class JigsawBoard {
public:
    static constexpr int PIECE_COUNT = 9;
    static constexpr float SNAP_TOLERANCE = 50.0f;
    static constexpr eng::Vec2 SHUFFLE_MIN{-260.0f, -230.0f};
    static constexpr eng::Vec2 SHUFFLE_MAX{100.0f, 100.0f};

    // Fragment i sits at row i / 3, column i % 3; its neighbours left, right, above, below, by index.
    static const std::array<std::vector<int>, PIECE_COUNT>& neighbors();

    struct Snap {
        int from = -1;  // a member of the dragged group
        int to = -1;    // its neighbour in another group
        eng::Vec2 correction;
    };
    struct DropResult {
        int snaps = 0;        // joins made by the snap loop
        bool merged = false;  // all nine now form one group: the puzzle is complete
    };

    void set_correct_positions(const std::array<eng::Vec2, PIECE_COUNT>& positions);
    eng::Vec2 correct_position(int i) const { return correct_[static_cast<size_t>(i)]; }
    eng::Vec2 position(int i) const { return positions_[static_cast<size_t>(i)]; }
    void set_position(int i, eng::Vec2 p) { positions_[static_cast<size_t>(i)] = p; }
    int z_order(int i) const { return z_[static_cast<size_t>(i)]; }
    int z_counter() const { return z_counter_; }

    bool solved() const { return solved_; }
    bool dragging() const { return dragging_; }
    int drag_index() const { return drag_index_; }

    int find_root(int i);
    void join(int a, int b);
    // Members of i's group in increasing index.
    std::vector<int> group_members(int i);
    bool all_merged();

    // Every fragment its own group at its correct position, drawing order 0, unlocked.
    void reset();
    // Every fragment at a uniformly random position inside the scatter rectangle.
    void shuffle(eng::Random& random);

    // A press on fragment i at pointer p: raises its group above the others. False when solved.
    bool start_drag(int i, eng::Vec2 p);
    // Moves the dragged group by the pointer's motion since the last one. False when not dragging.
    bool drag_to(eng::Vec2 p);
    // Ends a drag and runs the snap loop; on_snap is called after each join.
    template <class OnSnap>
    DropResult end_drag(OnSnap&& on_snap) {
        DropResult r;
        if (!dragging_) return r;
        const int index = drag_index_;
        dragging_ = false;
        drag_index_ = -1;
        if (solved_) return r;
        while (std::optional<Snap> snap = best_snap(index)) {
            for (int m : group_members(index)) positions_[static_cast<size_t>(m)] += snap->correction;
            join(snap->from, snap->to);
            ++r.snaps;
            on_snap(*snap);
        }
        if (all_merged()) {
            complete();
            r.merged = true;
        }
        return r;
    }
    DropResult end_drag() {
        return end_drag([](const Snap&) {});
    }
    // The pair of the dragged group and a neighbour outside it with the smallest error below the
    // tolerance (the first met among equals), or none.
    std::optional<Snap> best_snap(int index);
    // Locks the board: solved, no drag.
    void complete();

private:
    std::array<eng::Vec2, PIECE_COUNT> correct_{};
    std::array<eng::Vec2, PIECE_COUNT> positions_{};
    std::array<int, PIECE_COUNT> parent_{0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::array<int, PIECE_COUNT> z_{};
    int z_counter_ = 0;
    bool solved_ = false;
    bool dragging_ = false;
    int drag_index_ = -1;
    eng::Vec2 last_pointer_;
};

/*
 * Arranges the visible child controls of a container in a row, a column, a grid, inside margins or
 * around the centre. Container::sort_children drives it: it collects the children with their
 * minimum sizes once, lets the class's measure turn that list into a content minimum, grows the
 * container to fit, then hands the same list to place. That order matters, because place divides
 * up size() as it finds it. Nested containers report their minimum through the same measure, so
 * sizes build up from the innermost one.
 */
#include "engine/containers.h"

#include <cmath>
#include <set>

namespace eng {
namespace {

constexpr std::string_view THEME_PREFIX = "theme_override_constants/";

const char* const MARGIN_NAMES[] = {"margin_left", "margin_top", "margin_right", "margin_bottom"};

Vec2 max_minimum(const std::vector<Container::Item>& items) {
    Vec2 m;
    for (const Container::Item& it : items) m = {std::max(m.x, it.min.x), std::max(m.y, it.min.y)};
    return m;
}

// Shares `avail` among expanding slots; a slot whose minimum is above its share keeps its minimum
// and leaves the sharing (largest minimum first), as Godot's containers do.
float expanded_share(std::vector<float> mins_of_expanding, float avail) {
    // Each round either returns or drops one slot, so the loop ends. With 100 to share among
    // minimums 70, 10 and 10, the first share is 33.3; 70 is above it and leaves, and the
    // remaining 30 gives the other two 15 each.
    while (!mins_of_expanding.empty()) {
        const float share = avail / static_cast<float>(mins_of_expanding.size());
        auto largest = std::max_element(mins_of_expanding.begin(), mins_of_expanding.end());
        if (*largest <= share) return share;
        avail -= *largest;
        mins_of_expanding.erase(largest);
    }
    // Reached when no slot is left to share. Callers take the larger of this and the slot's
    // minimum, so 0 means each slot keeps its minimum.
    return 0.0f;
}

}  // namespace

// --- Container ---

const ClassInfo& Container::static_class_info() {
    static const ClassInfo info = ClassBuilder<Container>("Container", &Control::static_class_info()).build();
    return info;
}

Container::Container() : Container(std::string()) {}

Container::Container(std::string name) : Control(std::move(name)) {
    // Containers arrange; clicks on their empty parts go on to what holds them.
    set_mouse_filter(MouseFilter::PASS);
}

void Container::fit_child_in_rect(Control& child, const Rect2& rect) {
    fit_child_in_rect(child, rect, child.minimum_size());
}

void Container::fit_child_in_rect(Control& child, const Rect2& rect, Vec2 min) {
    Vec2 pos = rect.position, size = rect.size;
    auto fit_axis = [](int flags, float min_size, float& p, float& s) {
        // Fill wins over the shrink flags: position and size stay those of the whole slot.
        if (flags & SIZE_FILL) return;
        // A minimum larger than the slot is cut to the slot. In a slot of 100, a minimum of 31 is
        // centred at floor(34.5) = 34 or, shrunk to the end, starts at 69; with neither shrink
        // flag it stays at the start.
        const float used = std::min(min_size, s);
        if (flags & SIZE_SHRINK_CENTER)
            p += std::floor((s - used) * 0.5f);
        else if (flags & SIZE_SHRINK_END)
            p += s - used;
        s = used;
    };
    fit_axis(child.size_flags_h(), min.x, pos.x, size.x);
    fit_axis(child.size_flags_v(), min.y, pos.y, size.y);
    child.set_position(pos);
    child.set_size(size);
}

std::vector<Container::Item> Container::layout_items() const {
    std::vector<Item> out;
    out.reserve(children().size());
    for (const auto& c : children()) {
        // A hidden child gets no Item, so it takes up neither room nor a separation. The control
        // check also makes the cast below valid.
        if (!c->is_control() || !c->is_visible()) continue;
        auto* control = static_cast<Control*>(c.get());
        out.push_back({control, control->minimum_size()});
    }
    return out;
}

void Container::sort_children() {
    const std::vector<Item> items = layout_items();
    const Vec2 content = measure(items);
    // Repeats the larger-of-both rule of Control::minimum_size by hand, so a change to that rule
    // has to be made in both places.
    const Vec2 own = to_vec2(get_property("custom_minimum_size"));  // without measuring again
    const Vec2 min(std::max(content.x, own.x), std::max(content.y, own.y));
    const Vec2 s = size();
    // Only grows, each axis by itself: with a minimum of 120x50, a size of 110x60 becomes 120x60.
    if (s.x < min.x || s.y < min.y) set_size({std::max(s.x, min.x), std::max(s.y, min.y)});
    place(items);
}

// --- BoxContainer ---

BoxContainer::BoxContainer(bool vertical, std::string name)
    : Container(std::move(name)), vertical_(vertical) {}

Vec2 BoxContainer::measure(const std::vector<Item>& items) const {
    Vec2 m;
    for (const Item& it : items) {
        if (vertical_)
            m = {std::max(m.x, it.min.x), m.y + it.min.y};
        else
            m = {m.x + it.min.x, std::max(m.y, it.min.y)};
    }
    // Separations lie between items only: widths 20, 30 and 40 with separation 4 give 90 + 8 = 98.
    // The empty case is split off because size() - 1 is unsigned and would wrap to a huge number.
    const float seps = items.empty() ? 0.0f : separation_ * static_cast<float>(items.size() - 1);
    (vertical_ ? m.y : m.x) += seps;
    return m;
}

void BoxContainer::place(const std::vector<Item>& items) {
    if (items.empty()) return;
    const float main_size = vertical_ ? size().y : size().x;
    const float cross_size = vertical_ ? size().x : size().y;
    std::vector<float> expanding_mins;
    float total_min = 0.0f;
    for (const Item& it : items) {
        const float m = vertical_ ? it.min.y : it.min.x;
        total_min += m;
        const int flags = vertical_ ? it.control->size_flags_v() : it.control->size_flags_h();
        if (flags & SIZE_EXPAND) expanding_mins.push_back(m);
    }
    const float seps = separation_ * static_cast<float>(items.size() - 1);
    const float spare = std::max(0.0f, main_size - seps - total_min);
    float share = 0.0f;
    if (!expanding_mins.empty()) {
        float expanding_total = 0.0f;
        for (float m : expanding_mins) expanding_total += m;
        // Expanding slots share the spare length plus their own minimums, that is, all that the
        // fixed items and separations leave. In 300 with separation 4 and minimums 50, 20 and 30,
        // the last two expanding, spare is 300 - 8 - 100 = 192, the pool 192 + 50 = 242 and the
        // share 121; 50 + 121 + 121 + 8 fills the 300.
        share = expanded_share(expanding_mins, spare + expanding_total);
    }
    float offset = 0.0f;
    // Alignment matters only when no item expands, since expanding items use up the spare length
    // themselves.
    if (expanding_mins.empty()) {
        if (alignment_ == BoxAlignment::CENTER) offset = std::floor(spare * 0.5f);
        if (alignment_ == BoxAlignment::END) offset = spare;
    }
    for (const Item& it : items) {
        const int flags = vertical_ ? it.control->size_flags_v() : it.control->size_flags_h();
        const float m = vertical_ ? it.min.y : it.min.x;
        // An item whose minimum is above the share was dropped from the sharing and keeps that
        // minimum.
        const float length = (flags & SIZE_EXPAND) ? std::max(share, m) : m;
        const Rect2 slot =
            vertical_ ? Rect2(0, offset, cross_size, length) : Rect2(offset, 0, length, cross_size);
        fit_child_in_rect(*it.control, slot, it.min);
        offset += length + separation_;
    }
}

const ClassInfo& BoxContainer::static_class_info() {
    static const ClassInfo info = [] {
        ClassBuilder<BoxContainer> b("BoxContainer", &Container::static_class_info());
        b.property(
            "alignment", [](const BoxContainer& self) { return static_cast<int>(self.alignment_); },
            [](BoxContainer& self, const Variant& value) {
                // Takes a name or the enum's number; an unknown name or a number outside 0 to 2,
                // such as the fallback -1, leaves the alignment as it was.
                if (auto s = std::get_if<std::string>(&value)) {
                    if (*s == "begin")
                        self.alignment_ = BoxAlignment::BEGIN;
                    else if (*s == "center")
                        self.alignment_ = BoxAlignment::CENTER;
                    else if (*s == "end")
                        self.alignment_ = BoxAlignment::END;
                } else {
                    const int i = to_int(value, -1);
                    if (i >= 0 && i <= 2) self.alignment_ = static_cast<BoxAlignment>(i);
                }
            });
        // Layouts write a constant as it stands or under its theme-override name.
        for (const std::string& prefix : {std::string(), std::string(THEME_PREFIX)})
            b.property(
                prefix + "separation", [](const BoxContainer& self) { return self.separation_; },
                [](BoxContainer& self, const Variant& value) {
                    self.separation_ = to_float(value, self.separation_);
                });
        return b.build();
    }();
    return info;
}

const ClassInfo& HBoxContainer::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<HBoxContainer>("HBoxContainer", &BoxContainer::static_class_info()).build();
    return info;
}

const ClassInfo& VBoxContainer::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<VBoxContainer>("VBoxContainer", &BoxContainer::static_class_info()).build();
    return info;
}

// --- GridContainer ---

namespace {

struct GridMetrics {
    std::vector<float> col_min, row_min;
    std::set<int> col_expand, row_expand;
};

// Divides by columns, so it needs at least 1, which set_columns ensures.
GridMetrics measure_grid(const std::vector<Container::Item>& items, int columns) {
    GridMetrics g;
    const int n = static_cast<int>(items.size());
    // With fewer items than columns, the unused columns get no entry and so add no separation.
    const int cols = std::min(n, columns);
    // Rounds up: 5 items in 3 columns give (5 + 2) / 3 = 2 rows, with item 4 in column 1 of row 1.
    const int rows = (n + columns - 1) / columns;
    g.col_min.assign(static_cast<size_t>(cols), 0.0f);
    g.row_min.assign(static_cast<size_t>(rows), 0.0f);
    for (int i = 0; i < n; ++i) {
        const size_t col = static_cast<size_t>(i % columns), row = static_cast<size_t>(i / columns);
        const Container::Item& it = items[static_cast<size_t>(i)];
        g.col_min[col] = std::max(g.col_min[col], it.min.x);
        g.row_min[row] = std::max(g.row_min[row], it.min.y);
        // One expanding child is enough to make its whole column, or row, expand.
        if (it.control->size_flags_h() & SIZE_EXPAND) g.col_expand.insert(static_cast<int>(col));
        if (it.control->size_flags_v() & SIZE_EXPAND) g.row_expand.insert(static_cast<int>(row));
    }
    return g;
}

float sum(const std::vector<float>& v) {
    float s = 0.0f;
    for (float x : v) s += x;
    return s;
}

// Lengths of each column (or row): the minimum, or an equal share of the spare space when expanding.
std::vector<float> grid_lengths(const std::vector<float>& mins, const std::set<int>& expand, float total,
                                float sep) {
    std::vector<float> lengths = mins;
    if (expand.empty() || mins.empty()) return lengths;
    // What remains after separations and fixed columns goes to the expanding ones. Minimums 40, 60
    // and 20 in 208 with separation 4, the last two expanding: 208 - 8 - 40 = 160, a share of 80
    // each, so the lengths are 40, 80 and 80.
    float avail = total - sep * static_cast<float>(mins.size() - 1);
    std::vector<float> expanding;
    for (size_t i = 0; i < mins.size(); ++i) {
        if (expand.count(static_cast<int>(i)))
            expanding.push_back(mins[i]);
        else
            avail -= mins[i];
    }
    const float share = expanded_share(expanding, avail);
    for (int i : expand) lengths[static_cast<size_t>(i)] = std::max(lengths[static_cast<size_t>(i)], share);
    return lengths;
}

}  // namespace

Vec2 GridContainer::measure(const std::vector<Item>& items) const {
    // An empty grid has no columns, and size() - 1 below would wrap.
    if (items.empty()) return {};
    const GridMetrics g = measure_grid(items, columns_);
    return {sum(g.col_min) + h_separation_ * static_cast<float>(g.col_min.size() - 1),
            sum(g.row_min) + v_separation_ * static_cast<float>(g.row_min.size() - 1)};
}

void GridContainer::place(const std::vector<Item>& items) {
    if (items.empty()) return;
    const GridMetrics g = measure_grid(items, columns_);
    const std::vector<float> widths = grid_lengths(g.col_min, g.col_expand, size().x, h_separation_);
    const std::vector<float> heights = grid_lengths(g.row_min, g.row_expand, size().y, v_separation_);
    float y = 0.0f;
    for (size_t row = 0; row < heights.size(); ++row) {
        float x = 0.0f;
        for (size_t col = 0; col < widths.size(); ++col) {
            // Items run row by row. widths can be shorter than columns_, but only when all items
            // fit in the first row, where row * columns_ is 0.
            const size_t i = row * static_cast<size_t>(columns_) + col;
            if (i >= items.size()) break;
            fit_child_in_rect(*items[i].control, {x, y, widths[col], heights[row]}, items[i].min);
            x += widths[col] + h_separation_;
        }
        y += heights[row] + v_separation_;
    }
}

const ClassInfo& GridContainer::static_class_info() {
    static const ClassInfo info = [] {
        ClassBuilder<GridContainer> b("GridContainer", &Container::static_class_info());
        b.property(
            "columns", [](const GridContainer& self) { return self.columns_; },
            [](GridContainer& self, const Variant& value) {
                self.set_columns(to_int(value, self.columns_));
            });
        for (const std::string& prefix : {std::string(), std::string(THEME_PREFIX)}) {
            b.property(
                prefix + "h_separation", [](const GridContainer& self) { return self.h_separation_; },
                [](GridContainer& self, const Variant& value) {
                    self.h_separation_ = to_float(value, self.h_separation_);
                });
            b.property(
                prefix + "v_separation", [](const GridContainer& self) { return self.v_separation_; },
                [](GridContainer& self, const Variant& value) {
                    self.v_separation_ = to_float(value, self.v_separation_);
                });
        }
        return b.build();
    }();
    return info;
}

// --- MarginContainer ---

void MarginContainer::set_margins(float left, float top, float right, float bottom) {
    margins_[0] = left;
    margins_[1] = top;
    margins_[2] = right;
    margins_[3] = bottom;
}

Vec2 MarginContainer::measure(const std::vector<Item>& items) const {
    const Vec2 m = max_minimum(items);
    return {m.x + margins_[0] + margins_[2], m.y + margins_[1] + margins_[3]};
}

void MarginContainer::place(const std::vector<Item>& items) {
    // A size of 200x100 with margins 10, 5, 20 and 15 leaves a rectangle of 170x80 at (10, 5).
    // Each child is fitted into that same rectangle, so several children can overlap.
    const Rect2 inner(margins_[0], margins_[1], size().x - margins_[0] - margins_[2],
                      size().y - margins_[1] - margins_[3]);
    for (const Item& it : items) fit_child_in_rect(*it.control, inner, it.min);
}

const ClassInfo& MarginContainer::static_class_info() {
    static const ClassInfo info = [] {
        ClassBuilder<MarginContainer> b("MarginContainer", &Container::static_class_info());
        // A Color serves here as a carrier of four numbers, with left, top, right and bottom in r,
        // g, b and a. A single number sets all four sides, and nil changes nothing.
        b.write_only("margins", PropertyKind::FLOAT, [](MarginContainer& self, const Variant& value) {
            if (auto c = std::get_if<Color>(&value))
                self.set_margins(c->r, c->g, c->b, c->a);
            else if (!is_nil(value)) {
                const float m = to_float(value, self.margins_[0]);
                self.set_margins(m, m, m, m);
            }
        });
        // Four sides under two names each. The lambdas capture i by value because the table keeps
        // them after the loop has ended.
        for (const std::string& prefix : {std::string(), std::string(THEME_PREFIX)})
            for (int i = 0; i < 4; ++i)
                b.property(
                    prefix + MARGIN_NAMES[i], [i](const MarginContainer& self) { return self.margins_[i]; },
                    [i](MarginContainer& self, const Variant& value) {
                        self.margins_[i] = to_float(value, self.margins_[i]);
                    });
        return b.build();
    }();
    return info;
}

// --- CenterContainer ---

Vec2 CenterContainer::measure(const std::vector<Item>& items) const {
    return max_minimum(items);
}

void CenterContainer::place(const std::vector<Item>& items) {
    for (const Item& it : items) {
        // With use_top_left_ the child's top-left corner goes on the centre, otherwise its middle
        // does. A 40x20 child in 101x50 comes to (30.5, 15), floored to (30, 15) to keep whole
        // pixels.
        const Vec2 pos = use_top_left_ ? size() * 0.5f : (size() - it.min) * 0.5f;
        it.control->set_position({std::floor(pos.x), std::floor(pos.y)});
        // Size flags play no part here: the child gets exactly its minimum size.
        it.control->set_size(it.min);
    }
}

const ClassInfo& CenterContainer::static_class_info() {
    static const ClassInfo info =
        ClassBuilder<CenterContainer>("CenterContainer", &Container::static_class_info())
            .property(
                "use_top_left", [](const CenterContainer& self) { return self.use_top_left_; },
                [](CenterContainer& self, const Variant& value) {
                    self.use_top_left_ = to_bool(value, self.use_top_left_);
                })
            .build();
    return info;
}

}  // namespace eng

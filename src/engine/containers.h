#pragma once
// Containers place their children every layout pass: boxes in a row or column (separation,
// alignment, expand/fill by size flags), grids, margins and centring. A container is never
// smaller than its minimum size, which it measures from its children.

#include <vector>

#include "engine/control.h"

namespace eng {

class Container : public Control {
public:
    Container();
    explicit Container(std::string name);
    ENG_CLASS_INFO()

    // Places a child in a rectangle by its size flags: filling it, or at its minimum size at the
    // start, centre or end of it.
    static void fit_child_in_rect(Control& child, const Rect2& rect);
    static void fit_child_in_rect(Control& child, const Rect2& rect, Vec2 child_minimum);

    // A child the container places (visible controls, in order) with its minimum size.
    struct Item {
        Control* control;
        Vec2 min;
    };
    std::vector<Item> layout_items() const;

    Vec2 content_minimum_size() const override { return measure(layout_items()); }
    void sort_children() final;

protected:
    virtual Vec2 measure(const std::vector<Item>& items) const = 0;
    virtual void place(const std::vector<Item>& items) = 0;
};

enum class BoxAlignment { BEGIN = 0, CENTER = 1, END = 2 };

class BoxContainer : public Container {
public:
    BoxContainer(bool vertical, std::string name);
    ENG_CLASS_INFO()

    float separation() const { return separation_; }
    void set_separation(float s) { separation_ = s; }
    void set_alignment(BoxAlignment a) { alignment_ = a; }

protected:
    Vec2 measure(const std::vector<Item>& items) const override;
    void place(const std::vector<Item>& items) override;

private:
    bool vertical_;
    float separation_ = 4.0f;
    BoxAlignment alignment_ = BoxAlignment::BEGIN;
};

class HBoxContainer : public BoxContainer {
public:
    ENG_CLASS_INFO()
    HBoxContainer() : BoxContainer(false, {}) {}
    explicit HBoxContainer(std::string name) : BoxContainer(false, std::move(name)) {}
};

class VBoxContainer : public BoxContainer {
public:
    ENG_CLASS_INFO()
    VBoxContainer() : BoxContainer(true, {}) {}
    explicit VBoxContainer(std::string name) : BoxContainer(true, std::move(name)) {}
};

class GridContainer : public Container {
public:
    using Container::Container;
    ENG_CLASS_INFO()

    int columns() const { return columns_; }
    void set_columns(int columns) { columns_ = std::max(1, columns); }
    void set_separation(float h, float v) {
        h_separation_ = h;
        v_separation_ = v;
    }

protected:
    Vec2 measure(const std::vector<Item>& items) const override;
    void place(const std::vector<Item>& items) override;

private:
    int columns_ = 1;
    float h_separation_ = 4.0f;
    float v_separation_ = 4.0f;
};

class MarginContainer : public Container {
public:
    using Container::Container;
    ENG_CLASS_INFO()

    void set_margins(float left, float top, float right, float bottom);

protected:
    Vec2 measure(const std::vector<Item>& items) const override;
    void place(const std::vector<Item>& items) override;

private:
    float margins_[4] = {0, 0, 0, 0};  // left, top, right, bottom
};

class CenterContainer : public Container {
public:
    using Container::Container;
    ENG_CLASS_INFO()

protected:
    Vec2 measure(const std::vector<Item>& items) const override;
    void place(const std::vector<Item>& items) override;

private:
    bool use_top_left_ = false;
};

}  // namespace eng

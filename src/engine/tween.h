/*
 * Describes timed sequences for nodes and the tweeners they are built from. The tween_ methods
 * return references to tweeners, which callers then adjust with chained setters, while Tween keeps
 * ownership in steps_. An outside driver calls advance(dt) until it returns false; current_step_,
 * step_time_ and loops_done_ hold the progress between those calls. Killing, finishing or losing
 * the owner ends a tween, while pausing leaves it valid.
 */
#pragma once
// Tweens: steps run one after another; the tweeners within a step run side by side.
// A tween belongs to a node and dies with it. A timer is a tween that animates nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/easing.h"
#include "engine/signal.h"
#include "engine/variant.h"

namespace eng {

class Node;

// Common part of the tweeners: a delay, an easing choice and the start/step pair that each kind
// fills in as needed. The setters return *this, so calls can be chained on the reference a Tween
// hands out.
class Tweener {
public:
    virtual ~Tweener() = default;
    Tweener& set_delay(double seconds) {
        delay_ = seconds;
        return *this;
    }
    // The flag records that a curve was chosen, so an explicit LINEAR can be told from the
    // untouched initial value.
    Tweener& set_trans(Trans t) {
        trans_ = t;
        has_trans_ = true;
        return *this;
    }
    Tweener& set_ease(Ease e) {
        ease_ = e;
        has_ease_ = true;
        return *this;
    }

    // Internal: start/advance. Returns true when finished.
    virtual void start() {}
    virtual bool step(double elapsed_in_step) = 0;
    // Counts the delay as well. A kind without a duration, such as CallbackTweener, keeps this
    // version; the timed kinds add their own length, so a delay of 0.5 and a duration of 1 give
    // 1.5.
    virtual double total_time() const { return delay_; }

protected:
    friend class Tween;
    double delay_ = 0.0;
    Trans trans_ = Trans::LINEAR;
    Ease ease_ = Ease::IN_OUT;
    bool has_trans_ = false;
    bool has_ease_ = false;
    float eased(float t) const { return ease(trans_, ease_, t); }
};

class PropertyTweener : public Tweener {
public:
    PropertyTweener(Node* target, std::string property, Variant final_value, double duration);
    PropertyTweener& from(Variant value) {
        from_ = std::move(value);
        has_from_ = true;
        return *this;
    }
    PropertyTweener& as_relative() {
        relative_ = true;
        return *this;
    }
    // Hides the base setter to return the derived type. Without it, a chain such as
    // set_delay(1).from(v) would not compile, because Tweener has no from().
    PropertyTweener& set_delay(double s) {
        Tweener::set_delay(s);
        return *this;
    }
    PropertyTweener& set_trans(Trans t) {
        Tweener::set_trans(t);
        return *this;
    }
    PropertyTweener& set_ease(Ease e) {
        Tweener::set_ease(e);
        return *this;
    }

    void start() override;
    bool step(double elapsed) override;
    double total_time() const override { return delay_ + duration_; }

private:
    Node* target_;
    // target_ is a plain pointer that owns nothing; this weak handle lets the target's end be
    // noticed without keeping it alive.
    std::weak_ptr<void> target_life_;
    std::string property_;
    Variant final_;
    Variant from_;
    Variant start_value_;
    Variant end_value_;
    double duration_;
    // A separate flag is needed because a nil Variant could itself be given as the starting value.
    bool has_from_ = false;
    bool relative_ = false;
};

class MethodTweener : public Tweener {
public:
    MethodTweener(std::function<void(const Variant&)> fn, Variant from, Variant to, double duration)
        : fn_(std::move(fn)), from_(std::move(from)), to_(std::move(to)), duration_(duration) {}
    MethodTweener& set_delay(double s) {
        Tweener::set_delay(s);
        return *this;
    }
    MethodTweener& set_trans(Trans t) {
        Tweener::set_trans(t);
        return *this;
    }
    MethodTweener& set_ease(Ease e) {
        Tweener::set_ease(e);
        return *this;
    }
    bool step(double elapsed) override;
    double total_time() const override { return delay_ + duration_; }

private:
    std::function<void(const Variant&)> fn_;
    Variant from_, to_;
    double duration_;
};

class CallbackTweener : public Tweener {
public:
    explicit CallbackTweener(std::function<void()> fn) : fn_(std::move(fn)) {}
    CallbackTweener& set_delay(double s) {
        Tweener::set_delay(s);
        return *this;
    }
    // Clears the mark so that a tweener started again, as in a later loop, can fire again.
    void start() override { done_ = false; }
    bool step(double elapsed) override;

private:
    std::function<void()> fn_;
    bool done_ = false;
};

// Fills time without changing anything. It redeclares no setters, so set_delay here returns a
// plain Tweener&.
class IntervalTweener : public Tweener {
public:
    explicit IntervalTweener(double seconds) : seconds_(seconds) {}
    bool step(double elapsed) override;
    double total_time() const override { return delay_ + seconds_; }

private:
    double seconds_;
};

// Must be held by a shared_ptr before shared_from_this() is used; otherwise that call throws
// std::bad_weak_ptr.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    explicit Tween(const Lifetime& owner);

    PropertyTweener& tween_property(Node* target, std::string property, Variant final_value, double duration);
    MethodTweener& tween_method(std::function<void(const Variant&)> fn, Variant from, Variant to,
                                double duration);
    // Convenience for a float method.
    MethodTweener& tween_method(std::function<void(float)> fn, float from, float to, double duration);
    CallbackTweener& tween_callback(std::function<void()> fn);
    IntervalTweener& tween_interval(double seconds);

    // With parallel on, every later tweener joins the current step.
    Tween& set_parallel(bool parallel = true) {
        parallel_default_ = parallel;
        return *this;
    }
    // The next tweener joins the current step.
    Tween& parallel() {
        next_parallel_ = true;
        return *this;
    }
    // 0 loops without end.
    Tween& set_loops(int loops = 0) {
        loops_ = loops;
        return *this;
    }
    Tween& set_trans(Trans t) {
        default_trans_ = t;
        return *this;
    }
    Tween& set_ease(Ease e) {
        default_ease_ = e;
        return *this;
    }

    // Sets a flag and destroys nothing, so tweener references stay valid while the Tween object
    // exists.
    void kill() { killed_ = true; }
    void pause() { paused_ = true; }
    void play() { paused_ = false; }
    // Stricter than is_valid(): a paused tween is still valid but not running, and play() brings
    // it back.
    bool is_running() const { return !killed_ && !finished_ && !paused_ && owner_alive(); }
    bool is_valid() const { return !killed_ && !finished_ && owner_alive(); }

    Signal<> finished;
    Signal<int> loop_finished;
    Signal<int> step_finished;

    // Driven by the tree. Returns false once the tween is over (finished, killed or owner gone).
    bool advance(double dt);

private:
    bool owner_alive() const { return !owner_.expired(); }
    template <class T>
    T& add(std::unique_ptr<T> tweener);
    void start_step(size_t index);

    std::weak_ptr<void> owner_;
    // Outer entries are the steps, inner ones the tweeners sharing a step. Holding them by
    // unique_ptr keeps references already handed out valid when either vector grows and moves its
    // elements.
    std::vector<std::vector<std::unique_ptr<Tweener>>> steps_;
    size_t current_step_ = 0;
    double step_time_ = 0.0;
    bool step_started_ = false;
    int loops_ = 1;
    int loops_done_ = 0;
    bool parallel_default_ = false;
    bool next_parallel_ = false;
    Trans default_trans_ = Trans::LINEAR;
    Ease default_ease_ = Ease::IN_OUT;
    bool killed_ = false;
    bool finished_ = false;
    bool paused_ = false;
};

}  // namespace eng

/*
 * Plays timed changes as a list of steps, each a group of tweeners that run side by side. The
 * tween_ methods queue tweeners through add(), and advance() then feeds the time since the step's
 * start to each tweener of the current step, whose step() answers whether it is done. When all are
 * done the unused time passes to the next step or loop. Callbacks and signals may kill the tween
 * or end its owner, so advance() checks for both after each of them.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/node.h"

namespace eng {
namespace {
// Fixed-step clocks add 1/60 many times; a tolerance keeps "0.5 s" at exactly 30 frames.
constexpr double TIME_EPSILON = 1e-7;
}  // namespace

// The target is watched through a weak pointer. A null target gives one that is already expired,
// so step() reports done without touching it.
PropertyTweener::PropertyTweener(Node* target, std::string property, Variant final_value, double duration)
    : target_(target),
      target_life_(target ? target->lifetime().weak() : std::weak_ptr<void>()),
      property_(std::move(property)),
      final_(std::move(final_value)),
      duration_(duration) {}

void PropertyTweener::start() {
    // Nil means "not read yet". As each loop starts the step again, a relative change adds up: +5
    // from 10 ends at 15, then at 20, unless a from value is set.
    start_value_ = Variant();
}

bool PropertyTweener::step(double elapsed) {
    if (target_life_.expired()) return true;
    if (elapsed + TIME_EPSILON < delay_) return false;
    // Read when the delay is over rather than at start(), so changes made to the property during
    // the delay count.
    if (is_nil(start_value_)) {
        start_value_ = has_from_ ? from_ : target_->get_property(property_);
        end_value_ = relative_ ? add(start_value_, final_) : final_;
        if (has_from_) target_->set_property(property_, start_value_);
    }
    const double t = elapsed - delay_;
    if (duration_ <= 0.0 || t + TIME_EPSILON >= duration_) {
        // Writes the end value itself, free of rounding from the interpolation; a duration of 0
        // also ends here, before the division.
        target_->set_property(property_, end_value_);
        return true;
    }
    const float progress = eased(static_cast<float>(t / duration_));
    target_->set_property(property_, interpolate(start_value_, end_value_, progress));
    return false;
}

bool MethodTweener::step(double elapsed) {
    if (elapsed + TIME_EPSILON < delay_) return false;
    const double t = elapsed - delay_;
    if (duration_ <= 0.0 || t + TIME_EPSILON >= duration_) {
        fn_(to_);
        return true;
    }
    fn_(interpolate(from_, to_, eased(static_cast<float>(t / duration_))));
    return false;
}

bool CallbackTweener::step(double elapsed) {
    // A finished tweener is still stepped while others in its group run, and this keeps the
    // callback to one call per start.
    if (done_) return true;
    if (elapsed + TIME_EPSILON < delay_) return false;
    done_ = true;
    if (fn_) fn_();
    return true;
}

bool IntervalTweener::step(double elapsed) {
    return elapsed + TIME_EPSILON >= delay_ + seconds_;
}

Tween::Tween(const Lifetime& owner) : owner_(owner.weak()) {}

template <class T>
T& Tween::add(std::unique_ptr<T> tweener) {
    if (!tweener->has_trans_) tweener->trans_ = default_trans_;
    if (!tweener->has_ease_) tweener->ease_ = default_ease_;
    T& ref = *tweener;
    // The first tweener has no step to join, so it opens one. next_parallel_ holds for a single
    // tweener and is cleared below.
    const bool join = !steps_.empty() && (parallel_default_ || next_parallel_);
    if (!join) steps_.emplace_back();
    steps_.back().push_back(std::move(tweener));
    next_parallel_ = false;
    // Stays valid as the lists grow, since the tweener itself lives on the heap.
    return ref;
}

PropertyTweener& Tween::tween_property(Node* target, std::string property, Variant final_value,
                                       double duration) {
    return add(
        std::make_unique<PropertyTweener>(target, std::move(property), std::move(final_value), duration));
}

MethodTweener& Tween::tween_method(std::function<void(const Variant&)> fn, Variant from, Variant to,
                                   double duration) {
    return add(std::make_unique<MethodTweener>(std::move(fn), std::move(from), std::move(to), duration));
}

MethodTweener& Tween::tween_method(std::function<void(float)> fn, float from, float to, double duration) {
    return tween_method([fn = std::move(fn)](const Variant& v) { fn(to_float(v)); }, Variant(from),
                        Variant(to), duration);
}

CallbackTweener& Tween::tween_callback(std::function<void()> fn) {
    return add(std::make_unique<CallbackTweener>(std::move(fn)));
}

IntervalTweener& Tween::tween_interval(double seconds) {
    return add(std::make_unique<IntervalTweener>(seconds));
}

void Tween::start_step(size_t index) {
    for (auto& t : steps_[index]) t->start();
    step_started_ = true;
}

// False means there is nothing more to play; a paused tween answers true. The tween must be held
// by a shared_ptr for shared_from_this() to work.
bool Tween::advance(double dt) {
    if (killed_ || finished_ || !owner_alive()) return false;
    if (paused_) return true;
    if (steps_.empty()) {
        finished_ = true;
        finished.emit();
        return false;
    }
    // Keep this tween alive while its own callbacks run (they may drop the last outside reference).
    auto self = shared_from_this();
    double remaining = dt;
    double remaining_at_loop_start = remaining;
    for (;;) {
        if (!step_started_) {
            step_time_ = 0.0;
            start_step(current_step_);
        }
        step_time_ += remaining;
        bool all_done = true;
        double step_length = 0.0;
        for (auto& t : steps_[current_step_]) {
            if (!t->step(step_time_)) all_done = false;
            // The longest tweener sets the step's length. If it is 0.25 s and the step's time has
            // reached 0.3, 0.05 s goes on to the next step.
            step_length = std::max(step_length, t->total_time());
            if (killed_ || !owner_alive()) return false;
        }
        if (!all_done) return true;
        // Carry the unused time into the next step.
        remaining = std::max(0.0, step_time_ - step_length);
        step_started_ = false;
        step_finished.emit(static_cast<int>(current_step_));
        if (killed_ || !owner_alive()) return false;
        ++current_step_;
        if (current_step_ < steps_.size()) continue;
        ++loops_done_;
        loop_finished.emit(loops_done_);
        if (killed_ || !owner_alive()) return false;
        // A loop count of 0 repeats without end.
        if (loops_ == 0 || loops_done_ < loops_) {
            current_step_ = 0;
            // A loop that took no time would spin forever inside one frame: go on next frame.
            if (remaining <= TIME_EPSILON || remaining_at_loop_start - remaining <= TIME_EPSILON) return true;
            // With 0.05 s to spend on a loop of 0.02, two whole loops run in this call and the
            // third begins with 0.01.
            remaining_at_loop_start = remaining;
            continue;
        }
        // Set before the signal, so a handler that calls advance() gets false at once.
        finished_ = true;
        finished.emit();
        return false;
    }
}

}  // namespace eng

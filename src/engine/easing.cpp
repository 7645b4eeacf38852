/*
 * Computes eased progress from one ease-in formula per curve; the other modes are built by
 * mirroring and joining it. The entry point pins both ends to exactly 0 and 1, then handles EXPO
 * with its own formula and sends the other curves through the shared helpers.
 */
#include "engine/easing.h"

#include <cmath>

#include "engine/math.h"

namespace eng {
namespace {

float ease_in(Trans trans, float t) {
    switch (trans) {
        case Trans::LINEAR:
            return t;
        case Trans::SINE:
            return 1.0f - std::cos(t * PI * 0.5f);
        case Trans::QUAD:
            return t * t;
        case Trans::CUBIC:
            return t * t * t;
        case Trans::QUART:
            return t * t * t * t;
        case Trans::QUINT:
            return t * t * t * t * t;
        case Trans::EXPO:
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)) - 0.001f * (1.0f - t);
        case Trans::CIRC:
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Trans::BACK: {
            const float s = 1.70158f;
            // Negative while t is below s / (s + 1), about 0.63: the curve first pulls back, to
            // about -0.046 at t = 0.2.
            return t * t * ((s + 1.0f) * t - s);
        }
        case Trans::ELASTIC: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            const float p = 0.3f;
            const float s = p / 4.0f;
            const float u = t - 1.0f;
            // The shift s is a quarter period, so at u = 0 the sine is -1 and the result 1. At t =
            // 0 the formula would leave a small remainder, hence the early return.
            return -(std::pow(2.0f, 10.0f * u) * std::sin((u - s) * TAU / p));
        }
        case Trans::BOUNCE: {
            // In is the mirror of out.
            const float u = 1.0f - t;
            float out;
            if (u < 1.0f / 2.75f)
                out = 7.5625f * u * u;
            else if (u < 2.0f / 2.75f) {
                const float v = u - 1.5f / 2.75f;
                out = 7.5625f * v * v + 0.75f;
            } else if (u < 2.5f / 2.75f) {
                const float v = u - 2.25f / 2.75f;
                out = 7.5625f * v * v + 0.9375f;
            } else {
                // The last arc meets the end: at u = 1, v is 1/22 and out is 0.015625 + 0.984375 =
                // 1.
                const float v = u - 2.625f / 2.75f;
                out = 7.5625f * v * v + 0.984375f;
            }
            return 1.0f - out;
        }
    }
    return t;
}

float ease_out(Trans trans, float t) {
    // Ease-in turned half a turn about the middle: QUAD at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1.0f - ease_in(trans, 1.0f - t);
}

}  // namespace

float ease(Trans trans, Ease mode, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (trans == Trans::EXPO) {
        // Exact ends for the exponential curve.
        auto in = [](float x) { return x <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (x - 1.0f)); };
        switch (mode) {
            case Ease::IN:
                return in(t);
            case Ease::OUT:
                return 1.0f - in(1.0f - t);
            case Ease::IN_OUT:
                // At t = 0.75, in(0.5) is 2^-5 = 0.03125, so the result is 0.984375.
                return t < 0.5f ? in(2 * t) * 0.5f : 1.0f - in(2 - 2 * t) * 0.5f;
            case Ease::OUT_IN:
                return t < 0.5f ? (1.0f - in(1 - 2 * t)) * 0.5f : 0.5f + in(2 * t - 1) * 0.5f;
        }
    }
    switch (mode) {
        case Ease::IN:
            return ease_in(trans, t);
        case Ease::OUT:
            return ease_out(trans, t);
        case Ease::IN_OUT:
            // Each half runs a full curve at double speed and half height, meeting at 0.5: QUAD
            // gives 0.125 at 0.25 and 0.875 at 0.75.
            return t < 0.5f ? ease_in(trans, 2.0f * t) * 0.5f
                            : 0.5f + ease_out(trans, 2.0f * t - 1.0f) * 0.5f;
        case Ease::OUT_IN:
            return t < 0.5f ? ease_out(trans, 2.0f * t) * 0.5f
                            : 0.5f + ease_in(trans, 2.0f * t - 1.0f) * 0.5f;
    }
    return t;
}

}  // namespace eng

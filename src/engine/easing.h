#pragma once
// Transition curves (the usual Penner set) with ease in / out / in-out / out-in.

namespace eng {

enum class Trans { LINEAR, SINE, QUAD, CUBIC, QUART, QUINT, EXPO, CIRC, BACK, ELASTIC, BOUNCE };
enum class Ease { IN, OUT, IN_OUT, OUT_IN };

// Maps progress t in [0, 1] to the eased progress (BACK and ELASTIC overshoot).
float ease(Trans trans, Ease ease, float t);

}  // namespace eng

#pragma once
// Transition curves (the usual Penner set) with ease in / out / in-out / out-in.

#include <string_view>

namespace eng {

enum class Trans { LINEAR, SINE, QUAD, CUBIC, QUART, QUINT, EXPO, CIRC, BACK, ELASTIC, BOUNCE };
enum class Ease { IN, OUT, IN_OUT, OUT_IN };

// Maps progress t in [0, 1] to the eased progress (BACK and ELASTIC overshoot).
float ease(Trans trans, Ease ease, float t);

// Names as layouts write them: "linear", "sine", ... and "in", "out", "in_out", "out_in".
Trans trans_from_name(std::string_view name, Trans fallback = Trans::LINEAR);
Ease ease_from_name(std::string_view name, Ease fallback = Ease::IN_OUT);

}  // namespace eng

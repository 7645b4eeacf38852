#include "engine/effects/card_face_effect.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float finite_or(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

CardFaceEffect::CardFaceEffect() {
    params_["inset"] = 0.0f;
    params_["x_rot"] = 0.0f;
    params_["y_rot"] = 0.0f;
}

std::shared_ptr<Effect> CardFaceEffect::duplicate() const {
    auto copy = std::make_shared<CardFaceEffect>();
    copy->params_ = params_;
    return copy;
}

CardFaceEffect::Warp CardFaceEffect::warp_for(const Rect2& face_rect) const {
    Warp w;
    const float inset = std::clamp(finite_or(param_float("inset"), 0.0f), 0.0f, MAX_INSET);
    const float x_rot = finite_or(param_float("x_rot"), 0.0f);
    const float y_rot = finite_or(param_float("y_rot"), 0.0f);
    w.identity = inset == 0.0f && x_rot == 0.0f && y_rot == 0.0f;
    w.centre = face_rect.center();
    w.scale = 1.0f - inset;
    const float max_tilt = MAX_TILT_DEGREES * PI / 180.0f;
    const float ax = std::clamp(x_rot * TILT_DEGREES_PER_UNIT * PI / 180.0f, -max_tilt, max_tilt);
    const float ay = std::clamp(y_rot * TILT_DEGREES_PER_UNIT * PI / 180.0f, -max_tilt, max_tilt);
    w.cos_x = std::cos(ax);
    w.sin_x = std::sin(ax);
    w.cos_y = std::cos(ay);
    w.sin_y = std::sin(ay);
    w.eye = EYE_DISTANCE * std::max(face_rect.size.x, face_rect.size.y) * 0.5f;
    return w;
}

Vec2 CardFaceEffect::Warp::apply(Vec2 point) const {
    if (identity) return point;
    const Vec2 p = (point - centre) * scale;
    // Rotate the flat face about x, then about y; z grows away from the eye.
    const float y1 = p.y * cos_x;
    const float z1 = p.y * sin_x;
    const float x2 = p.x * cos_y + z1 * sin_y;
    const float z2 = -p.x * sin_y + z1 * cos_y;
    if (eye <= 0.0f) return centre + Vec2(x2, y1);
    // On the face the tilt (below 90°) keeps z2 far from the eye: depth stays above 0.5 eye. A
    // child reaching far beyond the face (a label much wider than its card) would come to or
    // behind the eye and be thrown to infinity; it is held at that depth instead.
    const float depth = std::max(eye + z2, eye * 0.5f);
    return centre + Vec2(x2, y1) * (eye / depth);
}

void CardFaceEffect::post_process(DrawList& list, size_t first_vertex, size_t last_vertex,
                                  const Rect2& global_rect) {
    const Warp warp = warp_for(global_rect);
    if (warp.identity) return;
    auto& vertices = list.vertices();
    last_vertex = std::min(last_vertex, vertices.size());
    for (size_t i = first_vertex; i < last_vertex; ++i)
        vertices[i].position = warp.apply(vertices[i].position);
}

}  // namespace eng

/*
 * Implements the rotation and transform arithmetic: quaternions from axes or Euler angles and
 * back, and affine matrices composed, applied and inverted. Products apply their right-hand factor
 * first, and the Euler conversions in both directions depend on that order.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace eng {

namespace {

// fmod keeps the sign of its input, so -90 stays -90 and is then lifted to 270.
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    float len = axis.length();
    // An axis of no length gives the identity rotation instead of a division by zero; any other
    // length is normalised through `s`.
    if (len == 0) return {};
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half) / len;
    return {std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

Quat Quat::euler(Vec3 d) { return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z); }

Vec3 Quat::eulerAngles() const {
    // Rotation matrix elements needed for the z-x-y decomposition.
    double W = w, X = x, Y = y, Z = z;
    double m00 = 1 - 2 * (Y * Y + Z * Z);
    double m02 = 2 * (X * Z + W * Y);
    double m10 = 2 * (X * Y + W * Z);
    double m11 = 1 - 2 * (X * X + Z * Z);
    double m12 = 2 * (Y * Z - W * X);
    double m20 = 2 * (X * Z - W * Y);
    double m22 = 1 - 2 * (X * X + Y * Y);
    double sx = std::clamp(-m12, -1.0, 1.0);
    // For this rotation order -m12 is sin x, while m10 and m11 are cos x times sin z and cos z, so
    // their length is |cos x|. x therefore lies within 90 degrees of zero before wrapping.
    double cx = std::sqrt(m10 * m10 + m11 * m11);
    double ax = std::atan2(sx, cx), ay, az;  // atan2 stays exact near the poles
    // With x at a pole, y and z turn about the same line and only their combination is known. z is
    // set to 0 and y takes it all: (90, 30, 10) comes back as about (90, 20, 0).
    if (cx < 1e-6) {
        az = 0;
        ay = std::atan2(-m20, m00);
    } else {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    }
    constexpr double k = 180.0 / 3.14159265358979323846;
    return {wrap360(static_cast<float>(ax * k)), wrap360(static_cast<float>(ay * k)),
            wrap360(static_cast<float>(az * k))};
}

Affine Affine::trs(Vec3 pos, Quat q, Vec3 s) {
    Affine a;
    // The columns are the images of the scaled axes, so a point is scaled, then rotated, then
    // moved.
    Vec3 cx = q.rotate({s.x, 0, 0});
    Vec3 cy = q.rotate({0, s.y, 0});
    Vec3 cz = q.rotate({0, 0, s.z});
    for (int r = 0; r < 3; ++r) {
        a.m[r][0] = cx[r];
        a.m[r][1] = cy[r];
        a.m[r][2] = cz[r];
    }
    a.t = pos;
    return a;
}

// clang-format off
Vec3 Affine::applyLinear(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}
// clang-format on

Vec3 Affine::apply(Vec3 p) const { return applyLinear(p) + t; }

Affine operator*(const Affine& a, const Affine& b) {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    // a(b(p)) carries b's offset through the whole of a, including a's own translation.
    r.t = a.apply(b.t);
    return r;
}

Affine Affine::inverse() const {
    const auto& a = m;
    // clang-format off
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // clang-format on
    Affine r;
    if (det == 0) {
        // A zero scale collapses the object; keep positions finite rather than NaN.
        r.t = -t;
        return r;
    }
    // Cofactors over the determinant, not a transpose, since the linear part may hold scale.
    float inv = 1.0f / det;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    // Needs the finished r.m. With scale 2 and t.x = 4, x = 1 maps to 6; the inverse has offset
    // -2, and 6 * 0.5 - 2 gives 1 again.
    r.t = -r.applyLinear(t);
    return r;
}

}  // namespace eng

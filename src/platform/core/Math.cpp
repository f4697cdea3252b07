#include "platform/core/Math.h"

namespace eg {

Mat4 Mat4::trs(Vec3 t, Vec3 e, Vec3 s) {
    // Rotation order z, then x, then y (applied to a point: first z, then x, then y).
    // Most objects are not turned at all; an angle of zero skips the sine and cosine with the
    // very values they return for it (the sine keeps the zero's sign).
    const auto turn = [](float degrees, float& c, float& s) {
        const float a = degrees * kDegToRad;
        if (a == 0) {
            c = 1, s = a;
        } else {
            c = std::cos(a), s = std::sin(a);
        }
    };
    float cx, sx, cy, sy, cz, sz;
    turn(e.x, cx, sx);
    turn(e.y, cy, sy);
    turn(e.z, cz, sz);
    // R = Ry * Rx * Rz
    const float r00 = cy * cz + sy * sx * sz, r01 = -cy * sz + sy * sx * cz, r02 = sy * cx;
    const float r10 = cx * sz, r11 = cx * cz, r12 = -sx;
    const float r20 = -sy * cz + cy * sx * sz, r21 = sy * sz + cy * sx * cz, r22 = cy * cx;
    Mat4 r;
    r.m[0] = r00 * s.x, r.m[1] = r10 * s.x, r.m[2] = r20 * s.x, r.m[3] = 0;
    r.m[4] = r01 * s.y, r.m[5] = r11 * s.y, r.m[6] = r21 * s.y, r.m[7] = 0;
    r.m[8] = r02 * s.z, r.m[9] = r12 * s.z, r.m[10] = r22 * s.z, r.m[11] = 0;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z, r.m[15] = 1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    return r;
}

Mat4 Mat4::inverse() const {
    // General affine inverse: invert the 3x3 part, then the translation.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    if (det == 0) return r;
    const float inv = 1.0f / det;
    r.m[0] = A * inv, r.m[4] = -(b * i - c * h) * inv, r.m[8] = (b * f - c * e) * inv;
    r.m[1] = B * inv, r.m[5] = (a * i - c * g) * inv, r.m[9] = -(a * f - c * d) * inv;
    r.m[2] = C * inv, r.m[6] = -(a * h - b * g) * inv, r.m[10] = (a * e - b * d) * inv;
    const Vec3 t{m[12], m[13], m[14]};
    const Vec3 it = r.transformVector(t);
    r.m[12] = -it.x, r.m[13] = -it.y, r.m[14] = -it.z;
    return r;
}

}  // namespace eg

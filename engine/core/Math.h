/*
 * Supplies plain value types and scalar functions that need no setup and keep no shared state.
 * Arithmetic operators return new values, while the compound assignments change their left side in
 * place. Vector2 and Vector3 convert into each other implicitly, so 2D and 3D code can mix; z is
 * dropped one way and becomes 0 the other. The Lerp functions limit t to 0..1, and LerpUnclamped
 * is there for extrapolation.
 */
#pragma once
// Small value types the engine and the game share: vectors, colours, rectangles, scalar helpers.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // A length of 1e-5 or less gives the zero vector instead of dividing by almost nothing, so
    // callers must expect either a unit vector or zero.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v)
        : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the 2D game expects
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // A step of at most maxDelta from `from` toward `to`, landing on it when close enough.
    static Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDelta) {
        Vector3 d = to - from;
        float length = d.magnitude();
        // The zero test matters for a negative maxDelta: the first test then fails even at length
        // 0, and the line below would divide by zero.
        if (length <= maxDelta || length == 0) return to;
        // From (0, 0, 0) to (3, 4, 0) with maxDelta 2, the length is 5, the factor 2 / 5 = 0.4 and
        // the result (1.2, 1.6, 0).
        return from + d * (maxDelta / length);
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// Colour with components in 0..1, as tints and UI colours use them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Takes red from the third byte, green from the second and blue from the lowest: 0xFF8000
    // gives r 1, g 128 / 255 = about 0.502 and b 0. Bits above the low 24 are ignored.
    static constexpr Color FromHex(uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }
    static constexpr Color Lerp(Color a, Color b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // The near edges are inside and the far edges outside, so a point on the border of two
    // adjoining rectangles belongs to one of them: with x 0 and width 10, 0 is in and 10 is out.
    // An empty rectangle contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // The comparisons are strict, so rectangles that merely touch do not overlap: x 0, width 10
    // against x 10, width 5 fails at 10 < 10.
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = INFINITY;
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Works with the ends in either order: a 10, b 0, v 7.5 gives -2.5 / -10 = 0.25. Equal ends give 0
// instead of a division by zero.
constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Returning target itself once it is within reach prevents overshoot and leaves no rounding
    // remainder, so arrival can be tested with ==.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// Equal within one part in a million of the larger magnitude. The floor of a few smallest normal
// floats keeps a tolerance when both values are zero or denormal.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}
// Rounding down makes negative input wrap upward as well: t -1 with length 3 gives -1 - (-1 * 3) =
// 2. The clamp catches results that rounding pushes just outside the range. The length must be
// positive.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Folds a cycle of twice the length into a rise and a fall: t 5 with length 3 stays 5 within 0..6,
// then 3 - |5 - 3| = 1, on the way down.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    return length - std::fabs(t - length);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}
}  // namespace Mathf

}  // namespace engine

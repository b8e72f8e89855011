/*
 * Value types for UI maths: points, rectangles, 2-D affine transforms and colours. Transforms are
 * built with Translate, Rotate and Scale, chained with operator* and applied to a point with
 * Apply; Inverse takes a canvas point back into a rectangle's own space. Everything is passed and
 * returned by value, so no state is shared.
 */
#pragma once

#include <cmath>

namespace ui {

struct Vec2 {
  float x = 0;
  float y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

// An axis-aligned rectangle: x, y is the lower-left corner (y grows upward).
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  // The borders count as inside, so a point on the edge shared by two touching rectangles lies in
  // both.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// A 2-D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Counter-clockwise with y up: Rotate(90) sends (1, 0) to about (0, 1).
  static Affine Rotate(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The right-hand transform acts first: Translate({10, 0}) * Scale({2, 2}) sends (1, 1) to (2,
  // 2), then to (12, 2).
  friend Affine operator*(const Affine& m, const Affine& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
  }
  // The inverse, or identity when the transform is degenerate (a zero scale).
  Affine Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset goes through the inverted matrix and is negated: scale 2 with offset 10 becomes
    // scale 0.5 with offset -5.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Channels are 0..255 but alpha is already 0..1, and nothing is clamped.
  static constexpr Color Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
  friend bool operator==(const Color& x, const Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  friend Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
};

}  // namespace ui

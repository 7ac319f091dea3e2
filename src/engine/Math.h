#pragma once

namespace engine {

// Positions and sizes are in canvas pixels of the 1080 x 1920 design canvas, y growing downward.
// One world unit is kPixelsPerUnit of them, so the screen is 10 units high.
inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;
inline constexpr float kPixelsPerUnit = kCanvasHeight / 10;

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
  bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The part of a that lies in b; empty (zero width or height) when they do not meet.
Rect Intersection(const Rect& a, const Rect& b);

// The point moved straight toward target by at most maxStep, landing on it when nearer.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);

}  // namespace engine

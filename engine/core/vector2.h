#pragma once

#include <cmath>

namespace Engine
{

/// Factors between the degrees the engine's transforms use and the radians of the maths library.
constexpr float DEGREES_TO_RADIANS = 0.017453292519943295f;
constexpr float RADIANS_TO_DEGREES = 57.29577951308232f;

/// A point or direction in the 2D world, in world units (or UI units for rect nodes).
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vector2& operator+=(Vector2 other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr Vector2& operator*=(float factor)
    {
        x *= factor;
        y *= factor;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// The unit vector in this direction, or zero for a (nearly) zero vector.
    Vector2 Normalized() const
    {
        const float length = Magnitude();
        return length > 1e-5f ? *this / length : Zero();
    }

    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Linear interpolation; `t` is not clamped.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    /// Moves `current` towards `target` by at most `maxDistance`.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance)
    {
        const Vector2 delta = target - current;
        const float distance = delta.Magnitude();
        if (distance <= maxDistance || distance == 0.0f)
        {
            return target;
        }
        return current + delta / distance * maxDistance;
    }
    /// `v` turned counter-clockwise by `degrees`.
    static Vector2 Rotate(Vector2 v, float degrees)
    {
        const float radians = degrees * DEGREES_TO_RADIANS;
        if (radians == 0.0f)
        {
            // Most objects are not turned: the cosine and sine of ±0 are exactly 1 and ±0.
            return {v.x - v.y * radians, v.x * radians + v.y};
        }
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
};

constexpr Vector2 operator*(float factor, Vector2 v)
{
    return v * factor;
}

} // namespace Engine

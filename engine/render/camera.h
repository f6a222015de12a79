#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/vector2.h"
#include "engine/render/world_renderer.h"

namespace Engine
{

/// An orthographic view of the world centred on its object's position, filling the whole screen.
/// Screen points are in pixels with the origin at the bottom left; viewport points run from (0, 0)
/// at the bottom left to (1, 1) at the top right.
class Camera final : public ComponentBase<Camera>
{
public:
    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    /// Half the visible height in world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& color) { _backgroundColor = color; }

    /// Screen width ÷ height.
    float Aspect() const;
    /// The orthographic size that shows 2 × `halfWidth` world units across the current screen.
    static float OrthographicSizeForHalfWidth(float halfWidth);

    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector2 world) const;
    Vector2 ScreenToViewportPoint(Vector2 screen) const;
    Vector2 ViewportToWorldPoint(Vector2 viewport) const;

    /// The mapping used to draw the world for an output of width × height pixels.
    WorldView View(int width, int height) const;

    /// The first enabled camera on an active object (in the order they were enabled), or null.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

private:
    float PixelsPerUnit() const;

    float _orthographicSize = 5.0f;
    Color _backgroundColor{0.11f, 0.13f, 0.18f, 1.0f};
    bool _listed = false;
};

} // namespace Engine

#include "engine/render/camera.h"

#include "engine/core/transform.h"
#include "engine/render/screen.h"

#include <algorithm>
#include <vector>

namespace Engine
{
namespace
{

std::vector<Camera*> s_cameras;

} // namespace

Camera::Camera(const Camera& other)
    : ComponentBase(other), _orthographicSize(other._orthographicSize),
      _backgroundColor(other._backgroundColor)
{
}

Camera::~Camera()
{
    OnDisable();
}

void Camera::OnEnable()
{
    if (!_listed)
    {
        s_cameras.push_back(this);
        _listed = true;
    }
}

void Camera::OnDisable()
{
    if (_listed)
    {
        s_cameras.erase(std::find(s_cameras.begin(), s_cameras.end(), this));
        _listed = false;
    }
}

Camera* Camera::Main()
{
    return s_cameras.empty() ? nullptr : s_cameras.front();
}

float Camera::Aspect() const
{
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

float Camera::OrthographicSizeForHalfWidth(float halfWidth)
{
    return halfWidth / (static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()));
}

float Camera::PixelsPerUnit() const
{
    return static_cast<float>(Screen::Height()) / (2.0f * std::max(_orthographicSize, 1e-4f));
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const
{
    const float ppu = PixelsPerUnit();
    const Vector2 center = GetTransform().Position();
    return {center.x + (screen.x - static_cast<float>(Screen::Width()) * 0.5f) / ppu,
            center.y + (screen.y - static_cast<float>(Screen::Height()) * 0.5f) / ppu};
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const
{
    const float ppu = PixelsPerUnit();
    const Vector2 center = GetTransform().Position();
    return {(world.x - center.x) * ppu + static_cast<float>(Screen::Width()) * 0.5f,
            (world.y - center.y) * ppu + static_cast<float>(Screen::Height()) * 0.5f};
}

Vector2 Camera::ScreenToViewportPoint(Vector2 screen) const
{
    return {screen.x / static_cast<float>(Screen::Width()), screen.y / static_cast<float>(Screen::Height())};
}

Vector2 Camera::ViewportToWorldPoint(Vector2 viewport) const
{
    return ScreenToWorldPoint({viewport.x * static_cast<float>(Screen::Width()),
                               viewport.y * static_cast<float>(Screen::Height())});
}

WorldView Camera::View(int width, int height) const
{
    WorldView view;
    view.center = GetTransform().Position();
    view.width = width;
    view.height = height;
    view.pixelsPerUnit = static_cast<float>(height) / (2.0f * std::max(_orthographicSize, 1e-4f));
    return view;
}

} // namespace Engine

#include "game/core/camera_drag.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"

#include <algorithm>

namespace Core
{

namespace
{
constexpr int PRIMARY_BUTTON = 0;
}

void CameraDrag::Update()
{
    if (Engine::EventSystem::IsPointerOverGameObject())
    {
        return;
    }
    if (Engine::Input::GetMouseButtonDown(PRIMARY_BUTTON))
    {
        _dragOrigin = Engine::Input::MousePosition();
        return;
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!Engine::Input::GetMouseButton(PRIMARY_BUTTON) || camera == nullptr)
    {
        return;
    }
    const Engine::Vector2 offset =
        camera->ScreenToViewportPoint(_dragOrigin - Engine::Input::MousePosition());
    Engine::Transform& rig = GetTransform();
    rig.Translate({offset.x * dragSpeed, 0.0f});
    const Engine::Vector2 position = rig.Position();
    rig.SetPosition({std::clamp(position.x, minX, maxX), position.y});
}

} // namespace Core

#include "game/core/camera_size.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"

#include <algorithm>

namespace Core
{

void CameraSize::Start()
{
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr || Engine::Screen::Height() <= 0)
    {
        return;
    }
    float aspect = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    if (maxAspect > 0.0f)
    {
        aspect = std::min(aspect, maxAspect);
    }
    camera->SetOrthographicSize(targetWidth / aspect);
}

} // namespace Core

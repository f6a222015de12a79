#include "game/core/camera_size.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace Core
{

void CameraSize::Start()
{
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr || Engine::Screen::Height() <= 0)
    {
        return;
    }
    const float aspect =
        static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    camera->SetOrthographicSize(targetWidth / aspect);
}

} // namespace Core

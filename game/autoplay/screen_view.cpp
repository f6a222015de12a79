#include "game/autoplay/screen_view.h"

#include "engine/core/scene_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "game/app/scene_dump.h"
#include "game/app/script_runner.h"

namespace Autoplay::ScreenView
{

bool Shows(const std::string& path)
{
    const Engine::SceneObject* object = ProjectTarn::FindByPath(path);
    return object != nullptr && object->ActiveInHierarchy() && ProjectTarn::IsDrawn(*object);
}

bool CanTap(const std::string& path)
{
    Engine::Vector2 point;
    if (!Shows(path) || !ProjectTarn::ReachProblem(path, true, point).empty())
    {
        return false;
    }
    const auto* control = ProjectTarn::FindByPath(path)->GetComponent<Engine::Selectable>();
    return control == nullptr || control->IsInteractable();
}

std::vector<std::string> TappableChildren(const std::string& path)
{
    std::vector<std::string> tappable;
    const Engine::SceneObject* parent = ProjectTarn::FindByPath(path);
    const size_t count = parent == nullptr ? 0 : parent->Children().size();
    for (size_t i = 1; i <= count; ++i)
    {
        std::string child = path + "/*#" + std::to_string(i);
        if (CanTap(child))
        {
            tappable.push_back(std::move(child));
        }
    }
    return tappable;
}

float SliderValue(const std::string& path)
{
    const Engine::SceneObject* object = ProjectTarn::FindByPath(path);
    const auto* slider = object == nullptr ? nullptr : object->GetComponent<Engine::Slider>();
    return slider == nullptr ? 0.0f : slider->Value();
}

std::string NameAt(const std::string& path)
{
    const Engine::SceneObject* object = ProjectTarn::FindByPath(path);
    return object == nullptr ? std::string() : object->Name();
}

} // namespace Autoplay::ScreenView

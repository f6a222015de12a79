#include "game/app/scene_dump.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ProjectTarn
{
namespace
{

using nlohmann::json;

json ColorJson(const Engine::Color& c)
{
    return json::array({c.r, c.g, c.b, c.a});
}

json ObjectJson(const Engine::SceneObject& object)
{
    const Engine::Transform& transform = object.GetTransform();
    json item = {
        {"path", PathOf(object)},
        {"active", object.ActiveSelf()},
        {"activeInHierarchy", object.ActiveInHierarchy()},
        {"layer", object.Layer()},
        {"position", json::array({transform.Position().x, transform.Position().y})},
    };
    if (const auto* rect = object.GetComponent<Engine::RectTransform>())
    {
        Engine::Vector2 corners[4];
        rect->GetWorldCorners(corners);
        float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[0].x, y1 = corners[0].y;
        for (const Engine::Vector2& c : corners)
        {
            x0 = std::min(x0, c.x);
            y0 = std::min(y0, c.y);
            x1 = std::max(x1, c.x);
            y1 = std::max(y1, c.y);
        }
        // Screen pictures count rows from the top.
        const auto h = static_cast<float>(Engine::Screen::Height());
        item["rect"] = {{"x", x0}, {"y", h - y1}, {"width", x1 - x0}, {"height", y1 - y0}};
    }
    if (const auto* label = object.GetComponent<Engine::Label>())
    {
        item["text"] = label->Text();
        item["color"] = ColorJson(label->GetColor());
    }
    if (const auto* image = object.GetComponent<Engine::Image>())
    {
        item["color"] = ColorJson(image->GetColor());
        item["fill"] = image->FillAmount();
        if (image->GetSprite() != nullptr)
        {
            item["sprite"] = image->GetSprite()->Name();
        }
    }
    if (const auto* selectable = object.GetComponent<Engine::Selectable>())
    {
        item["interactable"] = selectable->IsInteractable();
    }
    if (const auto* toggle = object.GetComponent<Engine::Toggle>())
    {
        item["isOn"] = toggle->IsOn();
    }
    if (const auto* slider = object.GetComponent<Engine::Slider>())
    {
        item["value"] = slider->Value();
    }
    if (const auto* sprite = object.GetComponent<Engine::SpriteRenderer>())
    {
        item["color"] = ColorJson(sprite->GetColor());
        item["sortingOrder"] = sprite->SortingOrder();
        if (sprite->GetSprite() != nullptr)
        {
            item["sprite"] = sprite->GetSprite()->Name();
        }
    }
    if (const auto* text = object.GetComponent<Engine::WorldText>())
    {
        item["text"] = text->Text();
        item["color"] = ColorJson(text->GetColor());
    }
    return item;
}

} // namespace

Engine::SceneObject* FindByPath(const std::string& path)
{
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (Engine::SceneObject* candidate : Engine::Scene::Current().RootObjects())
    {
        if (candidate->Name() == root)
        {
            return slash == std::string::npos ? candidate : candidate->FindChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

std::string PathOf(const Engine::SceneObject& object)
{
    std::string path = object.Name();
    for (const Engine::SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent())
    {
        path = parent->Name() + "/" + path;
    }
    return path;
}

std::string DumpScene()
{
    json objects = json::array();
    for (const Engine::SceneObject* object : Engine::Scene::Current().AllObjects(true))
    {
        objects.push_back(ObjectJson(*object));
    }
    const json dump = {
        {"frame", Engine::Time::FrameCount()},
        {"time", Engine::Time::UnscaledTime()},
        {"timeScale", Engine::Time::TimeScale()},
        {"screen", {{"width", Engine::Screen::Width()}, {"height", Engine::Screen::Height()}}},
        {"objects", objects},
    };
    return dump.dump(2);
}

} // namespace ProjectTarn

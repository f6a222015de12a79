#include "game/app/scene_dump.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_tree.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace ProjectTarn
{
namespace
{

using nlohmann::json;

json ColorJson(const Engine::Color& c)
{
    return json::array({c.r, c.g, c.b, c.a});
}

/// Whether each UI node that the canvases draw shows: its graphics enabled and not fully transparent
/// under the opacity of its canvas groups (a node without graphics shows when its groups let it).
using DrawnNodes = std::unordered_map<const Engine::SceneObject*, bool>;

DrawnNodes DrawnUiNodes()
{
    DrawnNodes drawn;
    Engine::WalkUi(
        [&](const Engine::UiNode& node)
        {
            const std::vector<Engine::Graphic*> graphics = node.object->GetComponents<Engine::Graphic>();
            bool shows = graphics.empty() && node.alpha > 0.0f;
            for (const Engine::Graphic* graphic : graphics)
            {
                shows = shows || (graphic->Enabled() && graphic->Alpha() * node.alpha > 0.0f);
            }
            drawn[node.object] = shows;
        });
    return drawn;
}

/// Whether a scene object shows: a UI node as the canvases draw it, a world object by its renderers.
bool IsDrawn(const Engine::SceneObject& object, const DrawnNodes& ui)
{
    if (object.GetComponent<Engine::RectTransform>() != nullptr)
    {
        const auto found = ui.find(&object);
        return found != ui.end() && found->second;
    }
    if (!object.ActiveInHierarchy())
    {
        return false;
    }
    const std::vector<Engine::WorldRenderer*> renderers = object.GetComponents<Engine::WorldRenderer>();
    return renderers.empty() ||
           std::any_of(renderers.begin(), renderers.end(),
                       [](const Engine::WorldRenderer* renderer)
                       {
                           const auto* faded = dynamic_cast<const Engine::IAlphaTarget*>(renderer);
                           return renderer->Enabled() && (faded == nullptr || faded->Alpha() > 0.0f);
                       });
}

/// "Name#N" read as the name and N; a name without a number as itself and 1.
std::pair<std::string_view, size_t> SplitStep(std::string_view step)
{
    const size_t hash = step.rfind('#');
    if (hash == std::string_view::npos || hash + 1 == step.size())
    {
        return {step, 1};
    }
    size_t number = 0;
    const char* end = step.data() + step.size();
    const auto [stop, error] = std::from_chars(step.data() + hash + 1, end, number);
    if (error != std::errc() || stop != end || number == 0)
    {
        return {step, 1};
    }
    return {step.substr(0, hash), number};
}

/// The step that stands for any name.
constexpr std::string_view ANY_NAME = "*";

/// The `number`-th (from 1) of `candidates` named `name` (of all of them for `ANY_NAME`), or null.
Engine::SceneObject* Nth(const std::vector<Engine::SceneObject*>& candidates, std::string_view name,
                         size_t number)
{
    for (Engine::SceneObject* candidate : candidates)
    {
        if ((name == ANY_NAME || candidate->Name() == name) && --number == 0)
        {
            return candidate;
        }
    }
    return nullptr;
}

/// The step of `object` among `siblings`: its name, with its number when a sibling shares the name.
std::string StepOf(const Engine::SceneObject& object, const std::vector<Engine::SceneObject*>& siblings)
{
    size_t number = 0;
    size_t same = 0;
    for (const Engine::SceneObject* sibling : siblings)
    {
        if (sibling->Name() == object.Name())
        {
            ++same;
            if (sibling == &object)
            {
                number = same;
            }
        }
    }
    return same > 1 ? object.Name() + "#" + std::to_string(number) : object.Name();
}

json ObjectJson(const Engine::SceneObject& object, const DrawnNodes& ui)
{
    const Engine::Transform& transform = object.GetTransform();
    json item = {
        {"path", PathOf(object)},
        {"active", object.ActiveSelf()},
        {"activeInHierarchy", object.ActiveInHierarchy()},
        {"drawn", IsDrawn(object, ui)},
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
    Engine::SceneObject* found = nullptr;
    std::string_view rest = path;
    do
    {
        const size_t slash = rest.find('/');
        const auto [name, number] = SplitStep(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        found =
            Nth(found == nullptr ? Engine::Scene::Current().RootObjects() : found->Children(), name, number);
    } while (found != nullptr && !rest.empty());
    return found;
}

std::string PathOf(const Engine::SceneObject& object)
{
    const Engine::SceneObject* parent = object.Parent();
    if (parent == nullptr)
    {
        return StepOf(object, Engine::Scene::Current().RootObjects());
    }
    return PathOf(*parent) + "/" + StepOf(object, parent->Children());
}

std::string DumpScene()
{
    const DrawnNodes ui = DrawnUiNodes();
    json objects = json::array();
    for (const Engine::SceneObject* object : Engine::Scene::Current().AllObjects(true))
    {
        objects.push_back(ObjectJson(*object, ui));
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

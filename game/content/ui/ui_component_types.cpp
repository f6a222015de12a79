#include "game/content/ui/ui_component_types.h"

#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/content/ui/components/ui_component_areas.h"
#include "game/ui/button_sound.h"
#include "game/ui/localized_text.h"

#include <algorithm>
#include <stdexcept>

namespace Content
{
namespace
{

/// A component that a node's definition brings with a widget rather than listing it.
struct WidgetKind
{
    std::type_index type;
    std::string_view name;
    bool (*carried)(const UiNodeDef& node);
};

const std::vector<WidgetKind>& WidgetKinds()
{
    static const std::vector<WidgetKind> kinds{
        {typeid(Engine::RectTransform), "RectTransform", [](const UiNodeDef&) { return true; }},
        {typeid(Engine::Image), "Image", [](const UiNodeDef& node) { return node.image.has_value(); }},
        {typeid(Engine::Label), "Label", [](const UiNodeDef& node) { return node.label.has_value(); }},
        {typeid(Engine::Graphic), "image or label",
         [](const UiNodeDef& node) { return node.image.has_value() || node.label.has_value(); }},
        {typeid(Engine::Button), "Button", [](const UiNodeDef& node) { return node.button.has_value(); }},
        {typeid(Engine::Toggle), "Toggle", [](const UiNodeDef& node) { return node.toggle.has_value(); }},
        {typeid(Engine::Slider), "Slider", [](const UiNodeDef& node) { return node.slider.has_value(); }},
        {typeid(Engine::ScrollRect), "ScrollRect",
         [](const UiNodeDef& node) { return node.scroll.has_value(); }},
        {typeid(Engine::CanvasGroup), "CanvasGroup",
         [](const UiNodeDef& node) { return node.group.has_value(); }},
        {typeid(Engine::Animator), "Animator",
         [](const UiNodeDef& node) { return node.animator.has_value(); }},
        {typeid(Engine::LayoutGroup), "LayoutGroup",
         [](const UiNodeDef& node) { return node.layout.has_value(); }},
        {typeid(UI::LocalizedText), "LocalizedText",
         [](const UiNodeDef& node) { return node.label.has_value() && node.label->follow; }},
        {typeid(UI::ButtonSound), "ButtonSound",
         [](const UiNodeDef& node) { return node.button.has_value() && node.button->clickSound; }},
    };
    return kinds;
}

} // namespace

UiComponentTypes::UiComponentTypes() = default;

void UiComponentTypes::Register(std::unique_ptr<UiComponentType> type)
{
    if (Find(type->Name()) != nullptr)
    {
        throw std::logic_error("the screen component type " + type->Name() + " is registered twice");
    }
    _types.push_back(std::move(type));
}

const UiComponentType* UiComponentTypes::Find(std::string_view name) const
{
    for (const auto& type : _types)
    {
        if (type->Name() == name)
        {
            return type.get();
        }
    }
    return nullptr;
}

bool UiComponentTypes::Carries(const UiNodeDef& node, std::type_index type) const
{
    for (const WidgetKind& kind : WidgetKinds())
    {
        if (kind.type == type)
        {
            return kind.carried(node);
        }
    }
    return std::any_of(node.components.begin(), node.components.end(),
                       [&](const UiComponentDef& component)
                       {
                           const UiComponentType* listed = Find(component.type);
                           return listed != nullptr && listed->Type() == type;
                       });
}

std::string UiComponentTypes::KindName(std::type_index type) const
{
    for (const WidgetKind& kind : WidgetKinds())
    {
        if (kind.type == type)
        {
            return std::string(kind.name);
        }
    }
    for (const auto& listed : _types)
    {
        if (listed->Type() == type)
        {
            return listed->Name();
        }
    }
    return type.name();
}

const UiComponentTypes& UiComponentTypes::Game()
{
    static const UiComponentTypes types = []
    {
        UiComponentTypes all;
        AddFrameworkComponents(all);
        AddBattleHudComponents(all);
        AddStageComponents(all);
        AddCollectionComponents(all);
        AddPrisonComponents(all);
        AddMenuComponents(all);
        return all;
    }();
    return types;
}

} // namespace Content

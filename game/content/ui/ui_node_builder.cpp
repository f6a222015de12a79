#include "game/content/ui/ui_node_builder.h"

#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "engine/render/graphics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/content/recipe_parts.h"
#include "game/content/ui/ui_component_types.h"
#include "game/content/ui/ui_content_check.h"
#include "game/content/ui/ui_node_index.h"
#include "game/ui/button_sound.h"
#include "game/ui/localized_text.h"
#include "game/ui/screen_text.h"

namespace Content
{
namespace
{

void AddImage(const UiImageDef& def, Engine::SceneObject& object)
{
    auto& image = object.AddComponent<Engine::Image>();
    if (!def.sprite.empty())
    {
        const Engine::Sprite* sprite = Engine::Graphics::FindSprite(def.sprite.c_str());
        // Without an atlas (a run that draws nothing) no sprite can be found, and none is missed.
        if (sprite == nullptr && Engine::Graphics::Atlas() != nullptr)
        {
            def.source.Fail("names the sprite '" + def.sprite + "', which the game's art does not have");
        }
        image.SetSprite(sprite);
    }
    image.SetColor(def.color.Get());
    image.SetType(def.type);
    image.SetFillMethod(def.fillMethod);
    image.SetFillOrigin(def.fillOrigin);
    image.SetFillAmount(def.fillAmount);
    image.SetPreserveAspect(def.preserveAspect);
    image.SetRaycastTarget(def.raycastTarget);
    if (def.nativeSize)
    {
        image.SetNativeSize();
    }
}

void AddLabel(const UiLabelDef& def, Engine::SceneObject& object)
{
    auto& label = object.AddComponent<Engine::Label>();
    Engine::TextStyle style = def.style.style;
    style.color = def.style.color.Get();
    style.outlineColor = def.style.outlineColor.Get();
    label.SetStyle(style);
    label.SetText(def.term.empty() ? def.text : UI::Translate(def.term));
    if (def.follow)
    {
        object.AddComponent<UI::LocalizedText>().term = def.term;
    }
}

void AddButton(const UiButtonDef& def, Engine::SceneObject& object)
{
    object.AddComponent<Engine::Button>().SetInteractable(def.interactable);
    if (def.clickSound)
    {
        object.AddComponent<UI::ButtonSound>().clickSound = ClipNamed(def.sound);
    }
}

void AddLayout(const UiLayoutDef& def, Engine::SceneObject& object)
{
    Engine::LayoutGroup* group = nullptr;
    switch (def.kind)
    {
    case UiLayoutDef::Kind::Row:
        group = &object.AddComponent<Engine::HorizontalLayoutGroup>();
        break;
    case UiLayoutDef::Kind::Column:
        group = &object.AddComponent<Engine::VerticalLayoutGroup>();
        break;
    case UiLayoutDef::Kind::Grid:
    {
        auto& grid = object.AddComponent<Engine::GridLayoutGroup>();
        grid.SetCellSize(def.cellSize);
        grid.SetSpacing(def.gridSpacing);
        grid.SetColumnCount(def.columns);
        group = &grid;
        break;
    }
    }
    if (auto* linear = dynamic_cast<Engine::LinearLayoutGroup*>(group))
    {
        linear->SetSpacing(def.spacing);
    }
    group->SetPadding(def.padding);
    group->SetChildAlignment(def.alignment);
    group->SetFitContent(def.fitContent);
}

void AddAnimator(const UiAnimatorDef& def, Engine::SceneObject& object)
{
    auto& animator = object.AddComponent<Engine::Animator>();
    for (const auto& [name, clip] : def.states)
    {
        animator.AddState(name, clip);
    }
    animator.SetDefaultState(def.defaultState);
    animator.SetUpdateMode(def.mode);
}

void AddWidgets(const UiNodeDef& def, Engine::SceneObject& object)
{
    // Images come before labels: a widget shows its state on the first graphic of its node.
    if (def.image)
    {
        AddImage(*def.image, object);
    }
    if (def.label)
    {
        AddLabel(*def.label, object);
    }
    if (def.button)
    {
        AddButton(*def.button, object);
    }
    if (def.toggle)
    {
        auto& toggle = object.AddComponent<Engine::Toggle>();
        toggle.SetInteractable(def.toggle->interactable);
    }
    if (def.slider)
    {
        auto& slider = object.AddComponent<Engine::Slider>();
        slider.SetRange(def.slider->min, def.slider->max);
        slider.SetWholeNumbers(def.slider->wholeNumbers);
        slider.SetValueWithoutNotify(def.slider->value);
        slider.SetInteractable(def.slider->interactable);
    }
    if (def.scroll)
    {
        auto& scroll = object.AddComponent<Engine::ScrollRect>();
        scroll.SetHorizontal(def.scroll->horizontal);
        scroll.SetVertical(def.scroll->vertical);
        scroll.SetScrollSensitivity(def.scroll->sensitivity);
    }
    if (def.mask)
    {
        object.AddComponent<Engine::RectMask>();
    }
    if (def.group)
    {
        auto& group = object.AddComponent<Engine::CanvasGroup>();
        group.SetAlpha(def.group->alpha);
        group.SetInteractable(def.group->interactable);
        group.SetBlocksRaycasts(def.group->blocksRaycasts);
    }
    if (def.layout)
    {
        AddLayout(*def.layout, object);
    }
    if (def.ignoreLayout)
    {
        object.AddComponent<Engine::LayoutElement>().SetIgnoreLayout(true);
    }
    if (def.animator)
    {
        AddAnimator(*def.animator, object);
    }
}

Engine::SceneObject* ObjectAt(const UiNodeIndex& tree, const UiNodeDef& from, const std::string& path,
                              const UiObjects& objects)
{
    if (path.empty())
    {
        return nullptr;
    }
    return objects.at(tree.Resolve(from, path));
}

template <class T>
T* ComponentAt(const UiNodeIndex& tree, const UiNodeDef& from, const std::string& path,
               const UiObjects& objects)
{
    Engine::SceneObject* object = ObjectAt(tree, from, path, objects);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

void WireWidgets(const UiNodeDef& def, Engine::SceneObject& object, const UiNodeIndex& tree,
                 const UiObjects& objects)
{
    if (def.toggle)
    {
        auto* toggle = object.GetComponent<Engine::Toggle>();
        toggle->SetCheckGraphic(ComponentAt<Engine::Graphic>(tree, def, def.toggle->check, objects));
        toggle->SetIsOnWithoutNotify(def.toggle->isOn);
    }
    if (def.slider)
    {
        auto* slider = object.GetComponent<Engine::Slider>();
        slider->SetFillRect(ComponentAt<Engine::RectTransform>(tree, def, def.slider->fill, objects));
        slider->SetHandleRect(ComponentAt<Engine::RectTransform>(tree, def, def.slider->handle, objects));
    }
    if (def.scroll)
    {
        object.GetComponent<Engine::ScrollRect>()->SetContent(
            ComponentAt<Engine::RectTransform>(tree, def, def.scroll->content, objects));
    }
}

/// The component of `type` on `object` (the first, when it has several).
Engine::Component* ComponentOfType(const Engine::SceneObject& object, const UiComponentType& type)
{
    for (Engine::Component* component : object.GetComponents<Engine::Component>())
    {
        if (std::type_index(typeid(*component)) == type.Type())
        {
            return component;
        }
    }
    return nullptr;
}

template <class Event>
void ListenCalls(const std::vector<UiCallDef>& calls, Event& event, const UiNodeDef& def,
                 const UiNodeIndex& tree, const UiObjects& objects, const UiComponentTypes& types)
{
    for (const UiCallDef& call : calls)
    {
        const UiComponentType& type = *types.Find(call.component);
        Engine::SceneObject& target = *objects.at(CallTarget(call, def, tree, types));
        type.Listen(call, event, *ComponentOfType(target, type));
    }
}

} // namespace

void BuildUiNode(const UiNodeDef& def, Engine::SceneObject& object, UiObjects& objects)
{
    objects[&def] = &object;
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchors(def.rect.anchorMin, def.rect.anchorMax);
    rect.SetPivot(def.rect.pivot);
    rect.SetSizeDelta(def.rect.size);
    rect.SetAnchoredPosition(def.rect.position);
    object.GetTransform().SetLocalScale(def.rect.scale);
    AddWidgets(def, object);
    for (const UiNodeDef& child : def.children)
    {
        Engine::SceneObject& made = Engine::SceneObject::Create(child.name, &object);
        made.SetActive(child.active);
        BuildUiNode(child, made, objects);
    }
}

void WireUiTree(const UiNodeDef& root, const UiObjects& objects, const UiComponentTypes& types)
{
    const UiNodeIndex tree(root);
    // Components first, all of them, so that fields may point at components of any node.
    std::vector<std::pair<const UiComponentDef*, Engine::Component*>> added;
    for (const UiNodeDef* def : tree.Nodes())
    {
        Engine::SceneObject& object = *objects.at(def);
        WireWidgets(*def, object, tree, objects);
        for (const UiComponentDef& component : def->components)
        {
            Engine::Component& made = types.Find(component.type)->AddTo(object);
            made.SetEnabled(component.enabled);
            added.emplace_back(&component, &made);
        }
    }
    size_t next = 0;
    for (const UiNodeDef* def : tree.Nodes())
    {
        for (const UiComponentDef& component : def->components)
        {
            types.Find(component.type)->ApplyFields(component, *added[next++].second, {tree, *def, objects});
        }
    }
    for (const UiNodeDef* def : tree.Nodes())
    {
        Engine::SceneObject& object = *objects.at(def);
        if (def->button)
        {
            ListenCalls(def->button->onClick, object.GetComponent<Engine::Button>()->onClick, *def, tree,
                        objects, types);
        }
        if (def->toggle)
        {
            ListenCalls(def->toggle->onValueChanged, object.GetComponent<Engine::Toggle>()->onValueChanged,
                        *def, tree, objects, types);
        }
    }
}

} // namespace Content

#include "engine/ui/ui_builder.h"

#include "engine/core/scene_object.h"
#include "engine/render/builtin_art.h"
#include "engine/render/graphics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace Engine
{

RectDef RectDef::At(Vector2 anchor, Vector2 position, Vector2 size)
{
    return {anchor, anchor, anchor, position, size};
}

RectDef RectDef::Fill(float inset)
{
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {-2.0f * inset, -2.0f * inset}};
}

namespace UiBuilder
{

SceneObject& CreateCanvas(std::string name, int sortingOrder)
{
    SceneObject& root = SceneObject::Create(std::move(name));
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
    return root;
}

SceneObject& CreateNode(std::string name, SceneObject& parent, const RectDef& def)
{
    SceneObject& node = SceneObject::Create(std::move(name), &parent);
    RectTransform& rect = node.AddComponent<RectTransform>();
    rect.SetAnchors(def.anchorMin, def.anchorMax);
    rect.SetPivot(def.pivot);
    rect.SetSizeDelta(def.size);
    rect.SetAnchoredPosition(def.position);
    return node;
}

Image& AddImage(SceneObject& node, std::string_view spriteName, const Color& color, ImageType type)
{
    Image& image = node.AddComponent<Image>();
    if (!spriteName.empty())
    {
        image.SetSprite(Graphics::FindSprite(std::string(spriteName).c_str()));
    }
    image.SetColor(color);
    image.SetType(type);
    return image;
}

Label& AddLabel(SceneObject& node, std::string text, const TextStyle& style)
{
    Label& label = node.AddComponent<Label>();
    label.SetText(std::move(text));
    label.SetStyle(style);
    return label;
}

Label& AddLabel(SceneObject& node, std::string text, float fontSize, const Color& color,
                TextAlignment alignment, bool bold)
{
    return AddLabel(node, std::move(text),
                    TextStyle{.fontSize = fontSize, .bold = bold, .color = color, .alignment = alignment});
}

Button& CreateButton(std::string name, SceneObject& parent, const RectDef& rect, std::string text,
                     const Color& color, float fontSize)
{
    SceneObject& node = CreateNode(std::move(name), parent, rect);
    AddImage(node, BuiltinSprites::BUTTON, color, ImageType::Sliced);
    Button& button = node.AddComponent<Button>();
    SceneObject& caption = CreateNode("Text", node, RectDef::Fill(8.0f));
    // The face of the button sits above its lip; the caption is centred on the face.
    caption.GetComponent<RectTransform>()->SetOffsets({8.0f, 14.0f}, {-8.0f, -6.0f});
    AddLabel(caption, std::move(text),
             TextStyle{.fontSize = fontSize,
                       .bold = true,
                       .outlineWidth = 3.0f,
                       .outlineColor = Color(0.0f, 0.0f, 0.0f, 0.45f),
                       .shrinkToFit = true});
    return button;
}

} // namespace UiBuilder

} // namespace Engine

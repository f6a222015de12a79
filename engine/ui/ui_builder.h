#pragma once

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/render/text_alignment.h"
#include "engine/render/text_style.h"
#include "engine/ui/image.h"

#include <string>
#include <string_view>

namespace Engine
{

class Button;
class Label;
class SceneObject;

/// Where a new UI node goes in its parent (see `RectTransform`).
struct RectDef
{
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.0f, 100.0f};

    /// Anchored at one point of the parent (both anchors `anchor`), pivot there too.
    static RectDef At(Vector2 anchor, Vector2 position, Vector2 size);
    /// Stretched over the whole parent, inset by `inset` UI units on every side.
    static RectDef Fill(float inset = 0.0f);
};

/// Short ways to build UI trees in code (our stand-in for laying them out in an editor).
namespace UiBuilder
{
/// A root object with a canvas (and its rectangle node) at the given sorting order.
SceneObject& CreateCanvas(std::string name, int sortingOrder = 0);
/// A new child of `parent` with a rectangle node placed by `rect`.
SceneObject& CreateNode(std::string name, SceneObject& parent, const RectDef& rect);
/// Adds an image showing the atlas sprite `spriteName` ("" for plain colour) to `node`.
Image& AddImage(SceneObject& node, std::string_view spriteName, const Color& color = Color::White(),
                ImageType type = ImageType::Simple);
/// Adds a label showing `text` in `style` to `node`.
Label& AddLabel(SceneObject& node, std::string text, const TextStyle& style);
/// Adds a label to `node`, in the default style but for the size, colour, alignment and weight given.
Label& AddLabel(SceneObject& node, std::string text, float fontSize, const Color& color = Color::White(),
                TextAlignment alignment = TextAlignment::MiddleCenter, bool bold = false);
/// A child node with a sliced button image tinted `color`, a button, and a centred bold label named
/// "Text" holding `text`.
Button& CreateButton(std::string name, SceneObject& parent, const RectDef& rect, std::string text,
                     const Color& color, float fontSize = 44.0f);
} // namespace UiBuilder

} // namespace Engine

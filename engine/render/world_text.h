#pragma once

#include "engine/core/color.h"
#include "engine/core/colored.h"
#include "engine/render/animation_targets.h"
#include "engine/render/text_alignment.h"
#include "engine/render/world_renderer.h"

#include <string>

namespace Engine
{

/// Text drawn in the world (damage numbers, name tags), anchored at its object's position by its
/// alignment and sized in world units.
class WorldText final : public ComponentBase<WorldText, WorldRenderer>, public IAlphaTarget, public IColored
{
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Color GetColor() const override { return _color; }
    void SetColor(const Color& color) override { _color = color; }
    /// Height of one line of text in world units (before the object's scale).
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    /// Outline thickness as a share of the font size (0 for none) and its colour.
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width) { _outlineWidth = width; }
    Color OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(const Color& color) { _outlineColor = color; }

    float Alpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }

    void Draw(const WorldView& view) const override;

private:
    std::string _text;
    Color _color = Color::White();
    float _fontSize = 0.5f;
    bool _bold = true;
    TextAlignment _alignment = TextAlignment::MiddleCenter;
    float _outlineWidth = 0.0f;
    Color _outlineColor = Color::Black();
};

} // namespace Engine

#pragma once

#include "engine/core/color.h"
#include "engine/core/colored.h"
#include "engine/render/animation_targets.h"
#include "engine/render/text_style.h"
#include "engine/render/world_renderer.h"

#include <string>

namespace Engine
{

/// Text drawn in the world (damage numbers, name tags), anchored at its object's position by its
/// alignment, in a `TextStyle` sized in world units (before the object's scale), with the outline a
/// share of the font size. By default half a unit tall and bold.
class WorldText final : public ComponentBase<WorldText, WorldRenderer>, public IAlphaTarget, public IColored
{
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const TextStyle& Style() const { return _style; }
    TextStyle& Style() { return _style; }
    void SetStyle(const TextStyle& style) { _style = style; }

    Color GetColor() const override { return _style.color; }
    void SetColor(const Color& color) override { _style.color = color; }
    float Alpha() const override { return _style.color.a; }
    void SetAlpha(float alpha) override { _style.color.a = alpha; }

    void Draw(const WorldView& view) const override;

private:
    std::string _text;
    TextStyle _style{.fontSize = 0.5f, .bold = true};
};

} // namespace Engine

#pragma once

#include "engine/core/color.h"
#include "engine/core/colored.h"
#include "engine/render/animation_targets.h"
#include "engine/render/text_style.h"
#include "engine/render/world_renderer.h"

namespace Engine
{

/// Text drawn in the world (damage numbers, name tags), anchored at its object's position by its
/// alignment, in a `TextStyle` sized in world units (before the object's scale), with the outline a
/// share of the font size. By default half a unit tall and bold.
class WorldText final : public ComponentBase<WorldText, WorldRenderer>,
                        public StyledText,
                        public IAlphaTarget,
                        public IColored
{
public:
    WorldText() : StyledText(TextStyle{.fontSize = 0.5f, .bold = true}) {}

    Color GetColor() const override { return Style().color; }
    void SetColor(const Color& color) override { Style().color = color; }
    float Alpha() const override { return Style().color.a; }
    void SetAlpha(float alpha) override { Style().color.a = alpha; }

    void Draw(const WorldView& view) const override;
};

} // namespace Engine

#pragma once

#include "engine/render/sprite_drawing.h"
#include "engine/ui/graphic.h"

namespace Engine
{

class Sprite;

/// How an image fills its rectangle.
enum class ImageType
{
    /// The sprite stretched over the rectangle.
    Simple,
    /// Nine-sliced: corners keep their size, the rest stretches (panels, buttons, bars).
    Sliced,
    /// Repeated at its size.
    Tiled,
    /// Only the part given by the fill amount is shown.
    Filled,
};

/// A UI picture: a sprite (or, without one, plain colour) tinted by the graphic's colour.
class Image final : public ComponentBase<Image, Graphic>
{
public:
    Color GetColor() const override { return _color; }
    void SetColor(const Color& color) override { _color = color; }
    float Alpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }

    const Sprite* GetSprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite) { _sprite = sprite; }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }

    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    /// Share shown by a filled image, clamped to [0, 1].
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    /// Simple and filled images keep the sprite's shape, centred in the rectangle.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    /// Makes the node's size the sprite's size in pixels (one pixel per UI unit); no sprite, no change.
    void SetNativeSize();

    void Draw(const UiDrawContext& context, const UiGeometry& geometry) const override;

private:
    Color _color = Color::White();
    const Sprite* _sprite = nullptr;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Start;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

} // namespace Engine

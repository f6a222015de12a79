#pragma once

#include "engine/core/color.h"
#include "engine/core/colored.h"
#include "engine/core/component.h"
#include "engine/render/animation_targets.h"
#include "engine/render/graphics_device.h"

#include <optional>

namespace Engine
{

class RectTransform;
class TextCache;

/// Where a UI node lands on the output for one frame.
struct UiGeometry
{
    /// The node's rectangle before rotation, output pixels from the top-left corner.
    ScreenRect rect;
    /// Clockwise turn in degrees around `pivot` (pixels from the rectangle's top-left corner).
    float angle = 0.0f;
    Vector2 pivot;
    /// Output pixels per UI unit of this node (canvas scale times the node's own scales).
    float scale = 1.0f;

    /// The geometry of `rect` for an output `screenHeight` pixels tall.
    static UiGeometry Of(const RectTransform& rect, int screenHeight);
};

/// What UI graphics draw with.
struct UiDrawContext
{
    IGraphicsDevice* device = nullptr;
    TextCache* texts = nullptr;
    /// Product of the opacities of the canvas groups above the node.
    float alpha = 1.0f;
};

/// Base of the visible UI widgets (images, labels). A graphic draws into its node's rectangle,
/// tinted by its colour (which each kind of graphic keeps), and by default catches pointer hits there
/// (`RaycastTarget`).
class Graphic : public Component, public IAlphaTarget, public IColored
{
public:
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    /// The tint a selectable adds for its state (pressed, not interactable); white by default.
    Color StateTint() const { return _stateTint; }
    void SetStateTint(const Color& tint) { _stateTint = tint; }

    /// Draws the graphic for a node placed at `geometry`.
    virtual void Draw(const UiDrawContext& context, const UiGeometry& geometry) const = 0;

protected:
    /// The colour to draw with: own colour × state tint × group opacity.
    Color DrawColor(const UiDrawContext& context) const;

private:
    Color _stateTint = Color::White();
    bool _raycastTarget = true;
};

} // namespace Engine

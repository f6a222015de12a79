#pragma once

#include "engine/ui/rect.h"

#include <functional>
#include <vector>

namespace Engine
{

class Canvas;
class RectTransform;
class SceneObject;

/// One UI node met while walking the canvases, with what its ancestors impose on it.
struct UiNode
{
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr;
    /// Product of the opacities of the canvas groups on the node and above.
    float alpha = 1.0f;
    /// False when a canvas group on the node or above lets pointer hits through.
    bool blocksRaycasts = true;
    /// Screen rectangles (pixels, origin bottom-left) of the masks above the node; a point outside
    /// any of them is hidden.
    const std::vector<Rect>* masks = nullptr;

    /// Whether a screen point passes every mask above the node.
    bool InsideMasks(Vector2 screen) const;
};

/// Walks the active nodes of every enabled canvas in drawing order: canvases from the lowest sorting
/// order, each tree depth first, a parent before its children and earlier siblings before later ones.
/// A node drawn later lies on top. Objects without a rectangle node are skipped with their subtree.
void WalkUi(const std::function<void(const UiNode&)>& visit);

/// The same walk over one canvas.
void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit);

} // namespace Engine

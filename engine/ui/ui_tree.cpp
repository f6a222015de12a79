#include "engine/ui/ui_tree.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace Engine
{
namespace
{

void Walk(SceneObject& object, float alpha, bool blocks, std::vector<Rect>& masks,
          const std::function<void(const UiNode&)>& visit)
{
    if (!object.ActiveInHierarchy())
    {
        return;
    }
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr)
    {
        return;
    }
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
    {
        if (group->Enabled())
        {
            alpha *= group->Alpha();
            blocks = blocks && group->BlocksRaycasts();
        }
    }
    UiNode node{&object, rect, alpha, blocks, &masks};
    visit(node);
    if (object.ChildCount() == 0)
    {
        return;
    }
    const RectMask* mask = object.GetComponent<RectMask>();
    const bool masking = mask != nullptr && mask->Enabled();
    if (masking)
    {
        Vector2 corners[4];
        rect->GetWorldCorners(corners);
        Vector2 lo = corners[0];
        Vector2 hi = corners[0];
        for (const Vector2& c : corners)
        {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        masks.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    // A copy: a visitor may reparent or create objects.
    const std::vector<SceneObject*> children = object.Children();
    for (SceneObject* child : children)
    {
        Walk(*child, alpha, blocks, masks, visit);
    }
    if (masking)
    {
        masks.pop_back();
    }
}

} // namespace

bool UiNode::InsideMasks(Vector2 screen) const
{
    return masks == nullptr ||
           std::all_of(masks->begin(), masks->end(), [&](const Rect& mask) { return mask.Contains(screen); });
}

void WalkCanvas(Canvas& canvas, const std::function<void(const UiNode&)>& visit)
{
    std::vector<Rect> masks;
    Walk(canvas.GetSceneObject(), 1.0f, true, masks, visit);
}

void WalkUi(const std::function<void(const UiNode&)>& visit)
{
    for (Canvas* canvas : Canvas::Ordered())
    {
        WalkCanvas(*canvas, visit);
    }
}

} // namespace Engine

#include "engine/ui/ui_layout.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

#include <vector>

namespace Engine
{

void RunUiLayout()
{
    std::vector<RectTransform*> nodes;
    std::vector<LayoutGroup*> groups;
    for (Canvas* canvas : Canvas::Ordered())
    {
        canvas->FitToScreen();
        WalkCanvas(*canvas,
                   [&](const UiNode& node)
                   {
                       node.rect->Refresh();
                       nodes.push_back(node.rect);
                       for (LayoutGroup* group : node.object->GetComponents<LayoutGroup>())
                       {
                           if (group->Enabled())
                           {
                               groups.push_back(group);
                           }
                       }
                   });
    }
    // Children are sized before their parents (reverse walk order), then placed parents first.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
    {
        (*it)->FitSize();
    }
    for (LayoutGroup* group : groups)
    {
        group->Arrange();
    }
    for (RectTransform* node : nodes)
    {
        node->Refresh();
    }
}

} // namespace Engine

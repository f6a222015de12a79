#include "game/ui/label_fit.h"

#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/ui/localized_text.h"

namespace UI
{

std::vector<const Engine::Label*> FindOverflowingLabels(const Engine::SceneObject& root)
{
    // Hidden labels bound to a term show it in the current language too.
    for (LocalizedText* text : root.GetComponentsInChildren<LocalizedText>(true))
    {
        text->Refresh();
    }
    std::vector<const Engine::Label*> overflowing;
    for (const Engine::Label* label : root.GetComponentsInChildren<Engine::Label>(true))
    {
        if (!label->FitsRect())
        {
            overflowing.push_back(label);
        }
    }
    return overflowing;
}

} // namespace UI

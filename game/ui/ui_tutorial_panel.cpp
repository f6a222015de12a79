#include "game/ui/ui_tutorial_panel.h"

#include "engine/core/log.h"
#include "game/core/tutorial/tutorial_base.h"

#include <string>

namespace UI
{

void UITutorialPanel::Awake()
{
    for (Core::TutorialBase* tutorial : GetComponentsInChildren<Core::TutorialBase>(true))
    {
        _tutorials.emplace_back(tutorial);
    }
    Core::TutorialSystem::TutorialChanged().Add(this, &UITutorialPanel::OnTutorialChanged);
}

void UITutorialPanel::OnDestroy()
{
    Core::TutorialSystem::TutorialChanged().Remove(this, &UITutorialPanel::OnTutorialChanged);
}

void UITutorialPanel::OnTutorialChanged(Core::TutorialID oldId, Core::TutorialID newId)
{
    HideTutorial(oldId);
    PlayTutorial(newId);
}

void UITutorialPanel::PlayTutorial(Core::TutorialID id)
{
    if (id == Core::TutorialID::None)
    {
        return;
    }
    if (Core::TutorialBase* tutorial = GetTutorial(id))
    {
        tutorial->Play();
    }
}

void UITutorialPanel::HideTutorial(Core::TutorialID id)
{
    if (id == Core::TutorialID::None)
    {
        return;
    }
    if (Core::TutorialBase* tutorial = GetTutorial(id))
    {
        tutorial->Hide(true);
    }
}

Core::TutorialBase* UITutorialPanel::GetTutorial(Core::TutorialID id) const
{
    for (const Engine::Ref<Core::TutorialBase>& tutorial : _tutorials)
    {
        if (tutorial && tutorial->ID() == id)
        {
            return tutorial.Get();
        }
    }
    Engine::Log::Warning("找不到TutorialBase: " + std::string(Core::TutorialName(id)));
    return nullptr;
}

} // namespace UI

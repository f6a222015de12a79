#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/tutorial/tutorial_system.h"

#include <vector>

namespace Core
{
class TutorialBase;
}

namespace UI
{

/// The tutorial overlay: the tutorials are its descendants, and it plays and hides them as
/// `TutorialSystem` announces.
class UITutorialPanel : public Engine::ComponentBase<UITutorialPanel>
{
public:
    /// Hides the tutorial that ended (back to its start) and plays the one that begins.
    void OnTutorialChanged(Core::TutorialID oldId, Core::TutorialID newId);
    void PlayTutorial(Core::TutorialID id);
    void HideTutorial(Core::TutorialID id);
    /// The first tutorial of that id among the overlay's descendants; null (and a warning) when none.
    Core::TutorialBase* GetTutorial(Core::TutorialID id) const;

    /// Collects the tutorials, inactive ones included, and starts listening.
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<Engine::Ref<Core::TutorialBase>> _tutorials;
};

} // namespace UI

#pragma once

#include "game/core/common/singleton.h"

namespace Engine
{
class SceneObject;
}

namespace UI
{

/// The panel shown when a battle is won.
class UIWinPanel : public Engine::ComponentBase<UIWinPanel, Core::Singleton<UIWinPanel>>
{
public:
    /// The won level was the last of its world; set before `Show`.
    bool lastLevel = false;

    /// Shows the panel for the battle just won.
    void Show();
    void Hide();
    /// Puts the minion the won level unlocks into the panel (and unlocks it); null clears the slot.
    void SetNewContent(Engine::SceneObject* minionPrefab);
};

} // namespace UI

#pragma once

#include "game/core/common/singleton.h"

namespace UI
{

/// The prison screen.
class UIHumanPanel : public Engine::ComponentBase<UIHumanPanel, Core::Singleton<UIHumanPanel>>
{
public:
    /// Redraws the captured humans.
    void RefreshHuman();
    /// Redraws the capacity and income texts.
    void RefreshText();
    /// Re-evaluates the buttons against gold and humans.
    void RefreshBtn();
};

} // namespace UI

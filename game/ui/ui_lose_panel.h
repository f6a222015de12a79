#pragma once

#include "game/core/common/singleton.h"

namespace UI
{

/// The panel shown when a battle is lost.
class UILosePanel : public Engine::ComponentBase<UILosePanel, Core::Singleton<UILosePanel>>
{
public:
    void Show();
    void Hide();
};

} // namespace UI

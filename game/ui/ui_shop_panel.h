#pragma once

#include "game/core/common/singleton.h"

namespace UI
{

/// The shop screen (tab 1 of the navigation bar).
class UIShopPanel : public Engine::ComponentBase<UIShopPanel, Core::Singleton<UIShopPanel>>
{
public:
    /// Shows or hides the screen (the navigation bar).
    void Show();
    void Hide();
};

} // namespace UI

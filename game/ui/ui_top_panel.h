#pragma once

#include "game/core/common/singleton.h"

namespace UI
{

/// The top bar: the player's gold and prison count.
class UITopPanel : public Engine::ComponentBase<UITopPanel, Core::Singleton<UITopPanel>>
{
public:
    /// Redraws gold and humans from the saved progress.
    void RefreshCurrency();
};

} // namespace UI

#pragma once

#include "game/core/common/singleton.h"

namespace UI
{

/// The minion collection screen.
class UIMinionPanel : public Engine::ComponentBase<UIMinionPanel, Core::Singleton<UIMinionPanel>>
{
public:
    /// Rebuilds every entry of the collection.
    void MakeCardList();
};

} // namespace UI

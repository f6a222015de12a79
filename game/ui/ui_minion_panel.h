#pragma once

#include "game/core/common/singleton.h"

namespace UI
{

/// The minion collection screen.
class UIMinionPanel : public Engine::ComponentBase<UIMinionPanel, Core::Singleton<UIMinionPanel>>
{
public:
    /// Shows or hides the screen (the navigation bar).
    void Show();
    void Hide();
    /// Rebuilds every entry of the collection.
    void MakeCardList();
    /// Redraws every entry (after a language change, among others).
    void RefreshAllCardEntry();
};

} // namespace UI

#pragma once

#include "game/core/common/singleton.h"

#include <string>

namespace UI
{

/// Short notices that appear over everything and remove themselves.
class ToastManager : public Engine::ComponentBase<ToastManager, Core::Singleton<ToastManager>>
{
public:
    /// Shows a notice with the given (already translated) text.
    void ShowToast(const std::string& txt);
};

} // namespace UI

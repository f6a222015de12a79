#include "game/ui/ui_manager.h"

namespace Core
{

void UIManager::Start()
{
    GetSceneObject().DontDestroyOnLoad();
}

} // namespace Core

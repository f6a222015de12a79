#include "engine/core/detail/hook_calls.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

#include <exception>
#include <string>

namespace Engine::Detail
{

void HookCalls::LogFailure(const Component& component, const char* hookName)
{
    Log::Exception(std::current_exception(), std::string(hookName) + " of a component on \"" +
                                                 component.GetSceneObject().Name() + "\"");
}

} // namespace Engine::Detail

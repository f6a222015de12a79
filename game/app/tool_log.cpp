#include "game/app/tool_log.h"

#include "engine/core/log.h"

namespace ProjectTarn
{

void KeepOnlyProblemsInLog()
{
    Engine::Log::SetHandler(
        [](Engine::LogType type, std::string_view message)
        {
            if (type != Engine::LogType::Log)
            {
                Engine::Log::DefaultHandler(type, message);
            }
        });
}

} // namespace ProjectTarn

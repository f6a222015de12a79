#include "corvex/logging/log_handler_provider.h"

#include "corvex/hosting/corvex_engine.h"

namespace Dunmarrow::Corvex::Logging
{

EngineLogHandlerProvider::EngineLogHandlerProvider(bool enableRichText, std::string tagFormat,
                                                   std::optional<LogColor> tagColor)
    : _enableRichText(enableRichText), _tagFormat(std::move(tagFormat)), _tagColor(tagColor)
{
}

LogHandlerInfo EngineLogHandlerProvider::CreateLogHandler()
{
    return LogHandlerInfo(CorvexEngine::DefaultLogger()->LogHandler(), _enableRichText, _tagFormat,
                          _tagColor);
}

} // namespace Dunmarrow::Corvex::Logging

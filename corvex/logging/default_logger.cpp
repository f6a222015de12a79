#include "corvex/logging/default_logger.h"

#include "corvex/hosting/corvex_engine.h"

namespace Dunmarrow::Corvex::Logging
{

DefaultLogger::DefaultLogger(const std::shared_ptr<ILoggerFactory>& loggerFactory)
    : _innerLogger(loggerFactory != nullptr ? loggerFactory->CreateLogger(std::string()) : nullptr)
{
    if (_innerLogger == nullptr)
    {
        _innerLogger = CorvexEngine::DefaultLogger();
    }
}

bool DefaultLogger::IsDebugLoggingEnabled() const
{
    const auto* debugLogger = dynamic_cast<const IDebugLogger*>(_innerLogger.get());
    return debugLogger != nullptr && debugLogger->IsDebugLoggingEnabled();
}

} // namespace Dunmarrow::Corvex::Logging

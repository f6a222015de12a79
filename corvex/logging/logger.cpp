#include "corvex/logging/logger.h"

#include "corvex/hosting/corvex_engine.h"

namespace Dunmarrow::Corvex::Logging
{

void EnsureLogException(ILogger* logger, const std::exception_ptr& error)
{
    if (logger != nullptr)
    {
        logger->LogException(error);
        return;
    }
    CorvexEngine::DefaultLogger()->LogException(error);
}

} // namespace Dunmarrow::Corvex::Logging

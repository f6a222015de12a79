#include "corvex/time/local_system_time.h"

namespace Dunmarrow::Corvex
{

const std::shared_ptr<LocalSystemTime>& LocalSystemTime::Instance()
{
    static const std::shared_ptr<LocalSystemTime> s_instance = std::make_shared<LocalSystemTime>();
    return s_instance;
}

Runtime::Task<Runtime::DateTimeOffset> LocalSystemTime::GetTimeAsync(bool, Runtime::CancellationToken)
{
    return Runtime::Task<Runtime::DateTimeOffset>::FromResult(Runtime::DateTimeOffset::Now());
}

Runtime::Task<Runtime::DateTimeOffset> LocalSystemTime::GetUtcTimeAsync(bool, Runtime::CancellationToken)
{
    return Runtime::Task<Runtime::DateTimeOffset>::FromResult(Runtime::DateTimeOffset::UtcNow());
}

} // namespace Dunmarrow::Corvex

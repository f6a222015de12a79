#pragma once

#include "corvex/time/corvex_time.h"
#include "runtime/type_info.h"

#include <memory>

namespace Dunmarrow::Corvex
{

/// The device clock. Both operations complete at once and ignore their parameters.
class LocalSystemTime final : public Runtime::Object, public ICorvexTime
{
public:
    using RuntimeType = Runtime::TypeDescription<LocalSystemTime, Runtime::Bases<ICorvexTime>>;

    /// The one shared instance.
    static const std::shared_ptr<LocalSystemTime>& Instance();

    Runtime::Task<Runtime::DateTimeOffset>
    GetTimeAsync(bool localPredicted, Runtime::CancellationToken cancellationToken) override;
    Runtime::Task<Runtime::DateTimeOffset>
    GetUtcTimeAsync(bool localPredicted, Runtime::CancellationToken cancellationToken) override;
};

} // namespace Dunmarrow::Corvex

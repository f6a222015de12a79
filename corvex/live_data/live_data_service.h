#pragma once

#include "corvex/core/corvex_service.h"
#include "corvex/data/key_value_data_result.h"
#include "corvex/live_data/news_info.h"
#include "runtime/cancellation.h"
#include "runtime/task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::Data
{

/// What the game's operators change on the backend without a new build: title data (for every player of
/// the title), publisher data (shared by the publisher's titles) and the title's news. A missing key is
/// no error: the result's map simply lacks it.
class ILiveDataService : public ICorvexService
{
public:
    /// At most `count` news items (absent lets the backend choose); a count of zero or less throws
    /// `ArgumentOutOfRangeException` for "count" at once.
    virtual Runtime::Task<GetNewsResult>
    GetTitleNewsAsync(std::optional<int32_t> count = std::nullopt,
                      Runtime::CancellationToken cancellationToken = {}) = 0;
    /// The title data under `keys`, or all of it when `keys` is absent.
    virtual Runtime::Task<GetKeyValueDataResult>
    GetTitleDataAsync(const std::optional<std::vector<std::string>>& keys = std::nullopt,
                      Runtime::CancellationToken cancellationToken = {}) = 0;
    /// The publisher data under `keys`, or all of it when `keys` is absent.
    virtual Runtime::Task<GetKeyValueDataResult>
    GetPublisherDataAsync(const std::optional<std::vector<std::string>>& keys = std::nullopt,
                          Runtime::CancellationToken cancellationToken = {}) = 0;
};

} // namespace Dunmarrow::Corvex::Data

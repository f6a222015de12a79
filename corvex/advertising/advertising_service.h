#pragma once

#include "corvex/advertising/ad_activity.h"
#include "corvex/advertising/ad_placement_info.h"
#include "corvex/core/corvex_service.h"
#include "runtime/cancellation.h"
#include "runtime/task.h"

#include <memory>
#include <string>

namespace Dunmarrow::Corvex::Advertising
{

/// The ad placements the backend has configured for an advertising app, and reports of what happens to a
/// rewarded video in one, so that the backend can count views and grant the placement's reward.
class IAdvertisingService : public ICorvexService
{
public:
    /// The placements of `adAppId`; only the one named `placementName` when that is not empty. An empty
    /// app id throws `ArgumentException` at once.
    virtual Runtime::Task<GetAdPlacementsResult>
    GetAdPlacementsAsync(const std::string& adAppId, const std::string& placementName = {},
                         Runtime::CancellationToken cancellationToken = {}) = 0;
    /// Reports one step of a video in `placement`, which must have come in an answer of
    /// `GetAdPlacementsAsync` of this service; argument errors are thrown at once.
    virtual Runtime::Task<void> ReportAdActivityAsync(const std::shared_ptr<const AdPlacementInfo>& placement,
                                                      AdActivity activity,
                                                      Runtime::CancellationToken cancellationToken = {}) = 0;
    /// Reports the revenue a video earned, where the backend supports it (see `IsApiSupported`).
    virtual Runtime::Task<void> ReportAdRevenue(const std::shared_ptr<const AdPlacementInfo>& placement,
                                                double revenueInUsd,
                                                Runtime::CancellationToken cancellationToken = {}) = 0;
};

} // namespace Dunmarrow::Corvex::Advertising

#pragma once

#include "runtime/time_span.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Dunmarrow::Corvex::Advertising
{

/// One ad placement that the backend has configured for an advertising app.
class AdPlacementInfo
{
public:
    AdPlacementInfo(std::string id, std::string name, std::optional<int32_t> viewsRemaining,
                    std::optional<Runtime::TimeSpan> viewsResetTime)
        : _id(std::move(id)), _name(std::move(name)), _viewsRemaining(viewsRemaining),
          _viewsResetTime(viewsResetTime)
    {
    }

    /// The backend's placement id.
    const std::string& Id() const { return _id; }
    /// The placement name configured on the backend.
    const std::string& Name() const { return _name; }
    /// Views the player has left, when the placement limits them.
    const std::optional<int32_t>& ViewsRemaining() const { return _viewsRemaining; }
    /// The period after which the views reset, when the placement limits them.
    const std::optional<Runtime::TimeSpan>& ViewsResetTime() const { return _viewsResetTime; }

private:
    std::string _id;
    std::string _name;
    std::optional<int32_t> _viewsRemaining;
    std::optional<Runtime::TimeSpan> _viewsResetTime;
};

/// The placements of an advertising app, in the order the backend gave them.
struct GetAdPlacementsResult
{
    std::vector<std::shared_ptr<const AdPlacementInfo>> Placements;
};

/// A placement as it stands after a rewarded video.
struct RewardAdResult
{
    std::shared_ptr<const AdPlacementInfo> UpdatedPlacementInfo;
};

} // namespace Dunmarrow::Corvex::Advertising

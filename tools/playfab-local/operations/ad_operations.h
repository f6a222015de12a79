#pragma once

#include "tools/playfab-local/backend_context.h"
#include "tools/playfab-local/router.h"

#include <nlohmann/json.hpp>

namespace PlayFabLocal
{

/// Ad placement operations: the seeded placements of an ad app with each player's remaining
/// views, and the activity players report, which is kept for tests.
class AdOperations
{
public:
    explicit AdOperations(BackendContext& context) : _context(context) {}

    void Register(Router& router);

private:
    nlohmann::json GetAdPlacements(const CallContext& call);
    nlohmann::json ReportAdActivity(const CallContext& call);
    nlohmann::json RewardAdActivity(const CallContext& call);

    /// The placement with this id and reward; throws InvalidAdPlacementAndReward otherwise.
    const AdPlacementSeed& RequirePlacement(const CallContext& call) const;
    /// Adds the views left and the minutes until they reset, for a placement that limits views.
    void AddViews(nlohmann::json& answer, const AdPlacementSeed& placement, const Caller& caller,
                  TimePoint now);

    BackendContext& _context;
};

} // namespace PlayFabLocal

#include "tools/playfab-local/operations/ad_operations.h"

#include "tools/playfab-local/operations/operation_helpers.h"
#include "tools/playfab-local/secret_generator.h"

#include <algorithm>

namespace PlayFabLocal
{
namespace
{

void AddUnlessEmpty(nlohmann::json& answer, const char* field, const std::string& value)
{
    if (!value.empty())
    {
        answer[field] = value;
    }
}

} // namespace

void AdOperations::Register(Router& router)
{
    router.Handle("GetAdPlacements", this, &AdOperations::GetAdPlacements);
    router.Handle("ReportAdActivity", this, &AdOperations::ReportAdActivity);
    router.Handle("RewardAdActivity", this, &AdOperations::RewardAdActivity);
}

nlohmann::json AdOperations::GetAdPlacements(const CallContext& call)
{
    const Caller& caller = call.RequireCaller();
    const std::string appId = TextField(call.request, "AppId");
    const nlohmann::json& identifier = Member(call.request, "Identifier");
    const std::string wantedId = TextField(identifier, "Id");
    const std::string wantedName = TextField(identifier, "Name");
    nlohmann::json placements = nlohmann::json::array();
    for (const auto& placement : _context.seed.adPlacements)
    {
        if (placement.appId != appId || (!wantedId.empty() && placement.placementId != wantedId) ||
            (!wantedName.empty() && placement.placementName != wantedName))
        {
            continue;
        }
        nlohmann::json details{{"PlacementId", placement.placementId},
                               {"PlacementName", placement.placementName},
                               {"RewardId", placement.rewardId}};
        AddUnlessEmpty(details, "RewardName", placement.rewardName);
        AddUnlessEmpty(details, "RewardDescription", placement.rewardDescription);
        AddUnlessEmpty(details, "RewardAssetUrl", placement.rewardAssetUrl);
        AddViews(details, placement, caller, call.now);
        placements.push_back(details);
    }
    return {{"AdPlacements", placements}};
}

nlohmann::json AdOperations::ReportAdActivity(const CallContext& call)
{
    const Caller& caller = call.RequireCaller();
    const AdPlacementSeed& placement = RequirePlacement(call);
    _context.activity.AddAdActivity({caller.playFabId, placement.placementId, placement.rewardId,
                                     TextField(call.request, "Activity"), call.now});
    return nlohmann::json::object();
}

nlohmann::json AdOperations::RewardAdActivity(const CallContext& call)
{
    const Caller& caller = call.RequireCaller();
    const AdPlacementSeed& placement = RequirePlacement(call);
    if (placement.viewsPerPeriod)
    {
        const AdViewCount views =
            _context.activity.AdViews(caller.playFabId, placement.placementId, call.now, placement.period);
        if (views.views >= *placement.viewsPerPeriod)
        {
            throw ServiceError{"AllAdPlacementViewsAlreadyConsumed",
                               "All views of the placement have been used; they reset later."};
        }
        _context.activity.AddAdView(caller.playFabId, placement.placementId, call.now, placement.period);
    }
    _context.activity.AddAdActivity(
        {caller.playFabId, placement.placementId, placement.rewardId, "Reward", call.now});
    nlohmann::json answer{{"AdActivityEventId", NewEventId()},
                          {"PlacementId", placement.placementId},
                          {"PlacementName", placement.placementName},
                          {"RewardResults", nlohmann::json::object()},
                          {"DebugResults", nlohmann::json::array()}};
    AddViews(answer, placement, caller, call.now);
    return answer;
}

const AdPlacementSeed& AdOperations::RequirePlacement(const CallContext& call) const
{
    const std::string placementId = TextField(call.request, "PlacementId");
    const std::string rewardId = TextField(call.request, "RewardId");
    const auto& placements = _context.seed.adPlacements;
    const auto found =
        std::find_if(placements.begin(), placements.end(),
                     [&](const AdPlacementSeed& placement)
                     { return placement.placementId == placementId && placement.rewardId == rewardId; });
    if (found == placements.end())
    {
        throw ServiceError{"InvalidAdPlacementAndReward", "The placement and reward do not belong together."};
    }
    return *found;
}

void AdOperations::AddViews(nlohmann::json& answer, const AdPlacementSeed& placement, const Caller& caller,
                            TimePoint now)
{
    if (!placement.viewsPerPeriod)
    {
        return;
    }
    const AdViewCount views =
        _context.activity.AdViews(caller.playFabId, placement.placementId, now, placement.period);
    const std::chrono::duration<double, std::ratio<60>> untilReset =
        views.periodStart + placement.period - now;
    answer["PlacementViewsRemaining"] = std::max(0, *placement.viewsPerPeriod - views.views);
    answer["PlacementViewsResetMinutes"] = untilReset.count();
}

} // namespace PlayFabLocal

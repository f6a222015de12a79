#pragma once

#include "tools/playfab-local/time_format.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace PlayFabLocal
{

/// One item of title news.
struct NewsItem
{
    std::string newsId;
    std::string title;
    std::string body;
    TimePoint timestamp;
};

/// An ad placement of an ad app with its reward; `viewsPerPeriod` absent means no view limit.
struct AdPlacementSeed
{
    std::string appId;
    std::string placementId;
    std::string placementName;
    std::string rewardId;
    std::string rewardName;
    std::string rewardDescription;
    std::string rewardAssetUrl;
    std::optional<int> viewsPerPeriod;
    std::chrono::minutes period{0};
};

/// A catalogue: its version and its items in the service's CatalogItem shape.
struct CatalogSeed
{
    std::string catalogVersion;
    bool primary = false;
    nlohmann::json items = nlohmann::json::array();
};

/// Storage limits of the title; an absent one means no limit.
struct StorageLimits
{
    std::optional<int> objectsPerEntity;
    std::optional<std::int64_t> objectBytes;
    std::optional<int> filesPerEntity;
    std::optional<std::int64_t> fileBytes;
};

/// What the title's operators set up on the service: title id, title and publisher data, news,
/// ad placements, catalogues, the test storefront's signing key and limits. Read from the seed file at start;
/// players cannot change it.
struct SeedData
{
    std::string titleId;
    std::map<std::string, std::string> titleData;
    std::map<std::string, std::string> publisherData;
    std::vector<NewsItem> news; ///< newest first
    std::vector<AdPlacementSeed> adPlacements;
    std::vector<CatalogSeed> catalogs;
    /// The key the test storefront signs its receipts with; absent when the title has none, and then no
    /// receipt can be validated.
    std::optional<std::string> storefrontSigningKey;
    StorageLimits limits;

    /// Reads a seed file; throws Runtime::InvalidOperationException naming the file and the fault.
    static SeedData Load(const std::string& path);
    static SeedData FromJson(const nlohmann::json& seed);

    /// The catalogue of a version; the primary one (or the first) for an empty version.
    const CatalogSeed* FindCatalog(const std::string& catalogVersion) const;
};

} // namespace PlayFabLocal

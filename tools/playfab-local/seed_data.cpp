#include "tools/playfab-local/seed_data.h"

#include "runtime/errors.h"

#include <algorithm>
#include <fstream>

namespace PlayFabLocal
{
namespace
{

template <class T> std::optional<T> OptionalValue(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
    {
        return std::nullopt;
    }
    return found->get<T>();
}

std::vector<NewsItem> ReadNews(const nlohmann::json& seed)
{
    std::vector<NewsItem> news;
    for (const auto& item : seed.value("News", nlohmann::json::array()))
    {
        const std::string timestamp = item.at("Timestamp").get<std::string>();
        const auto time = ParseUtc(timestamp);
        if (!time)
        {
            throw Runtime::FormatException("The news timestamp '" + timestamp + "' is not a UTC time.");
        }
        news.push_back(
            {item.at("NewsId").get<std::string>(), item.value("Title", ""), item.value("Body", ""), *time});
    }
    std::stable_sort(news.begin(), news.end(),
                     [](const NewsItem& left, const NewsItem& right)
                     { return left.timestamp > right.timestamp; });
    return news;
}

std::vector<AdPlacementSeed> ReadAdPlacements(const nlohmann::json& seed)
{
    std::vector<AdPlacementSeed> placements;
    for (const auto& item : seed.value("AdPlacements", nlohmann::json::array()))
    {
        placements.push_back({item.at("AppId").get<std::string>(), item.at("PlacementId").get<std::string>(),
                              item.at("PlacementName").get<std::string>(),
                              item.at("RewardId").get<std::string>(), item.value("RewardName", ""),
                              item.value("RewardDescription", ""), item.value("RewardAssetUrl", ""),
                              OptionalValue<int>(item, "ViewsPerPeriod"),
                              std::chrono::minutes{item.value("PeriodMinutes", 0)}});
        if (placements.back().viewsPerPeriod && placements.back().period.count() <= 0)
        {
            throw Runtime::FormatException("The ad placement '" + placements.back().placementId +
                                           "' limits views but has no PeriodMinutes.");
        }
    }
    return placements;
}

std::vector<CatalogSeed> ReadCatalogs(const nlohmann::json& seed)
{
    std::vector<CatalogSeed> catalogs;
    for (const auto& item : seed.value("Catalogs", nlohmann::json::array()))
    {
        catalogs.push_back({item.at("CatalogVersion").get<std::string>(), item.value("Primary", false),
                            item.value("Items", nlohmann::json::array())});
    }
    return catalogs;
}

StorageLimits ReadLimits(const nlohmann::json& seed)
{
    const auto limits = seed.value("Limits", nlohmann::json::object());
    return {OptionalValue<int>(limits, "ObjectsPerEntity"),
            OptionalValue<std::int64_t>(limits, "ObjectBytes"), OptionalValue<int>(limits, "FilesPerEntity"),
            OptionalValue<std::int64_t>(limits, "FileBytes")};
}

} // namespace

SeedData SeedData::Load(const std::string& path)
{
    std::ifstream file{path};
    if (!file)
    {
        throw Runtime::InvalidOperationException("Cannot read the seed file '" + path + "'.");
    }
    try
    {
        return FromJson(nlohmann::json::parse(file));
    }
    catch (const std::exception& error)
    {
        throw Runtime::InvalidOperationException("The seed file '" + path +
                                                 "' is not valid: " + error.what());
    }
}

SeedData SeedData::FromJson(const nlohmann::json& seed)
{
    SeedData data;
    data.titleId = seed.value("TitleId", "");
    data.titleData = seed.value("TitleData", std::map<std::string, std::string>{});
    data.publisherData = seed.value("PublisherData", std::map<std::string, std::string>{});
    data.news = ReadNews(seed);
    data.adPlacements = ReadAdPlacements(seed);
    data.catalogs = ReadCatalogs(seed);
    const auto storefront = seed.value("TestStorefront", nlohmann::json::object());
    data.storefrontSigningKey = OptionalValue<std::string>(storefront, "SigningKey");
    if (data.storefrontSigningKey && data.storefrontSigningKey->empty())
    {
        data.storefrontSigningKey.reset();
    }
    data.limits = ReadLimits(seed);
    return data;
}

const CatalogSeed* SeedData::FindCatalog(const std::string& catalogVersion) const
{
    if (catalogVersion.empty())
    {
        const auto primary =
            std::find_if(catalogs.begin(), catalogs.end(), [](const auto& c) { return c.primary; });
        if (primary != catalogs.end())
        {
            return &*primary;
        }
        return catalogs.empty() ? nullptr : &catalogs.front();
    }
    const auto found = std::find_if(catalogs.begin(), catalogs.end(),
                                    [&](const auto& c) { return c.catalogVersion == catalogVersion; });
    return found == catalogs.end() ? nullptr : &*found;
}

} // namespace PlayFabLocal

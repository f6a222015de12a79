#include "tools/playfab-local/operations/player_data_operations.h"

#include "tools/playfab-local/operations/operation_helpers.h"

#include <algorithm>
#include <cctype>

namespace PlayFabLocal
{
namespace
{

/// How many news items GetTitleNews answers when the request names no count, as the service does.
constexpr int DEFAULT_NEWS_COUNT = 10;

std::string Trimmed(const std::string& text)
{
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    const auto first = std::find_if(text.begin(), text.end(), notSpace);
    const auto last = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    return first < last ? std::string{first, last} : std::string{};
}

} // namespace

void PlayerDataOperations::Register(Router& router)
{
    router.Handle("GetTitleData", this, &PlayerDataOperations::GetTitleData);
    router.Handle("GetPublisherData", this, &PlayerDataOperations::GetPublisherData);
    router.Handle("GetTitleNews", this, &PlayerDataOperations::GetTitleNews);
    router.Handle("GetUserData", this, &PlayerDataOperations::GetUserData);
    router.Handle("UpdateUserData", this, &PlayerDataOperations::UpdateUserData);
}

nlohmann::json PlayerDataOperations::UserDataJson(const std::vector<UserDataRecord>& records,
                                                  const nlohmann::json& keys, bool publicOnly)
{
    nlohmann::json data = nlohmann::json::object();
    for (const auto& record : records)
    {
        if (IsSelected(keys, record.key) && (!publicOnly || record.permission == "Public"))
        {
            data[record.key] = {{"Value", record.value},
                                {"LastUpdated", FormatUtc(record.lastUpdated)},
                                {"Permission", record.permission}};
        }
    }
    return data;
}

nlohmann::json PlayerDataOperations::GetTitleData(const CallContext& call)
{
    return {{"Data", SelectKeys(_context.seed.titleData, Member(call.request, "Keys"))}};
}

nlohmann::json PlayerDataOperations::GetPublisherData(const CallContext& call)
{
    // Keys must be present (the validation refuses a request without it), and an empty list asks for every
    // key: a client has no other way to read all publisher data.
    const nlohmann::json& keys = Member(call.request, "Keys");
    return {{"Data", SelectKeys(_context.seed.publisherData, keys.empty() ? nlohmann::json() : keys)}};
}

nlohmann::json PlayerDataOperations::GetTitleNews(const CallContext& call)
{
    const int count = std::max(0, FieldOr(call.request, "Count", DEFAULT_NEWS_COUNT));
    nlohmann::json news = nlohmann::json::array();
    for (const auto& item : _context.seed.news)
    {
        if (static_cast<int>(news.size()) == count)
        {
            break;
        }
        news.push_back({{"NewsId", item.newsId},
                        {"Title", item.title},
                        {"Body", item.body},
                        {"Timestamp", FormatUtc(item.timestamp)}});
    }
    return {{"News", news}};
}

nlohmann::json PlayerDataOperations::GetUserData(const CallContext& call)
{
    const Caller& caller = call.RequireCaller();
    const std::string requested = TextField(call.request, "PlayFabId");
    const std::string playFabId = requested.empty() ? caller.playFabId : requested;
    if (playFabId != caller.playFabId && !_context.accounts.Find(playFabId))
    {
        throw ServiceError{"AccountNotFound", "User not found"};
    }
    const std::uint32_t version = _context.userData.Version(playFabId);
    const nlohmann::json& since = Member(call.request, "IfChangedFromDataVersion");
    if (!since.is_null() && version <= since.get<std::uint32_t>())
    {
        return {{"Data", nlohmann::json::object()}, {"DataVersion", version}};
    }
    return {{"Data", UserDataJson(_context.userData.Records(playFabId), Member(call.request, "Keys"),
                                  playFabId != caller.playFabId)},
            {"DataVersion", version}};
}

nlohmann::json PlayerDataOperations::UpdateUserData(const CallContext& call)
{
    const Caller& caller = call.RequireCaller();
    std::map<std::string, std::string> values;
    std::vector<std::string> removals;
    for (const auto& [rawKey, value] : Member(call.request, "Data").items())
    {
        const std::string key = Trimmed(rawKey);
        if (key.empty() || key.front() == '!')
        {
            throw ServiceError::InvalidField("Data",
                                             "Keys may not be empty or begin with '!': '" + rawKey + "'.");
        }
        // A null value removes its key, as KeysToRemove does.
        if (value.is_null())
        {
            removals.push_back(key);
        }
        else
        {
            values[key] = value.get<std::string>();
        }
    }
    for (const auto& key : Member(call.request, "KeysToRemove"))
    {
        if (key.is_string())
        {
            removals.push_back(Trimmed(key.get<std::string>()));
        }
    }
    if (values.empty() && removals.empty())
    {
        return {{"DataVersion", _context.userData.Version(caller.playFabId)}};
    }
    const std::string permission = FieldOr<std::string>(call.request, "Permission", "Private");
    return {
        {"DataVersion", _context.userData.Update(caller.playFabId, values, removals, permission, call.now)}};
}

} // namespace PlayFabLocal

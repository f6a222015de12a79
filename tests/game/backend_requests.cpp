#include "tests/game/backend_requests.h"

#include "tests/corvex-playfab/client/api_description.h"

#include <fstream>

namespace GameTests
{

std::vector<nlohmann::json> ReadRequestLog(const std::filesystem::path& path)
{
    std::vector<nlohmann::json> requests;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line) && !file.eof();)
    {
        requests.push_back(nlohmann::json::parse(line));
    }
    return requests;
}

std::vector<nlohmann::json> ApiCalls(const std::vector<nlohmann::json>& requests)
{
    std::vector<nlohmann::json> calls;
    for (const auto& request : requests)
    {
        const std::string path = request.value("path", std::string());
        if (path.starts_with("/Client/") || path.starts_with("/Object/") || path.starts_with("/File/"))
        {
            calls.push_back(request);
        }
    }
    return calls;
}

std::vector<std::string> Operations(const std::vector<nlohmann::json>& calls)
{
    std::vector<std::string> operations;
    for (const auto& call : calls)
    {
        operations.push_back(call.value("operation", std::string()));
    }
    return operations;
}

std::map<std::string, std::string> TagsOf(const nlohmann::json& call)
{
    const nlohmann::json tags = call["body"].value("CustomTags", nlohmann::json::object());
    return tags.get<std::map<std::string, std::string>>();
}

std::vector<std::string> NonconformingCalls(const std::vector<nlohmann::json>& requests)
{
    const auto& api = Dunmarrow::Corvex::PlayFab::Testing::ApiDescription::Instance();
    std::vector<std::string> findings;
    for (const auto& call : ApiCalls(requests))
    {
        for (const std::string& finding :
             api.CheckRequestBody(call.value("path", std::string()), call["body"]))
        {
            findings.push_back(finding + " in " + call.dump());
        }
    }
    return findings;
}

} // namespace GameTests

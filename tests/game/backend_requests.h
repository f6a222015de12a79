#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace GameTests
{

/// The requests a local backend received, as its request log holds them, oldest first (a last line
/// still being written is left out).
std::vector<nlohmann::json> ReadRequestLog(const std::filesystem::path& path);

/// The calls of the published API among `requests` (under /Client/, /Object/ and /File/), in order.
std::vector<nlohmann::json> ApiCalls(const std::vector<nlohmann::json>& requests);

/// The operation names of `calls` ("LoginWithCustomID"), in order.
std::vector<std::string> Operations(const std::vector<nlohmann::json>& calls);

/// The request tags a call carried; empty when it carried none.
std::map<std::string, std::string> TagsOf(const nlohmann::json& call);

/// What in `requests` breaks the published API description (fields, JSON types, required fields), one
/// line each naming the request; empty when every API call conforms.
std::vector<std::string> NonconformingCalls(const std::vector<nlohmann::json>& requests);

} // namespace GameTests

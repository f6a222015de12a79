#include "tools/playfab-local/request_log.h"

#include "runtime/errors.h"
#include "tools/playfab-local/file_routes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

namespace PlayFabLocal
{
namespace
{

const std::string MASK = "***";

// The most of a body's JSON text that one log line keeps.
constexpr std::size_t LOGGED_BODY_BYTES = 16 * 1024;

bool EqualsIgnoringCase(std::string_view left, std::string_view right)
{
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

template <std::size_t N> bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names)
{
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view secret) { return EqualsIgnoringCase(name, secret); });
}

constexpr std::array<std::string_view, 6> SECRET_HEADERS{
    "X-Authorization", "X-Authentication", "X-EntityToken", "X-SecretKey", "Authorization", "Cookie"};

// The HTTP library files the connection's addresses among the headers; they were never sent.
constexpr std::array<std::string_view, 4> CONNECTION_FACTS{"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR",
                                                           "LOCAL_PORT"};

constexpr std::array<std::string_view, 10> SECRET_FIELDS{
    "SessionTicket", "EntityToken",    "PlayerSecret",  "TitleSharedSecret", "Password",
    "SecretKey",     "ServerAuthCode", "IdentityToken", "SteamTicket",       "Signature"};

void MaskSecretFields(nlohmann::json& value)
{
    if (value.is_object())
    {
        for (auto& [key, member] : value.items())
        {
            if (IsOneOf(key, SECRET_FIELDS) && !member.is_null())
            {
                member = MASK;
            }
            else
            {
                MaskSecretFields(member);
            }
        }
    }
    else if (value.is_array())
    {
        for (auto& element : value)
        {
            MaskSecretFields(element);
        }
    }
}

/// The upload or download location a path leads to, or nothing for an API path.
std::optional<std::string_view> FileLocationPrefix(const std::string& path)
{
    for (std::string_view prefix : {FileRoutes::UPLOAD_PREFIX, FileRoutes::DOWNLOAD_PREFIX})
    {
        if (path.starts_with(prefix))
        {
            return prefix;
        }
    }
    return std::nullopt;
}

nlohmann::json DescribeBody(const httplib::Request& request)
{
    if (request.body.empty())
    {
        return nullptr;
    }
    // A file's bytes are the player's, not a request to read; only their length is kept.
    nlohmann::json parsed = FileLocationPrefix(request.path)
                                ? nlohmann::json(nlohmann::json::value_t::discarded)
                                : nlohmann::json::parse(request.body, nullptr, false);
    if (parsed.is_discarded())
    {
        return {{"bytes", request.body.size()}};
    }
    MaskSecretFields(parsed);
    // A long body keeps only its start, in a text that is pure ASCII so that the cut splits no
    // character; its secrets were masked before it was cut.
    std::string text = parsed.dump(-1, ' ', true);
    if (text.size() <= LOGGED_BODY_BYTES)
    {
        return parsed;
    }
    text.resize(LOGGED_BODY_BYTES);
    return {{"bytes", request.body.size()}, {"start", std::move(text)}};
}

std::string MaskPath(const std::string& path)
{
    const auto prefix = FileLocationPrefix(path);
    return prefix ? std::string{*prefix} + MASK : path;
}

} // namespace

RequestLog::RequestLog(const std::string& path)
{
    if (path.empty())
    {
        return;
    }
    _file.open(path, std::ios::app);
    if (!_file)
    {
        throw Runtime::InvalidOperationException("Cannot open the request log '" + path + "'.");
    }
}

void RequestLog::Write(const httplib::Request& request, const std::string& operation, const std::string& time)
{
    if (!_file.is_open())
    {
        return;
    }
    const std::string line = Describe(request, operation, time).dump();
    std::lock_guard lock{_mutex};
    _file << line << '\n';
    _file.flush();
}

nlohmann::json RequestLog::Describe(const httplib::Request& request, const std::string& operation,
                                    const std::string& time)
{
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& [name, value] : request.headers)
    {
        if (!IsOneOf(name, CONNECTION_FACTS))
        {
            headers[name] = IsOneOf(name, SECRET_HEADERS) ? MASK : value;
        }
    }
    return {{"time", time},           {"method", request.method}, {"path", MaskPath(request.path)},
            {"operation", operation}, {"headers", headers},       {"body", DescribeBody(request)}};
}

} // namespace PlayFabLocal

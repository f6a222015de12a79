#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <string>

namespace PlayFabLocal
{

/// Writes every request the backend receives to a file, one JSON object a line:
/// {"time","method","path","operation","headers","body"}. Credentials never reach the file:
/// credential headers, secret body fields and the secret part of upload and download paths are
/// written as "***". A JSON body of an API call is written as JSON, or, past 16 KiB of JSON
/// text, as its length and the start of that text: {"bytes", "start"}; a file's bytes and any
/// other body by their length only.
class RequestLog
{
public:
    /// An empty path keeps no log. Throws Runtime::InvalidOperationException when the file
    /// cannot be opened for appending.
    explicit RequestLog(const std::string& path);

    void Write(const httplib::Request& request, const std::string& operation, const std::string& time);

    /// The masked form of a request, as written to the file.
    static nlohmann::json Describe(const httplib::Request& request, const std::string& operation,
                                   const std::string& time);

private:
    std::mutex _mutex;
    std::ofstream _file;
};

} // namespace PlayFabLocal

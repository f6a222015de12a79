#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Dunmarrow::Corvex
{

/// One HTTP HEAD request over libcurl, started at construction and advanced by `PollAll`, which the owner
/// calls from the main thread (once per frame); no thread is blocked and none of our own is started.
/// TLS peer and host verification stay on; only http and https are spoken; redirects are not followed.
class HeadRequest
{
public:
    /// Starts a HEAD request to `url` that may take at most `timeoutSeconds` whole seconds (>= 1).
    HeadRequest(std::string url, int timeoutSeconds);
    /// Stops the request if it is still running.
    ~HeadRequest();
    HeadRequest(const HeadRequest&) = delete;
    HeadRequest& operator=(const HeadRequest&) = delete;

    const std::string& Url() const { return _url; }
    int TimeoutSeconds() const { return _timeoutSeconds; }
    /// Finished: answered, failed, timed out or aborted.
    bool IsDone() const { return _done; }
    /// Finished with an answer whose status is below 400.
    bool Succeeded() const;
    /// The answer's status; 0 while none came.
    long StatusCode() const { return _status; }
    /// The value of the last answer header of that name (letter case ignored); none when absent.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    /// Stops the request; it then counts as finished without success.
    void Abort();

    /// Advances every running request and marks those that finished.
    static void PollAll();

private:
    struct Handle;
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    void Finish(int result);

    std::string _url;
    int _timeoutSeconds;
    std::unique_ptr<Handle> _handle;
    std::string _headers;
    bool _done = false;
    int _result = -1;
    long _status = 0;
};

} // namespace Dunmarrow::Corvex

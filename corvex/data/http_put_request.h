#pragma once

#include "corvex/data/upload_body.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::Data
{

/// One HTTP PUT of a body (bytes held in memory, or a file streamed from disk) over libcurl's multi
/// interface, advanced by a main-thread dispatcher poller while any upload runs; no thread of our own. The
/// request carries the body with its "Content-Length" and no header of our own (curl's default "Accept" and
/// "Expect" are left out). TLS verification stays on, only http and https are spoken and redirects are not
/// followed. The request owns its body and releases it when it finishes. Main thread only.
class HttpPutRequest
{
public:
    /// Runs once when the upload has finished: no text for an answer with a 2xx status, otherwise what went
    /// wrong (no connection, a stalled transfer, the HTTP status of the answer).
    using Completion = std::function<void(const std::optional<std::string>& error)>;

    /// Starts sending `body` to `url`; `onDone` runs on a later pump, never inside this call. Throws
    /// `Storage::IOException` when the body's file cannot be opened.
    static std::shared_ptr<HttpPutRequest> Start(const std::string& url, UploadBody body, Completion onDone);

    ~HttpPutRequest();
    HttpPutRequest(const HttpPutRequest&) = delete;
    HttpPutRequest& operator=(const HttpPutRequest&) = delete;

    /// Finished: answered, failed or aborted.
    bool IsDone() const { return _done; }
    /// The share of the body sent so far, from 0 to 1; negative while the size is not known yet.
    double UploadProgress() const;
    /// Stops the upload at once; the completion then never runs.
    void Abort();

private:
    struct Transfers;
    struct Token
    {
    };

public:
    HttpPutRequest(Token, std::string url, Completion onDone);

private:
    void Finish(int result);
    /// Takes the request out of curl and lets go of the body.
    void Release();

    std::string _url;
    Completion _onDone;
    void* _easy = nullptr;
    void* _headers = nullptr;
    std::vector<std::byte> _bytes;
    size_t _offset = 0;
    std::FILE* _file = nullptr;
    int64_t _uploadTotal = 0;
    int64_t _uploaded = 0;
    bool _done = false;
    char _errorText[256] = {};
};

} // namespace Dunmarrow::Corvex::Data

#include "corvex/time/head_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace Dunmarrow::Corvex
{
namespace
{

// The one multi handle of all HEAD requests. Made at first use and kept for the life of the process, so
// that requests still alive during static destruction can always be removed from it.
CURLM* Multi()
{
    static CURLM* const s_multi = []
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return curl_multi_init();
    }();
    return s_multi;
}

bool EqualsIgnoringCase(std::string_view left, std::string_view right)
{
    return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(),
                                                     [](char a, char b) {
                                                         return std::tolower(static_cast<unsigned char>(a)) ==
                                                                std::tolower(static_cast<unsigned char>(b));
                                                     });
}

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
    {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

struct HeadRequest::Handle
{
    CURL* easy = curl_easy_init();
    bool inMulti = false;

    ~Handle()
    {
        if (inMulti)
        {
            curl_multi_remove_handle(Multi(), easy);
        }
        curl_easy_cleanup(easy);
    }
};

HeadRequest::HeadRequest(std::string url, int timeoutSeconds)
    : _url(std::move(url)), _timeoutSeconds(std::max(timeoutSeconds, 1)), _handle(std::make_unique<Handle>())
{
    CURL* easy = _handle->easy;
    curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(_timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HeadRequest::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    if (curl_multi_add_handle(Multi(), easy) == CURLM_OK)
    {
        _handle->inMulti = true;
        return;
    }
    Finish(CURLE_FAILED_INIT);
}

HeadRequest::~HeadRequest() = default;

bool HeadRequest::Succeeded() const
{
    return _done && _result == CURLE_OK && _status > 0 && _status < 400;
}

std::optional<std::string> HeadRequest::GetResponseHeader(std::string_view name) const
{
    std::optional<std::string> value;
    std::string_view rest = _headers;
    while (!rest.empty())
    {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos && EqualsIgnoringCase(Trim(line.substr(0, colon)), name))
        {
            value = std::string(Trim(line.substr(colon + 1)));
        }
    }
    return value;
}

void HeadRequest::Abort()
{
    if (!_done)
    {
        Finish(CURLE_ABORTED_BY_CALLBACK);
    }
}

void HeadRequest::PollAll()
{
    int running = 0;
    curl_multi_perform(Multi(), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(), &queued))
    {
        if (message->msg != CURLMSG_DONE)
        {
            continue;
        }
        HeadRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        // Read the result before `Finish` removes the handle, which invalidates the message.
        const int result = message->data.result;
        request->Finish(result);
    }
}

size_t HeadRequest::OnHeader(char* data, size_t size, size_t count, void* self)
{
    auto* request = static_cast<HeadRequest*>(self);
    const std::string_view line(data, size * count);
    // Each status line starts a new block of headers (an interim answer precedes the final one).
    if (line.starts_with("HTTP/"))
    {
        request->_headers.clear();
    }
    request->_headers.append(line);
    return size * count;
}

void HeadRequest::Finish(int result)
{
    _done = true;
    _result = result;
    curl_easy_getinfo(_handle->easy, CURLINFO_RESPONSE_CODE, &_status);
    if (_handle->inMulti)
    {
        curl_multi_remove_handle(Multi(), _handle->easy);
        _handle->inMulti = false;
    }
}

} // namespace Dunmarrow::Corvex

#include "corvex/data/http_put_request.h"

#include "corvex/storage/storage_exceptions.h"
#include "runtime/main_thread_dispatcher.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

namespace Dunmarrow::Corvex::Data
{
namespace
{

// A transfer that moves less than a byte a second for this long has stalled and fails.
constexpr long STALLED_SECONDS = 60;

size_t DiscardAnswer(char*, size_t size, size_t count, void*)
{
    return size * count;
}

} // namespace

/// The multi handle of every upload and the uploads it runs. Made at first use and kept for the life of the
/// process, so that an upload destroyed during static destruction can still leave it.
struct HttpPutRequest::Transfers
{
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<HttpPutRequest>> active;
    Runtime::MainThreadDispatcher::PollerId poller = 0;

    static Transfers& Shared()
    {
        static Transfers* const s_transfers = []
        {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            auto* transfers = new Transfers();
            transfers->multi = curl_multi_init();
            return transfers;
        }();
        return *s_transfers;
    }

    void Add(std::shared_ptr<HttpPutRequest> request)
    {
        curl_multi_add_handle(multi, static_cast<CURL*>(request->_easy));
        active.push_back(std::move(request));
        if (poller == 0)
        {
            poller = Runtime::MainThreadDispatcher::Instance().AddPoller([this] { Poll(); });
        }
        int running = 0;
        curl_multi_perform(multi, &running);
    }

    void Forget(const HttpPutRequest* request)
    {
        std::erase_if(active, [request](const auto& entry) { return entry.get() == request; });
        if (active.empty() && poller != 0)
        {
            Runtime::MainThreadDispatcher::Instance().RemovePoller(poller);
            poller = 0;
        }
    }

    void Poll()
    {
        int running = 0;
        curl_multi_perform(multi, &running);
        std::vector<std::pair<std::shared_ptr<HttpPutRequest>, CURLcode>> finished;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued))
        {
            if (message->msg != CURLMSG_DONE)
            {
                continue;
            }
            const auto found =
                std::find_if(active.begin(), active.end(),
                             [message](const auto& entry) { return entry->_easy == message->easy_handle; });
            if (found != active.end())
            {
                finished.emplace_back(*found, message->data.result);
            }
        }
        // Completions run once curl's queue is drained, so that they may start uploads of their own.
        for (auto& [request, result] : finished)
        {
            Forget(request.get());
            request->Finish(result);
        }
    }
};

HttpPutRequest::HttpPutRequest(Token, std::string url, Completion onDone)
    : _url(std::move(url)), _onDone(std::move(onDone))
{
}

HttpPutRequest::~HttpPutRequest()
{
    Release();
}

std::shared_ptr<HttpPutRequest> HttpPutRequest::Start(const std::string& url, UploadBody body,
                                                      Completion onDone)
{
    auto request = std::make_shared<HttpPutRequest>(Token{}, url, std::move(onDone));
    int64_t size = 0;
    if (body.IsFile())
    {
        std::error_code error;
        size = static_cast<int64_t>(std::filesystem::file_size(body.FilePath, error));
        request->_file = error ? nullptr : std::fopen(body.FilePath.c_str(), "rb");
        if (request->_file == nullptr)
        {
            throw Storage::IOException("The file '" + body.FilePath + "' cannot be read for the upload.");
        }
    }
    else
    {
        request->_bytes = std::move(body.Bytes);
        size = static_cast<int64_t>(request->_bytes.size());
    }
    Transfers& transfers = Transfers::Shared();
    CURL* easy = curl_easy_init();
    request->_easy = easy;
    request->_uploadTotal = size;
    curl_slist* headers = curl_slist_append(nullptr, "Accept:");
    headers = curl_slist_append(headers, "Expect:");
    request->_headers = headers;

    const auto read = [](char* buffer, size_t size, size_t count, void* self) -> size_t
    {
        auto& upload = *static_cast<HttpPutRequest*>(self);
        if (upload._file != nullptr)
        {
            return std::fread(buffer, 1, size * count, upload._file);
        }
        const size_t length = std::min(size * count, upload._bytes.size() - upload._offset);
        std::memcpy(buffer, upload._bytes.data() + upload._offset, length);
        upload._offset += length;
        return length;
    };
    const auto progress = [](void* self, curl_off_t, curl_off_t, curl_off_t uploadTotal,
                             curl_off_t uploaded) -> int
    {
        auto& upload = *static_cast<HttpPutRequest*>(self);
        if (uploadTotal > 0)
        {
            upload._uploadTotal = uploadTotal;
        }
        upload._uploaded = uploaded;
        return 0;
    };
    curl_easy_setopt(easy, CURLOPT_URL, request->_url.c_str());
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, static_cast<curl_read_callback>(read));
    curl_easy_setopt(easy, CURLOPT_READDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, static_cast<curl_xferinfo_callback>(progress));
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, request.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &DiscardAnswer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, STALLED_SECONDS);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->_errorText);
    transfers.Add(request);
    return request;
}

double HttpPutRequest::UploadProgress() const
{
    if (_uploadTotal <= 0)
    {
        return _done ? 1.0 : -1.0;
    }
    return static_cast<double>(_uploaded) / static_cast<double>(_uploadTotal);
}

void HttpPutRequest::Abort()
{
    if (_done)
    {
        return;
    }
    _done = true;
    _onDone = nullptr;
    Release();
    Transfers::Shared().Forget(this);
}

void HttpPutRequest::Finish(int result)
{
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(_easy), CURLINFO_RESPONSE_CODE, &status);
    std::optional<std::string> error;
    if (result != CURLE_OK)
    {
        error = std::string("The upload failed: ") + curl_easy_strerror(static_cast<CURLcode>(result));
        if (_errorText[0] != '\0')
        {
            *error += std::string(" (") + _errorText + ")";
        }
    }
    else if (status < 200 || status >= 300)
    {
        error = "The upload failed with HTTP status " + std::to_string(status) + ".";
    }
    _done = true;
    Release();
    if (const Completion onDone = std::exchange(_onDone, nullptr))
    {
        onDone(error);
    }
}

void HttpPutRequest::Release()
{
    if (_easy != nullptr)
    {
        curl_multi_remove_handle(Transfers::Shared().multi, static_cast<CURL*>(_easy));
        curl_easy_cleanup(static_cast<CURL*>(_easy));
        _easy = nullptr;
    }
    curl_slist_free_all(static_cast<curl_slist*>(_headers));
    _headers = nullptr;
    if (_file != nullptr)
    {
        std::fclose(_file);
        _file = nullptr;
    }
    _bytes = {};
}

} // namespace Dunmarrow::Corvex::Data

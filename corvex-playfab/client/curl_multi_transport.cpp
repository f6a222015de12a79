#include "corvex-playfab/client/curl_multi_transport.h"

#include "runtime/errors.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

// Enough easy handles kept for reuse to cover the few requests a frame starts.
constexpr size_t MAX_IDLE_HANDLES = 8;

} // namespace

struct CurlMultiTransport::Transfer
{
    CURL* Easy = nullptr;
    std::shared_ptr<curl_slist> Headers;
    std::string Body;
    std::string Answer;
    size_t MaxAnswerBytes = 0;
    bool TooLarge = false;
    char ErrorText[CURL_ERROR_SIZE] = {};
    std::function<void(HttpAnswer)> OnDone;

    static size_t Write(char* data, size_t size, size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        const size_t length = size * count;
        if (transfer.Answer.size() + length > transfer.MaxAnswerBytes)
        {
            transfer.TooLarge = true;
            return 0;
        }
        transfer.Answer.append(data, length);
        return length;
    }
};

/// An easy handle with the options every request shares: http and https only, no redirects, TLS peer and
/// host verification, no signals, answers collected by `Transfer::Write`.
CURL* CurlMultiTransport::NewEasyHandle()
{
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    return easy;
}

struct CurlMultiTransport::Handles
{
    CURLM* Multi = nullptr;
    std::vector<CURL*> Idle;
    /// The header list of the last request and the lines it was made of: requests mostly travel with the
    /// same headers, and transfers in flight share the list (curl only reads it).
    std::vector<std::string> HeaderLines;
    std::shared_ptr<curl_slist> HeaderList;

    std::shared_ptr<curl_slist> HeadersFor(const std::vector<std::string>& lines)
    {
        if (HeaderList == nullptr || lines != HeaderLines)
        {
            curl_slist* list = nullptr;
            for (const auto& line : lines)
            {
                list = curl_slist_append(list, line.c_str());
            }
            // Without this curl would wait for "100 Continue" before sending a larger body.
            list = curl_slist_append(list, "Expect:");
            HeaderList = std::shared_ptr<curl_slist>(list, &curl_slist_free_all);
            HeaderLines = lines;
        }
        return HeaderList;
    }
};

CurlMultiTransport& CurlMultiTransport::Shared()
{
    static CurlMultiTransport s_transport;
    return s_transport;
}

CurlMultiTransport::CurlMultiTransport() : _handles(std::make_unique<Handles>())
{
    // Made before the transport so that it outlives it: the destructor still removes its poller.
    Runtime::MainThreadDispatcher::Instance();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _handles->Multi = curl_multi_init();
}

CurlMultiTransport::~CurlMultiTransport()
{
    if (_poller != 0)
    {
        Runtime::MainThreadDispatcher::Instance().RemovePoller(_poller);
    }
    for (auto& transfer : _active)
    {
        curl_multi_remove_handle(_handles->Multi, transfer->Easy);
        curl_easy_cleanup(transfer->Easy);
    }
    for (CURL* easy : _handles->Idle)
    {
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(_handles->Multi);
}

void CurlMultiTransport::Post(HttpPost post, std::function<void(HttpAnswer)> onDone)
{
    auto transfer = std::make_unique<Transfer>();
    if (_handles->Idle.empty())
    {
        transfer->Easy = NewEasyHandle();
    }
    else
    {
        transfer->Easy = _handles->Idle.back();
        _handles->Idle.pop_back();
    }
    transfer->Body = std::move(post.Body);
    transfer->MaxAnswerBytes = post.MaxAnswerBytes;
    transfer->OnDone = std::move(onDone);
    transfer->Headers = _handles->HeadersFor(post.Headers);

    // Every option that differs between requests is set here, so that a reused handle carries nothing over.
    CURL* easy = transfer->Easy;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_URL, post.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->Headers.get());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->Body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->Body.size()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(post.Timeout.TotalMilliseconds()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(post.MaxAnswerBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->ErrorText);

    curl_multi_add_handle(_handles->Multi, easy);
    _active.push_back(std::move(transfer));
    if (_poller == 0)
    {
        _poller = Runtime::MainThreadDispatcher::Instance().AddPoller([this] { Poll(); });
    }
    // Sending starts now rather than at the next pump; completions are still only read by `Poll`.
    Drive();
}

size_t CurlMultiTransport::ActiveCount() const
{
    return _active.size();
}

void CurlMultiTransport::CloseIdleConnections()
{
    if (!_active.empty())
    {
        return;
    }
    // The connection cache lives in the multi handle; a new handle starts with none.
    curl_multi_cleanup(_handles->Multi);
    _handles->Multi = curl_multi_init();
}

void CurlMultiTransport::WaitForActivity(Runtime::TimeSpan timeout)
{
    // A transfer that curl has finished but `Poll` has not collected yet needs no waiting: the answer is in.
    if (_active.empty() || static_cast<size_t>(_running) < _active.size())
    {
        return;
    }
    curl_multi_poll(_handles->Multi, nullptr, 0, static_cast<int>(timeout.TotalMilliseconds()), nullptr);
}

void CurlMultiTransport::Drive()
{
    curl_multi_perform(_handles->Multi, &_running);
}

void CurlMultiTransport::Poll()
{
    Drive();
    std::vector<std::pair<std::function<void(HttpAnswer)>, HttpAnswer>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_handles->Multi, &queued))
    {
        if (message->msg != CURLMSG_DONE)
        {
            continue;
        }
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode result = message->data.result;

        HttpAnswer answer;
        if (result == CURLE_OK)
        {
            curl_easy_getinfo(transfer->Easy, CURLINFO_RESPONSE_CODE, &answer.Status);
            answer.Body = std::move(transfer->Answer);
        }
        else if (transfer->TooLarge || result == CURLE_FILESIZE_EXCEEDED)
        {
            answer.TransportError = "The answer is larger than the limit of " +
                                    std::to_string(transfer->MaxAnswerBytes) + " bytes.";
        }
        else
        {
            answer.TransportError = curl_easy_strerror(result);
            if (transfer->ErrorText[0] != '\0')
            {
                answer.TransportError += std::string(": ") + transfer->ErrorText;
            }
        }
        finished.emplace_back(std::move(transfer->OnDone), std::move(answer));

        curl_multi_remove_handle(_handles->Multi, transfer->Easy);
        if (_handles->Idle.size() < MAX_IDLE_HANDLES)
        {
            _handles->Idle.push_back(transfer->Easy);
        }
        else
        {
            curl_easy_cleanup(transfer->Easy);
        }
        std::erase_if(_active, [transfer](const auto& active) { return active.get() == transfer; });
    }

    // Callbacks run after curl's queue is drained, so that they may start new requests freely.
    for (auto& [onDone, answer] : finished)
    {
        try
        {
            onDone(std::move(answer));
        }
        catch (...)
        {
            Runtime::ReportUnobservedError(std::current_exception(), "backend transport callback");
        }
    }
    if (_active.empty() && _poller != 0)
    {
        Runtime::MainThreadDispatcher::Instance().RemovePoller(_poller);
        _poller = 0;
    }
}

} // namespace Dunmarrow::Corvex::PlayFab

#pragma once

#include "tools/playfab-local/local_backend.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace PlayFabLocal::Testing
{

/// A file path inside the repository.
std::string SourcePath(const std::string& relative);

/// A seed with known values for the tests: title "T35T", one ad app with a limited and an
/// unlimited placement, two news items, a catalogue, the test storefront's signing key
/// (`TEST_STOREFRONT_KEY`), and small storage limits.
nlohmann::json TestSeed();
inline constexpr const char* TEST_STOREFRONT_KEY = "tools-test-key";

/// A login's InfoRequestParameters with every flag sent: all off but, when asked, the account info.
nlohmann::json AllInfoFlags(bool accountInfo);

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder
{
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    std::string File(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

/// The lines of a request log that the backend has written whole, parsed; a line still being
/// written is left out.
std::vector<nlohmann::json> ReadLogLines(const std::string& path);

/// Waits (for at most 20 seconds) until the request log holds `count` whole lines; false if not.
bool AwaitLogLines(const std::string& path, std::size_t count);

/// A clock that tests move by hand.
class ManualClock
{
public:
    TimePoint Now() const { return _now.load(); }
    void Advance(std::chrono::milliseconds step) { _now.store(_now.load() + step); }

private:
    std::atomic<TimePoint> _now{std::chrono::sys_days{std::chrono::year{2025} / 3 / 1} +
                                std::chrono::hours{12}};
};

/// An answer of the backend: HTTP status, body text, and the body as JSON when it is JSON.
struct Answer
{
    int status = 0;
    std::string text;
    nlohmann::json body;
};

/// A plain TCP connection to a loopback port, for requests an HTTP client would not send: bodies
/// streamed without end, foreign Host headers, connections that never send anything.
class RawConnection
{
public:
    explicit RawConnection(int port);
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    ~RawConnection();

    bool IsOpen() const { return _socket >= 0; }
    /// False once the other end has closed or reset the connection.
    bool Send(std::string_view bytes);
    /// Whether an answer (or the end of the connection) is waiting to be read.
    bool HasAnswer() const;
    /// How many times this side has had to send something again, its connection request included.
    unsigned Retransmissions() const;
    /// Everything the other end sends until it closes the connection, or until `timeout`.
    std::string ReadToEnd(std::chrono::seconds timeout = std::chrono::seconds{20});

private:
    int _socket = -1;
};

/// The HTTP status of a raw answer ("HTTP/1.1 400 Bad Request" gives 400), 0 for none, and its
/// body as JSON (discarded when it is not JSON).
Answer ParseRawAnswer(const std::string& answer);

/// What a login hands a player.
struct Session
{
    std::string playFabId;
    std::string ticket;
    std::string entityToken;
    std::string entityId;
};

/// A backend started in-process on a free loopback port with its state in memory, the
/// repository's validation table, the test seed and a manual clock; spoken to over real HTTP.
class BackendTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// The options SetUp starts with; tests that need others call StartBackend themselves.
    LocalBackendOptions Options() const;
    void StartBackend(LocalBackendOptions options);

    Answer Post(const std::string& path, const nlohmann::json& body, const httplib::Headers& headers = {});
    /// Posts with the session's credential: the entity token for /Object and /File, else the ticket.
    Answer PostAs(const Session& session, const std::string& path, nlohmann::json body);
    Answer Put(const std::string& url, const std::string& bytes);
    Answer Get(const std::string& url);

    /// Logs in by custom id, creating the account.
    Session Login(const std::string& customId);
    /// The session's entity in the shape requests name it.
    static nlohmann::json EntityOf(const Session& session);

    TemporaryFolder folder;
    ManualClock clock;
    std::unique_ptr<LocalBackend> backend;
};

} // namespace PlayFabLocal::Testing

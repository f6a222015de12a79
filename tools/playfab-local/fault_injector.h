#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace PlayFabLocal
{

/// How a faulty operation misbehaves.
enum class FaultKind
{
    Delay,          ///< answers normally after `delay`
    Hang,           ///< answers nothing until the fault is cleared (then normally) or the backend stops
    ErrorCode,      ///< answers the service error `errorName` in the service's envelope
    HttpStatus,     ///< answers `httpStatus` with a plain-text body, as a failing gateway does
    DropConnection, ///< closes the connection without answering
    NotJson,        ///< answers 200 with a body that is not JSON
    EditAnswer,     ///< answers normally, with `editAnswer` applied to the data of a successful answer
};

/// A fault switched on for an operation ("LoginWithCustomID", "UploadFile", "DownloadFile",
/// or "*" for every operation that has none of its own).
struct Fault
{
    FaultKind kind = FaultKind::ErrorCode;
    std::chrono::milliseconds delay{0}; ///< Delay
    std::string errorName;              ///< ErrorCode: a name of the service's error list
    std::string errorMessage;           ///< ErrorCode: the message; empty for a stock one
    int httpStatus = 0;                 ///< ErrorCode: 0 for the error's own status; HttpStatus: the status
    int times = 0;                      ///< requests it affects before it switches off; 0 = until cleared
    /// EditAnswer: changes the `data` of a successful answer before it is sent (API operations only).
    std::function<void(nlohmann::json& data)> editAnswer;
};

/// A fault as one request took it, with the changes of the faults it had seen then.
struct TakenFault
{
    Fault fault;
    int ownChanges = 0; ///< of the operation's fault
    int anyChanges = 0; ///< of the fault of every operation ("*")
};

/// The faults switched on for tests, consulted by every request. Thread-safe.
class FaultInjector
{
public:
    void Set(const std::string& operation, Fault fault);
    void Clear(const std::string& operation);
    void ClearAll();

    /// The fault for this request of the operation, using up one of its `times`.
    std::optional<TakenFault> Take(const std::string& operation);

    /// Blocks a hung request until its operation's fault has been set again or cleared since the
    /// request took it (true, at once when that happened before this call) or the backend shuts
    /// down (false).
    bool Hang(const std::string& operation, const TakenFault& taken);

    /// Waits out a delay; false when the backend shut down meanwhile.
    bool Delay(std::chrono::milliseconds delay);

    /// Releases every waiting request; until Resume, later waits return false at once.
    void Shutdown();
    void Resume();

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::string, Fault> _faults;
    std::map<std::string, int> _releases; ///< per operation, raised whenever its fault changes
    bool _shutdown = false;
};

} // namespace PlayFabLocal

#include "tools/playfab-local/local_backend.h"

#include "runtime/errors.h"
#include "tools/playfab-local/backend_context.h"
#include "tools/playfab-local/backend_server.h"
#include "tools/playfab-local/connection_threads.h"
#include "tools/playfab-local/loopback_address.h"
#include "tools/playfab-local/operations/account_operations.h"
#include "tools/playfab-local/operations/ad_operations.h"
#include "tools/playfab-local/operations/commerce_operations.h"
#include "tools/playfab-local/operations/entity_file_operations.h"
#include "tools/playfab-local/operations/entity_object_operations.h"
#include "tools/playfab-local/operations/event_operations.h"
#include "tools/playfab-local/operations/player_data_operations.h"
#include "tools/playfab-local/router.h"

#include <httplib.h>

#include <sys/socket.h>
#include <thread>

namespace PlayFabLocal
{
namespace
{

// Enough threads for the dozens of idle connections a page in the player's browser can hold
// open, with the backend's real clients beside them; connections beyond wait for a thread.
constexpr std::size_t MAX_CONNECTION_THREADS = 128;

SeedData LoadSeed(const std::string& path)
{
    return path.empty() ? SeedData{} : SeedData::Load(path);
}

void ValidateFault(const ApiTable* api, const Fault& fault)
{
    if (fault.kind == FaultKind::ErrorCode && api != nullptr && !api->ErrorCode(fault.errorName))
    {
        throw Runtime::ArgumentException("The service has no error named '" + fault.errorName + "'.",
                                         "fault");
    }
    if (fault.kind == FaultKind::HttpStatus && (fault.httpStatus < 100 || fault.httpStatus > 599))
    {
        throw Runtime::ArgumentException("An HTTP status fault needs a status between 100 and 599.", "fault");
    }
    if (fault.kind == FaultKind::EditAnswer && !fault.editAnswer)
    {
        throw Runtime::ArgumentException("An answer-editing fault needs an edit.", "fault");
    }
}

} // namespace

/// Everything that exists while the backend runs, in the order it is built.
struct LocalBackend::Running
{
    Running(const LocalBackendOptions& options, FaultInjector& faults)
        : api(ApiTable::Load(options.apiTablePath)), seed(LoadSeed(options.seedPath)),
          database(options.statePath), accounts(database), userData(database), entities(database),
          activity(database),
          clock(options.clock ? options.clock : [] { return std::chrono::system_clock::now(); }),
          sessions(clock, options.credentialLifetime),
          log(options.requestLogPath), context{options.titleId.empty() ? seed.titleId : options.titleId,
                                               "",
                                               clock,
                                               api,
                                               seed,
                                               database,
                                               accounts,
                                               userData,
                                               entities,
                                               activity,
                                               sessions,
                                               providerTokens,
                                               faults,
                                               log,
                                               stateMutex},
          router(context, RequestGuard{options.allowNonLoopback}), accountOperations(context),
          playerDataOperations(context), entityObjectOperations(context), entityFileOperations(context),
          adOperations(context), eventOperations(context), commerceOperations(context)
    {
        accountOperations.Register(router);
        playerDataOperations.Register(router);
        entityObjectOperations.Register(router);
        entityFileOperations.Register(router);
        adOperations.Register(router);
        eventOperations.Register(router);
        commerceOperations.Register(router);
        router.Mount(server);
        // The library's default also sets SO_REUSEPORT, which would let a second backend share
        // a busy port and take half of its requests; only a quick rebind is wanted.
        server.set_socket_options(
            [](socket_t socket)
            {
                const int yes = 1;
                setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            });
        // A server thread waits out the keep-alive time of an idle connection before it can
        // stop, so a client that kept its connection would hold up Stop (and the game's quit)
        // for seconds; every answer closes its connection instead.
        server.set_keep_alive_max_count(1);
        server.new_task_queue = [] { return new ConnectionThreads(MAX_CONNECTION_THREADS); };
    }

    ApiTable api;
    SeedData seed;
    SqliteDatabase database;
    AccountStore accounts;
    UserDataStore userData;
    EntityStore entities;
    ActivityStore activity;
    Clock clock;
    SessionRegistry sessions;
    ProviderTokens providerTokens;
    RequestLog log;
    std::mutex stateMutex;
    BackendContext context;
    Router router;
    AccountOperations accountOperations;
    PlayerDataOperations playerDataOperations;
    EntityObjectOperations entityObjectOperations;
    EntityFileOperations entityFileOperations;
    AdOperations adOperations;
    EventOperations eventOperations;
    CommerceOperations commerceOperations;
    BackendServer server;
    std::thread thread;
};

LocalBackendOptions LocalBackendOptions::ForAssets(const std::string& assetsDirectory)
{
    LocalBackendOptions options;
    options.apiTablePath = assetsDirectory + "/playfab-api/requests.json";
    options.seedPath = assetsDirectory + "/backend-seed.json";
    return options;
}

LocalBackend::LocalBackend(LocalBackendOptions options) : _options(std::move(options)) {}

LocalBackend::~LocalBackend()
{
    Stop();
}

int LocalBackend::Start()
{
    if (_running)
    {
        throw Runtime::InvalidOperationException("The local backend is already running.");
    }
    if (!_options.allowNonLoopback && !IsLoopbackAddress(_options.bindAddress))
    {
        throw Runtime::ArgumentException(
            "Refusing to listen on '" + _options.bindAddress +
                "': it is not a loopback address and non-loopback addresses are not "
                "allowed.",
            "bindAddress");
    }
    _faults.Resume();
    auto running = std::make_unique<Running>(_options, _faults);
    const int port =
        _options.port == 0
            ? running->server.bind_to_any_port(_options.bindAddress)
            : (running->server.bind_to_port(_options.bindAddress, _options.port) ? _options.port : -1);
    if (port <= 0)
    {
        throw Runtime::InvalidOperationException("Cannot listen on " + _options.bindAddress + " port " +
                                                 std::to_string(_options.port) + ".");
    }
    running->server.WidenBacklog();
    running->context.url = "http://" + HostForUrl(_options.bindAddress) + ":" + std::to_string(port);
    running->thread = std::thread{[server = &running->server] { server->listen_after_bind(); }};
    // A stop that comes before the accept loop has begun would be lost, and Stop would then wait
    // for a loop that never ends.
    while (!running->server.is_running())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    _running = std::move(running);
    _port = port;
    return port;
}

void LocalBackend::Stop()
{
    if (!_running)
    {
        return;
    }
    // Hung and delayed requests hold server threads; they must let go before the server can stop.
    _faults.Shutdown();
    _running->server.stop();
    _running->thread.join();
    _running.reset();
}

std::string LocalBackend::Url() const
{
    return _running ? _running->context.url : std::string{};
}

std::string LocalBackend::TitleId() const
{
    return _running ? _running->context.titleId : _options.titleId;
}

void LocalBackend::SetFault(const std::string& operation, Fault fault)
{
    ValidateFault(_running ? &_running->api : nullptr, fault);
    _faults.Set(operation, std::move(fault));
}

void LocalBackend::ClearFault(const std::string& operation)
{
    _faults.Clear(operation);
}

void LocalBackend::ClearFaults()
{
    _faults.ClearAll();
}

std::string LocalBackend::IssueProviderToken(IdentityProvider provider, ProviderPlayer player)
{
    if (!_running)
    {
        throw Runtime::InvalidOperationException("The local backend is not running.");
    }
    std::lock_guard lock{_running->stateMutex};
    return _running->providerTokens.Issue(provider, std::move(player));
}

std::vector<RecordedEvent> LocalBackend::Events() const
{
    if (!_running)
    {
        return {};
    }
    std::lock_guard lock{_running->stateMutex};
    return _running->activity.Events();
}

std::vector<RecordedAdActivity> LocalBackend::AdActivities() const
{
    if (!_running)
    {
        return {};
    }
    std::lock_guard lock{_running->stateMutex};
    return _running->activity.AdActivities();
}

} // namespace PlayFabLocal

#include "runtime/errors.h"
#include "runtime/program_files.h"
#include "tools/playfab-local/local_backend.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace
{

const char* const USAGE = R"(Usage: tarn-backend [options]
Runs a local stand-in of the game's backend service on a loopback address.

  --port P                port to listen on; 0 (the default) picks a free one
  --state FILE            SQLite file that keeps the state; without it the state lives in memory
  --seed-file FILE        seed file with title data, news, ad placements and catalogues
                          (default: backend-seed.json of the assets)
  --request-log FILE      append every request, with credentials masked, to FILE
  --api-table FILE        validation table (default: playfab-api/requests.json of the assets)
  --title-id ID           title id that logins must name (default: the seed's)
  --bind ADDRESS          address to listen on (default: 127.0.0.1)
  --allow-non-loopback    allow --bind to name an address other than a loopback one
  --help                  show this text

The assets are found beside the program (share/tarn once installed); the environment
variable TARN_ASSETS_DIR names another folder.
)";

struct UsageError
{
    std::string message;
};

/// The file by which the local backend knows its assets folder.
constexpr const char* API_TABLE = "playfab-api/requests.json";

int ParsePort(const std::string& text)
{
    try
    {
        std::size_t used = 0;
        const int port = std::stoi(text, &used);
        if (used == text.size() && port >= 0 && port <= 65535)
        {
            return port;
        }
    }
    catch (const std::exception&)
    {
    }
    throw UsageError{"--port needs a number from 0 to 65535, not '" + text + "'."};
}

PlayFabLocal::LocalBackendOptions ParseOptions(const std::vector<std::string>& arguments)
{
    PlayFabLocal::LocalBackendOptions options;
    const Runtime::ProgramAssets assets = Runtime::ProgramAssets::Find(API_TABLE);
    if (!assets.folder.empty())
    {
        options = PlayFabLocal::LocalBackendOptions::ForAssets(assets.folder);
    }
    for (std::size_t index = 0; index < arguments.size(); ++index)
    {
        const std::string& name = arguments[index];
        const auto value = [&]() -> const std::string&
        {
            if (index + 1 >= arguments.size())
            {
                throw UsageError{name + " needs a value."};
            }
            return arguments[++index];
        };
        if (name == "--port")
        {
            options.port = ParsePort(value());
        }
        else if (name == "--state")
        {
            options.statePath = value();
        }
        else if (name == "--seed-file")
        {
            options.seedPath = value();
        }
        else if (name == "--request-log")
        {
            options.requestLogPath = value();
        }
        else if (name == "--api-table")
        {
            options.apiTablePath = value();
        }
        else if (name == "--title-id")
        {
            options.titleId = value();
        }
        else if (name == "--bind")
        {
            options.bindAddress = value();
        }
        else if (name == "--allow-non-loopback")
        {
            options.allowNonLoopback = true;
        }
        else
        {
            throw UsageError{"Unknown option '" + name + "'."};
        }
    }
    if (options.apiTablePath.empty())
    {
        std::string searched;
        for (const std::string& place : assets.searched)
        {
            searched += (searched.empty() ? "" : ", ") + place;
        }
        throw UsageError{"No assets folder was found (looked in " +
                         (searched.empty() ? "no place" : searched) +
                         "); set TARN_ASSETS_DIR or name the validation table with --api-table."};
    }
    return options;
}

/// The signals that stop the program: SIGINT and SIGTERM.
sigset_t StopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end())
    {
        std::cout << USAGE;
        return EXIT_SUCCESS;
    }
    PlayFabLocal::LocalBackendOptions options;
    try
    {
        options = ParseOptions(arguments);
    }
    catch (const UsageError& error)
    {
        std::cerr << "tarn-backend: " << error.message << "\n" << USAGE;
        return 2;
    }
    // Blocked before the server's threads exist, so that they inherit the mask and the signal
    // reaches sigwait below.
    const sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    PlayFabLocal::LocalBackend backend{options};
    try
    {
        backend.Start();
    }
    catch (const Runtime::ArgumentException& error)
    {
        std::cerr << "tarn-backend: " << error.what() << "\n";
        return 2;
    }
    catch (const std::exception& error)
    {
        std::cerr << "tarn-backend: " << error.what() << "\n";
        return EXIT_FAILURE;
    }
    std::cout << "tarn-backend listening on " << backend.Url() << " (port " << backend.Port() << ")"
              << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    backend.Stop();
    return EXIT_SUCCESS;
}

#pragma once

#include "corvex-playfab/client/backend_client.h"
#include "corvex-playfab/playfab_options.h"
#include "corvex-playfab/playfab_service_collection_extensions.h"
#include "corvex/builder/default_corvex_builder.h"
#include "corvex/data/player_data_service.h"
#include "corvex/dependency_injection/service_collection_extensions.h"
#include "corvex/dependency_injection/service_provider_extensions.h"
#include "tests/corvex-playfab/client/local_backend_fixture.h"
#include "tests/corvex-playfab/task_awaiting.h"
#include "tests/corvex/support/recording_logger_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Dunmarrow::Corvex::PlayFab::Testing
{

/// The local backend and a framework object whose player data service (as its registration builds it) keeps
/// player objects in a chosen store, with a player logged in through the shared client and a logger factory
/// of the development environment (so debug lines are written) that keeps every line.
class PlayFabPlayerDataFixture : public LocalBackendTest
{
public:
    void TearDown() override
    {
        playerData.reset();
        if (corvex != nullptr)
        {
            corvex->Dispose();
        }
        LocalBackendTest::TearDown();
    }

    /// Builds the framework with objects in `store` and logs a new player in.
    void Start(PlayerDataBackend store)
    {
        DefaultCorvexBuilder builder;
        builder.ConfigureCorvexConfiguration([](Configuration::IConfigurationBuilder& configuration)
                                             { configuration.Set("platform", "LinuxPlayer"); });
        builder.ConfigureServices(
            [this, store](CorvexBuilderContext& context, IServiceCollection& services)
            {
                AddSingleton<Logging::ILoggerFactory>(services, logs.factory);
                Configure<PlayFabPlayerDataSettings>(services, [store](PlayFabPlayerDataSettings& settings)
                                                     { settings.ObjectsBackend = store; });
                AddPlayFabPlayerData(services, context.Configuration());
            });
        corvex = builder.Build();
        playerData = GetRequiredService<Data::IPlayerDataService>(corvex->Services());
        client = GetRequiredService<BackendClient>(corvex->Services());
        LogIn(*client);
    }

    Corvex::Testing::RecordingLoggerFactory logs;
    std::shared_ptr<ICorvex> corvex;
    std::shared_ptr<Data::IPlayerDataService> playerData;
    std::shared_ptr<BackendClient> client;
};

} // namespace Dunmarrow::Corvex::PlayFab::Testing

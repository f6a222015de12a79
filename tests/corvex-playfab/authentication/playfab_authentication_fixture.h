#pragma once

#include "corvex-playfab/authentication/playfab_authentication_service.h"
#include "corvex/builder/default_corvex_builder.h"
#include "corvex/environment/corvex_environment.h"
#include "corvex/hosting/device_info.h"
#include "tests/corvex-playfab/client/local_backend_fixture.h"
#include "tests/corvex-playfab/task_awaiting.h"
#include "tests/corvex/support/recording_logger_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Dunmarrow::Corvex::PlayFab::Testing
{

/// Device facts that a test chooses.
class FixedDeviceInfo final : public IDeviceInfo
{
public:
    std::string DeviceUniqueIdentifier() const override { return id; }
    std::string DeviceModel() const override { return "Pixel 8"; }
    std::string OperatingSystem() const override { return "Android 14"; }

    std::string id;
};

/// The local backend with a `PlayFabAuthenticationService` over a fresh client, a framework object for the
/// exceptions to name, fixed device facts and a logger factory of the development environment (so debug
/// lines are written) that keeps every line.
class PlayFabAuthenticationFixture : public LocalBackendTest
{
public:
    void SetUp() override
    {
        LocalBackendTest::SetUp();
        device->id = "device-" + NewCustomId();
        CorvexDevice::SetInfo(device);
        DefaultCorvexBuilder builder;
        builder.ConfigureCorvexConfiguration([](Configuration::IConfigurationBuilder& configuration)
                                             { configuration.Set("platform", "LinuxPlayer"); });
        corvex = builder.Build();
        service = MakeService(RuntimePlatform::LinuxPlayer);
    }

    void TearDown() override
    {
        service.reset();
        corvex->Dispose();
        CorvexDevice::SetInfo(nullptr);
        LocalBackendTest::TearDown();
    }

    /// A service on `platform` over a new client of its own.
    std::shared_ptr<PlayFabAuthenticationService> MakeService(RuntimePlatform platform,
                                                              bool overrideStaticContext = false)
    {
        client = std::make_shared<BackendClient>();
        return std::make_shared<PlayFabAuthenticationService>(
            corvex, std::make_shared<DefaultEnvironment>(std::nullopt, std::nullopt, "Development", platform),
            client, logs.factory,
            std::make_shared<Configuration::Option<PlayFabGeneralSettings>>(
                PlayFabGeneralSettings{.OverrideStaticAuthenticationContext = overrideStaticContext}));
    }

    std::string Issue(PlayFabLocal::IdentityProvider provider, const std::string& subject,
                      nlohmann::json profile = nlohmann::json::object())
    {
        return Backend().IssueProviderToken(provider, {subject, std::move(profile)});
    }

    /// The body of the last request of the Client operation `operation` ("LinkSteamAccount"); null for none.
    nlohmann::json LastBodyOf(const std::string& operation) const
    {
        nlohmann::json last;
        for (const auto& request : ReceivedRequests())
        {
            if (request.value("path", std::string()) == "/Client/" + operation)
            {
                last = request["body"];
            }
        }
        return last;
    }

    /// How many requests of `operation` ("LoginWithSteam") the backend received.
    int RequestsOf(const std::string& operation) const
    {
        int count = 0;
        for (const auto& request : ReceivedRequests())
        {
            count += request.value("path", std::string()).ends_with("/" + operation) ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<FixedDeviceInfo> device = std::make_shared<FixedDeviceInfo>();
    Corvex::Testing::RecordingLoggerFactory logs;
    std::shared_ptr<ICorvex> corvex;
    std::shared_ptr<BackendClient> client;
    std::shared_ptr<PlayFabAuthenticationService> service;
};

} // namespace Dunmarrow::Corvex::PlayFab::Testing

#include "corvex-playfab/client/curl_multi_transport.h"
#include "corvex-playfab/playfab_utils.h"
#include "tests/corvex-playfab/client/local_backend_fixture.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using PlayFabLocal::Fault;
using PlayFabLocal::FaultKind;

TEST(PlayFabUtilsTest, BackendTimesBecomeTheSameInstantInTheLocalZone)
{
    const auto utc = Runtime::DateTimeOffset::FromCivil(2024, 3, 1, 12);

    const auto local = PlayFabUtils::ToDateTimeOffset(utc);

    EXPECT_EQ(local, utc);
    EXPECT_EQ(local.Offset(), Runtime::DateTimeOffset::FromCivil(2024, 3, 1, 12).ToLocalTime().Offset());
    EXPECT_EQ(PlayFabUtils::ToDateTimeOffset(std::optional(utc)), utc);
    EXPECT_EQ(PlayFabUtils::ToDateTimeOffset(std::optional<Runtime::DateTimeOffset>()), std::nullopt);
    EXPECT_EQ(PlayFabUtils::ToDateTimeOffset(std::optional(Runtime::DateTimeOffset())), std::nullopt);
}

TEST(PlayFabUtilsTest, TheLoginGuardRefusesAMissingClientAndOneNobodyLoggedInThrough)
{
    const auto client = std::make_shared<BackendClient>();

    for (const auto& candidate : {std::shared_ptr<BackendClient>(), client})
    {
        try
        {
            PlayFabUtils::ThrowIfNotAuthenticated(candidate);
            ADD_FAILURE() << "no exception";
        }
        catch (const Runtime::InvalidOperationException& error)
        {
            EXPECT_EQ(error.Message(), "Current player is not authenticated.");
        }
    }
    client->AuthenticationContext()->ClientSessionTicket = "ticket";
    EXPECT_NO_THROW(PlayFabUtils::ThrowIfNotAuthenticated(client));
}

class PlayFabProbeTest : public Testing::LocalBackendTest
{
protected:
    ServiceStatus Probe()
    {
        const auto task = PlayFabUtils::GetPlayFabServiceStatusAsync({});
        EXPECT_TRUE(Runtime::RunUntilComplete(task));
        return task.Result();
    }
};

TEST_F(PlayFabProbeTest, TheRejectedDummySecretShowsTheServiceAnswers)
{
    EXPECT_EQ(Probe(), ServiceStatus::Available);
    EXPECT_EQ(ReceivedRequests().at(0)["body"]["TitleSharedSecret"], "***");
}

TEST_F(PlayFabProbeTest, ServiceErrorsMapToTheirStatus)
{
    const std::pair<const char*, ServiceStatus> cases[] = {
        {"ServiceUnavailable", ServiceStatus::TemporaryUnavailable},
        {"DownstreamServiceUnavailable", ServiceStatus::UnderMaintenance},
        {"NotAuthorizedByTitle", ServiceStatus::UnderMaintenance},
        {"InvalidAPIEndpoint", ServiceStatus::NotAvailable},
        {"APIRequestsDisabledForTitle", ServiceStatus::NotAvailable},
        {"TitleDeleted", ServiceStatus::NotAvailable},
        {"InvalidParams", ServiceStatus::Available},
    };
    for (const auto& [errorName, expected] : cases)
    {
        Backend().SetFault("GetTitlePublicKey", {.kind = FaultKind::ErrorCode, .errorName = errorName});
        EXPECT_EQ(Probe(), expected) << errorName;
    }
}

// A backend that cannot be reached has not answered, so it is not available.
TEST_F(PlayFabProbeTest, AnUnreachableBackendIsTemporarilyUnavailable)
{
    Backend().SetFault("GetTitlePublicKey", {.kind = FaultKind::DropConnection});

    EXPECT_EQ(Probe(), ServiceStatus::TemporaryUnavailable);
}

TEST_F(PlayFabProbeTest, AnAlreadyCancelledTokenCancelsAtOnceButTheProbeIsStillSent)
{
    Runtime::CancellationTokenSource cancellation;
    cancellation.Cancel();

    const auto task = PlayFabUtils::GetPlayFabServiceStatusAsync(cancellation.Token());

    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(Runtime::PumpUntil([&] { return ReceivedRequests().size() == 1; }));
    EXPECT_TRUE(Runtime::PumpUntil([] { return CurlMultiTransport::Shared().ActiveCount() == 0; }));
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab

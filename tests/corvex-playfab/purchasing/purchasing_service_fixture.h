#pragma once

#include "corvex-playfab/purchasing/playfab_purchasing_service.h"
#include "runtime/run_until.h"
#include "tests/corvex-playfab/client/local_backend_fixture.h"
#include "tests/corvex-playfab/purchasing/test_store_bridge.h"
#include "tests/corvex/support/recording_logger_factory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dunmarrow::Corvex::PlayFab::Testing
{

/// A purchasing service over a logged-in client of a local backend and a test store bridge. The store sells
/// the primary catalog's items except "web_only" ("gold_small" at 0.99 USD), and no handler or service exists
/// until a test makes them. Log lines of the service are recorded.
class PurchasingServiceFixture : public LocalBackendTest
{
protected:
    /// The full log category of the service's lines.
    static inline const std::string CATEGORY = "Dunmarrow.Corvex.PlayFab.PlayFabPurchasingService: ";

    void SetUp() override;
    void TearDown() override;

    /// What the test store sells.
    static std::map<std::string, TestStoreListing> Listings();
    /// Settings with a catalog of `storefront` whose receipts must be validated.
    static Purchasing::PurchasingSettings ValidatingSettings(Purchasing::Storefront storefront);

    /// A store of `storefront` (absent: a store that cannot tell).
    void UseStore(std::optional<Purchasing::Storefront> storefront, bool ready = true);
    /// A service with these settings (absent: no settings object) and configured catalog.
    void CreateService(std::optional<Purchasing::PurchasingSettings> settings,
                       std::optional<std::string> catalogVersion = std::nullopt);
    /// `CreateService`, then `InitializeAsync` with `purchaseHandler`.
    void StartService(std::optional<Purchasing::PurchasingSettings> settings,
                      std::shared_ptr<Purchasing::IPurchaseHandler> purchaseHandler);

    /// Pumps the dispatcher until `task` completes (failing the test when it does not), then yields its
    /// result or throws its error.
    template <typename T> T Await(const Runtime::Task<T>& task)
    {
        EXPECT_TRUE(Runtime::RunUntilComplete(task, Runtime::TimeSpan::FromSeconds(30)))
            << "the task never ended";
        return task.Result();
    }
    /// The error `E` that `task` ends with (failing the test when it ends otherwise).
    template <typename E, typename T> std::optional<E> AwaitError(const Runtime::Task<T>& task)
    {
        EXPECT_TRUE(Runtime::RunUntilComplete(task, Runtime::TimeSpan::FromSeconds(30)))
            << "the task never ended";
        try
        {
            task.Result();
        }
        catch (const E& error)
        {
            return error;
        }
        catch (...)
        {
            ADD_FAILURE() << Runtime::DescribeException(std::current_exception());
            return std::nullopt;
        }
        ADD_FAILURE() << "the task succeeded";
        return std::nullopt;
    }
    /// Pumps until `condition` holds; false when it never does.
    static bool WaitFor(const std::function<bool()>& condition);

    /// The product of `GetProductsAsync` with that id (null when there is none).
    std::shared_ptr<Purchasing::IProduct> CatalogProduct(const std::string& id);
    /// The bodies of the requests the backend received at `path` ("/Client/ValidateGooglePlayPurchase").
    std::vector<nlohmann::json> RequestsTo(const std::string& path) const;
    /// The bodies of every receipt validation the backend received, in arrival order.
    std::vector<nlohmann::json> Validations() const;
    /// How many lines of `type` the service logged that contain `text`.
    int Logged(Logging::LogType type, const std::string& text) const { return logs.Count(type, text); }

    Dunmarrow::Corvex::Testing::RecordingLoggerFactory logs;
    std::shared_ptr<BackendClient> client;
    std::shared_ptr<TestBillingProviderFactory> factory;
    std::shared_ptr<RecordingPurchaseHandler> handler = std::make_shared<RecordingPurchaseHandler>();
    std::shared_ptr<PlayFabPurchasingService> service;

    /// The store bridge, once the first product fetch created it.
    TestBillingProvider& Store() const { return *factory->provider; }
};

} // namespace Dunmarrow::Corvex::PlayFab::Testing

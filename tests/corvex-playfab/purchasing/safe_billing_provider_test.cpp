#include "corvex-playfab/purchasing/safe_billing_provider.h"
#include "runtime/run_until.h"
#include "tests/corvex-playfab/purchasing/test_store_bridge.h"
#include "tests/corvex/support/recording_logger_factory.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab::Testing
{
namespace
{

using Purchasing::BillingResult;
using Purchasing::ProductConsumptionType;
using Purchasing::ProductDescriptor;
using Purchasing::Storefront;

const std::vector<ProductDescriptor> GOLD{{"gold_small", ProductConsumptionType::Consumable}};
const std::vector<ProductDescriptor> NO_ADS{{"no_ads", ProductConsumptionType::NonConsumable}};

class SafeBillingProviderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        provider =
            std::make_shared<SafeBillingProvider>(factory, logs.factory->CreateLogger("SafeBillingProvider"));
    }

    template <typename T> static void Finish(const Runtime::Task<T>& task)
    {
        ASSERT_TRUE(Runtime::RunUntilComplete(task));
        task.Result();
    }

    Dunmarrow::Corvex::Testing::RecordingLoggerFactory logs;
    std::shared_ptr<TestBillingProviderFactory> factory = std::make_shared<TestBillingProviderFactory>(
        Storefront::GooglePlay, std::map<std::string, TestStoreListing>{{"gold_small", {}}, {"no_ads", {}}});
    std::shared_ptr<SafeBillingProvider> provider;
};

TEST_F(SafeBillingProviderTest, BeforeAnyFetchItKnowsNothingAndRefusesPurchases)
{
    const auto purchase = provider->PurchaseAsync("gold_small", "", {});
    const auto restoration = provider->RequestTransactionRestorationAsync({});
    const auto confirmation = provider->ConfirmBillingResultAsync(BillingResult::Pending("gold_small"), {});

    EXPECT_EQ(provider->Storefront(), std::nullopt);
    EXPECT_FALSE(provider->CanProcessPurchase());
    EXPECT_TRUE(provider->Products().empty());
    EXPECT_TRUE(provider->PendingBillingResults().empty());
    for (const std::exception_ptr& error : {purchase.Exception(), restoration.Exception()})
    {
        EXPECT_EQ(Runtime::DescribeException(error),
                  "InvalidOperationException: The provider is not ready to process purchase.");
    }
    try
    {
        confirmation.Result();
        FAIL() << "confirmed without a store";
    }
    catch (const Runtime::ArgumentException& error)
    {
        EXPECT_EQ(error.Message(), "The result is not from the current provider.");
        EXPECT_EQ(error.ParamName(), "result");
    }
    EXPECT_EQ(factory->creations, 0);
}

TEST_F(SafeBillingProviderTest, TheFirstFetchCreatesTheStoreBridgeAndLaterCallsGoThroughIt)
{
    Finish(provider->FetchProductsAsync(GOLD, {}));
    Finish(provider->FetchProductsAsync(NO_ADS, {}));
    const auto purchase = provider->PurchaseAsync("gold_small", "payload", {});
    Finish(purchase);
    Finish(provider->ConfirmBillingResultAsync(purchase.Result(), {}));

    EXPECT_EQ(factory->creations, 1);
    EXPECT_EQ(factory->provider->fetches, (std::vector<std::vector<ProductDescriptor>>{GOLD, NO_ADS}));
    EXPECT_EQ(provider->Storefront(), Storefront::GooglePlay);
    EXPECT_TRUE(provider->CanProcessPurchase());
    EXPECT_EQ(provider->Products().size(), 2U);
    EXPECT_NE(provider->FindProductById("gold_small"), nullptr);
    EXPECT_EQ(provider->FindProductById("GOLD_SMALL"), nullptr) << "ids are matched exactly";
    EXPECT_EQ(factory->provider->confirmed.size(), 1U);
    EXPECT_TRUE(Runtime::RunUntilComplete(provider->RequestTransactionRestorationAsync({})));
}

TEST_F(SafeBillingProviderTest, FetchesDuringTheCreationWaitForItAndCreateOneBridge)
{
    factory->hold = true;
    const auto first = provider->FetchProductsAsync(GOLD, {});
    const auto second = provider->FetchProductsAsync(NO_ADS, {});
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());

    factory->Release();
    Finish(first);
    Finish(second);

    EXPECT_EQ(factory->creations, 1);
    EXPECT_EQ(factory->provider->fetches, (std::vector<std::vector<ProductDescriptor>>{GOLD, NO_ADS}));
}

TEST_F(SafeBillingProviderTest, AFailedCreationFailsTheFetchAndTheNextFetchTriesAgain)
{
    factory->failNext =
        std::make_exception_ptr(Runtime::InvalidOperationException("The store is unreachable."));

    const auto failed = provider->FetchProductsAsync(GOLD, {});
    Finish(provider->FetchProductsAsync(GOLD, {}));

    EXPECT_EQ(Runtime::DescribeException(failed.Exception()),
              "InvalidOperationException: The store is unreachable.");
    EXPECT_EQ(factory->creations, 2);
    EXPECT_TRUE(provider->CanProcessPurchase());
}

TEST_F(SafeBillingProviderTest, ANewBridgeAnnouncesItsReadinessAndPendingResultsOnceAndForwardsItsEvents)
{
    factory->prepare = [](TestBillingProvider& store)
    {
        store.AddPending(store.Success("gold_small", "early-1"));
        store.AddPending(store.Success("no_ads", "early-2"));
    };
    std::vector<bool> readiness;
    std::vector<std::string> pending;
    Purchasing::IBillingProvider* sender = nullptr;
    provider->AddCanProcessPurchaseChanged(
        [&](Purchasing::IBillingProvider& from, const bool& ready)
        {
            sender = &from;
            readiness.push_back(ready);
        });
    provider->AddPendingBillingResultArrived(
        [](Purchasing::IBillingProvider&, const BillingResult&)
        { throw Runtime::InvalidOperationException("A listener broke."); });
    const auto listener = provider->AddPendingBillingResultArrived(
        [&](Purchasing::IBillingProvider&, const BillingResult& result)
        { pending.push_back(result.Receipt()->TransactionId()); });

    Finish(provider->FetchProductsAsync(GOLD, {}));
    factory->provider->SetCanProcessPurchase(false);
    factory->provider->AddPending(factory->provider->Success("gold_small", "later-1"));
    EXPECT_TRUE(provider->RemovePendingBillingResultArrived(listener));
    EXPECT_FALSE(provider->RemovePendingBillingResultArrived(listener));
    factory->provider->AddPending(factory->provider->Success("gold_small", "later-2"));

    EXPECT_EQ(sender, provider.get());
    EXPECT_EQ(readiness, (std::vector<bool>{true, false}));
    EXPECT_EQ(pending, (std::vector<std::string>{"early-1", "early-2", "later-1"}));
    EXPECT_EQ(logs.Count(Logging::LogType::Exception, "A listener broke."), 4);
    EXPECT_EQ(provider->PendingBillingResults().size(), 4U);
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab::Testing

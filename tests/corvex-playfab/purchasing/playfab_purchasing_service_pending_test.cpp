#include "tests/corvex-playfab/purchasing/purchasing_service_fixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace Dunmarrow::Corvex::PlayFab::Testing
{
namespace
{

using Logging::LogType;
using Purchasing::BillingResult;
using Purchasing::Storefront;

class PendingPurchasesTest : public PurchasingServiceFixture
{
protected:
    /// A validating service whose store bridge exists.
    void StartWithStore(std::shared_ptr<Purchasing::IPurchaseHandler> purchaseHandler)
    {
        StartService(ValidatingSettings(Storefront::GooglePlay), std::move(purchaseHandler));
        ASSERT_NE(CatalogProduct("gold_small"), nullptr);
    }

    /// Hands `first` to the service and waits until its validation has reached the backend, which holds
    /// the answer until `ReleaseValidation`.
    void HoldValidationOf(const BillingResult& first)
    {
        Backend().SetFault("ValidateGooglePlayPurchase", {.kind = PlayFabLocal::FaultKind::Hang, .times = 1});
        Store().AddPending(first);
        ASSERT_TRUE(WaitFor([&] { return Validations().size() == 1; }));
    }
    void ReleaseValidation() { Backend().ClearFault("ValidateGooglePlayPurchase"); }

    std::vector<std::string> ConfirmedTransactions() const
    {
        std::vector<std::string> transactions;
        for (const BillingResult& result : Store().confirmed)
        {
            transactions.push_back(result.Receipt()->TransactionId());
        }
        return transactions;
    }

    std::vector<std::string> RedeemedProducts() const
    {
        std::vector<std::string> products;
        for (const auto& redemption : handler->redemptions)
        {
            products.push_back(redemption.productId);
        }
        return products;
    }
};

TEST_F(PendingPurchasesTest, TransactionsArrivingDuringAValidationAreHandledAfterItInArrivalOrder)
{
    StartWithStore(handler);

    HoldValidationOf(Store().Success("gold_small", "p-1"));
    Store().AddPending(Store().Success("no_ads", "p-2"));
    Store().AddPending(Store().Success("lifetime_pass", "p-3"));
    // A round trip after the arrivals: whatever they had sent would have been answered by now.
    Succeed<Backend::GetTime>(*client, {});
    EXPECT_EQ(Validations().size(), 1U);
    EXPECT_TRUE(handler->redemptions.empty());
    ReleaseValidation();
    ASSERT_TRUE(WaitFor([&] { return Store().confirmed.size() == 3; }));

    EXPECT_EQ(RedeemedProducts(), (std::vector<std::string>{"gold_small", "no_ads", "lifetime_pass"}));
    EXPECT_EQ(ConfirmedTransactions(), (std::vector<std::string>{"p-1", "p-2", "p-3"}));
    for (const auto& redemption : handler->redemptions)
    {
        EXPECT_TRUE(redemption.isPendingPurchase);
    }
    EXPECT_EQ(Logged(LogType::Log, CATEGORY + "Pending purchase of product 'no_ads' has been confirmed."), 1);
}

TEST_F(PendingPurchasesTest, WithForcedValidationAndNoHandlerATransactionIsValidatedAndConfirmed)
{
    StartWithStore(nullptr);

    Store().AddPending(Store().Success("gold_small", "p-1"));
    ASSERT_TRUE(WaitFor([&] { return Store().confirmed.size() == 1; }));

    EXPECT_EQ(Validations().size(), 1U);
    EXPECT_EQ(Logged(LogType::Log, "Pending purchase of product 'gold_small' has been confirmed."), 1);
}

TEST_F(PendingPurchasesTest, WithoutHandlerOrValidationATransactionIsLeftWithTheStore)
{
    Purchasing::PurchasingSettings settings = ValidatingSettings(Storefront::GooglePlay);
    settings.SetForceReceiptValidation(Storefront::GooglePlay, false);
    StartService(settings, nullptr);
    ASSERT_NE(CatalogProduct("gold_small"), nullptr);

    Store().AddPending(Store().Success("gold_small", "p-1"));

    EXPECT_EQ(Logged(LogType::Warning,
                     "Purchase handler is not set and receipt validation is disabled, purchase may "
                     "not be fulfilled for product 'gold_small'."),
              1);
    EXPECT_TRUE(Store().confirmed.empty());
    EXPECT_EQ(Store().PendingBillingResults().size(), 1U);
    EXPECT_TRUE(Validations().empty());
}

TEST_F(PendingPurchasesTest, ATransactionTheStoreAlreadyHoldsWhenItStartsIsHandledOnce)
{
    factory->prepare = [](TestBillingProvider& store)
    { store.AddPending(store.Success("gold_small", "early-1")); };
    StartWithStore(handler);

    ASSERT_TRUE(WaitFor([&] { return Store().confirmed.size() == 1; }));

    // The bridge announces it both as ready with a pending list and by the pending event.
    EXPECT_EQ(RedeemedProducts(), std::vector<std::string>{"gold_small"});
    EXPECT_EQ(Validations().size(), 1U);
    EXPECT_EQ(Logged(LogType::Error, "Failed to validate"), 0);
}

TEST_F(PendingPurchasesTest, TransactionsListedWhileTheStoreWasNotReadyAreHandledWhenItBecomesReady)
{
    UseStore(Storefront::GooglePlay, false);
    StartWithStore(handler);
    Store().AddPending(Store().Success("gold_small", "listed-1"), false);
    EXPECT_TRUE(handler->redemptions.empty());

    Store().SetCanProcessPurchase(true);
    ASSERT_TRUE(WaitFor([&] { return Store().confirmed.size() == 1; }));

    EXPECT_EQ(ConfirmedTransactions(), std::vector<std::string>{"listed-1"});
}

TEST_F(PendingPurchasesTest, EveryFailureIsLoggedAndTheQueueGoesOn)
{
    StartWithStore(handler);
    HoldValidationOf(Store().Success("boost_hour", "p-0"));

    Store().AddPending(BillingResult::Pending("gold_small"));
    Store().AddPending(Store().Success("diamonds", "p-1"));
    Store().AddPending(
        BillingResult::Succeed("no_ads", TestStoreReceipts::Forged(Storefront::GooglePlay, "no_ads", "p-2")));
    Store().AddPending(Store().Success("gold_small", "p-3"));
    ReleaseValidation();
    ASSERT_TRUE(WaitFor([&] { return Store().confirmed.size() == 2; }));

    EXPECT_EQ(ConfirmedTransactions(), (std::vector<std::string>{"p-0", "p-3"}));
    EXPECT_EQ(Logged(LogType::Warning,
                     "Skipping processing of pending purchase result for product 'gold_small', "
                     "result status is 'Pending'."),
              1);
    EXPECT_EQ(Logged(LogType::Error, "Could not find product with ID 'diamonds' on the billing provider."),
              1);
    EXPECT_EQ(Logged(LogType::Error, "Failed to validate purchase of product 'no_ads' on Google Play: "), 1);
    EXPECT_EQ(RedeemedProducts(), (std::vector<std::string>{"boost_hour", "gold_small"}));
}

TEST_F(PendingPurchasesTest, ATransactionFromAnotherThreadIsHandledOnTheMainThread)
{
    StartWithStore(handler);

    std::thread store([&] { Store().AddPending(Store().Success("gold_small", "p-1")); });
    store.join();
    ASSERT_TRUE(WaitFor([&] { return Store().confirmed.size() == 1; }));

    ASSERT_EQ(handler->redemptions.size(), 1U);
    EXPECT_TRUE(handler->redemptions[0].onMainThread);
}

TEST_F(PendingPurchasesTest, DisposalStopsTheQueueAndLeavesTheRestWithTheStore)
{
    StartWithStore(handler);
    HoldValidationOf(Store().Success("gold_small", "p-1"));
    Store().AddPending(Store().Success("no_ads", "p-2"));

    service->Dispose();
    ReleaseValidation();
    Store().AddPending(Store().Success("lifetime_pass", "p-3"));
    // The late answer to the first validation is ignored; nothing else reaches the backend.
    ASSERT_TRUE(WaitFor([&] { return Logged(LogType::Exception, "OperationCanceledException") == 1; }));

    EXPECT_EQ(Validations().size(), 1U);
    EXPECT_TRUE(handler->redemptions.empty());
    EXPECT_TRUE(Store().confirmed.empty());
    EXPECT_EQ(Store().PendingBillingResults().size(), 3U);
    EXPECT_TRUE(AwaitError<Runtime::ObjectDisposedException>(service->GetProductsAsync("", {})).has_value());
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab::Testing

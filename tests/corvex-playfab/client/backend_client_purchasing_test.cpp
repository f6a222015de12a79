#include "tests/corvex-playfab/client/local_backend_fixture.h"
#include "tests/corvex-playfab/purchasing/test_store_bridge.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab
{
namespace
{

using namespace Backend;
using namespace Testing;

class BackendClientPurchasingTest : public Testing::LocalBackendTest
{
protected:
    void SetUp() override
    {
        LocalBackendTest::SetUp();
        LogIn(_client);
    }

    /// A genuine receipt of the test storefront for "gold_small", as its store bridge hands it over.
    static std::string Receipt(Purchasing::Storefront storefront, const std::string& transactionId)
    {
        return TestStoreReceipts::Signed(storefront, "gold_small", transactionId).Payload();
    }
    static nlohmann::json Payload(Purchasing::Storefront storefront, const std::string& transactionId)
    {
        return nlohmann::json::parse(Receipt(storefront, transactionId));
    }

    BackendClient _client;
};

TEST_F(BackendClientPurchasingTest, CatalogItemsCarryWhatPurchasingReads)
{
    const auto primary = Succeed<GetCatalogItems>(_client, {});
    const auto named = Succeed<GetCatalogItems>(_client, {.CatalogVersion = "main"});

    ASSERT_TRUE(primary.Catalog);
    ASSERT_EQ(primary.Catalog->size(), 5U);
    const CatalogItem& gold = primary.Catalog->front();
    EXPECT_EQ(gold.ItemId, "gold_small");
    EXPECT_EQ(gold.CatalogVersion, "main");
    EXPECT_EQ(gold.DisplayName, "Pouch of gold");
    EXPECT_EQ(gold.Description, "1000 gold.");
    ASSERT_TRUE(gold.Consumable);
    EXPECT_EQ(gold.Consumable->UsageCount, 1U);
    EXPECT_FALSE(primary.Catalog->at(1).Consumable);
    EXPECT_EQ(primary.Catalog->at(2).Consumable->UsageCount, 0U);
    EXPECT_EQ(primary.Catalog->at(3).Consumable->UsagePeriod, 3600U);
    EXPECT_EQ(named.Catalog.value_or(std::vector<CatalogItem>{}).size(), 5U);
}

TEST_F(BackendClientPurchasingTest, EachStoreValidatesOnceAndRefusesTheReceiptAgain)
{
    using Purchasing::Storefront;
    const nlohmann::json google = Payload(Storefront::GooglePlay, "g-1");
    const nlohmann::json amazon = Payload(Storefront::AmazonAppStore, "a-1");
    Succeed<ValidateGooglePlayPurchase>(_client, {.CurrencyCode = "USD",
                                                  .PurchasePrice = 99U,
                                                  .ReceiptJson = google["json"],
                                                  .Signature = google["signature"]});
    Succeed<ValidateAmazonIAPReceipt>(_client, {.CatalogVersion = "main",
                                                .CurrencyCode = "USD",
                                                .PurchasePrice = 99,
                                                .ReceiptId = amazon["receiptId"],
                                                .UserId = amazon["userId"]});
    Succeed<ValidateIOSReceipt>(
        _client,
        {.CurrencyCode = "USD", .PurchasePrice = 99, .ReceiptData = Receipt(Storefront::AppStore, "i-1")});
    Succeed<ValidateWindowsStoreReceipt>(
        _client,
        {.CurrencyCode = "USD", .PurchasePrice = 99U, .Receipt = Receipt(Storefront::MicrosoftStore, "w-1")});

    const BackendError used = Fail<ValidateGooglePlayPurchase>(
        _client, {.ReceiptJson = google["json"], .Signature = google["signature"]});
    const BackendError invalid =
        Fail<ValidateIOSReceipt>(_client, {.PurchasePrice = 99, .ReceiptData = "not a receipt"});

    EXPECT_EQ(used.Error, BackendErrorCode::ReceiptAlreadyUsed);
    EXPECT_EQ(invalid.ErrorName, "InvalidReceipt");
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab

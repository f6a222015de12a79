#include "tests/corvex-playfab/client/local_backend_fixture.h"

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

    static std::string Receipt(const std::string& transactionId)
    {
        return nlohmann::json{{"productId", "gold_small"}, {"transactionId", transactionId}}.dump();
    }

    BackendClient _client;
};

TEST_F(BackendClientPurchasingTest, CatalogItemsCarryWhatPurchasingReads)
{
    const auto primary = Succeed<GetCatalogItems>(_client, {});
    const auto named = Succeed<GetCatalogItems>(_client, {.CatalogVersion = "main"});

    ASSERT_TRUE(primary.Catalog);
    ASSERT_EQ(primary.Catalog->size(), 2U);
    const CatalogItem& gold = primary.Catalog->front();
    EXPECT_EQ(gold.ItemId, "gold_small");
    EXPECT_EQ(gold.CatalogVersion, "main");
    EXPECT_EQ(gold.DisplayName, "Pouch of gold");
    EXPECT_EQ(gold.Description, "1000 gold.");
    ASSERT_TRUE(gold.Consumable);
    EXPECT_EQ(gold.Consumable->UsageCount, 1U);
    EXPECT_FALSE(primary.Catalog->back().Consumable);
    EXPECT_EQ(named.Catalog.value_or(std::vector<CatalogItem>{}).size(), 2U);
}

TEST_F(BackendClientPurchasingTest, EachStoreValidatesOnceAndRefusesTheReceiptAgain)
{
    Succeed<ValidateGooglePlayPurchase>(
        _client,
        {.CurrencyCode = "USD", .PurchasePrice = 99U, .ReceiptJson = Receipt("g-1"), .Signature = "sig"});
    Succeed<ValidateAmazonIAPReceipt>(_client, {.CatalogVersion = "main",
                                                .CurrencyCode = "USD",
                                                .PurchasePrice = 99,
                                                .ReceiptId = Receipt("a-1"),
                                                .UserId = "amazon-user"});
    Succeed<ValidateIOSReceipt>(_client,
                                {.CurrencyCode = "USD", .PurchasePrice = 99, .ReceiptData = Receipt("i-1")});
    Succeed<ValidateWindowsStoreReceipt>(
        _client, {.CurrencyCode = "USD", .PurchasePrice = 99U, .Receipt = Receipt("w-1")});

    const BackendError used =
        Fail<ValidateGooglePlayPurchase>(_client, {.ReceiptJson = Receipt("g-1"), .Signature = "sig"});
    const BackendError invalid =
        Fail<ValidateIOSReceipt>(_client, {.PurchasePrice = 99, .ReceiptData = "not a receipt"});

    EXPECT_EQ(used.Error, BackendErrorCode::ReceiptAlreadyUsed);
    EXPECT_EQ(invalid.ErrorName, "InvalidReceipt");
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab

#include "tests/tools/playfab-local/backend_fixture.h"

namespace PlayFabLocal::Testing
{
namespace
{

std::string TestReceipt(const std::string& productId, const std::string& transactionId)
{
    return nlohmann::json{{"productId", productId}, {"transactionId", transactionId}}.dump();
}

TEST_F(BackendTest, TheCatalogueIsThePrimaryOneUnlessAVersionIsNamed)
{
    const Session session = Login("player");

    const Answer primary = PostAs(session, "/Client/GetCatalogItems", nlohmann::json::object());
    const Answer named = PostAs(session, "/Client/GetCatalogItems", {{"CatalogVersion", "old"}});
    const Answer unknown = PostAs(session, "/Client/GetCatalogItems", {{"CatalogVersion", "none"}});

    const auto& items = primary.body["data"]["Catalog"];
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]["ItemId"], "gold");
    EXPECT_EQ(items[0]["CatalogVersion"], "main");
    EXPECT_EQ(items[0]["Consumable"]["UsageCount"], 1);
    EXPECT_EQ(items[1]["IsStackable"], false);
    EXPECT_EQ(named.body["data"]["Catalog"][0]["ItemId"], "legacy");
    EXPECT_EQ(unknown.body["data"]["Catalog"], nlohmann::json::array());
}

struct StorefrontCase
{
    const char* name;
    const char* path;
    nlohmann::json request; ///< without the receipt
    const char* receiptField;
};

class ReceiptValidationTest : public BackendTest, public ::testing::WithParamInterface<StorefrontCase>
{
protected:
    Answer Validate(const Session& session, const std::string& receipt)
    {
        nlohmann::json request = GetParam().request;
        request[GetParam().receiptField] = receipt;
        return PostAs(session, GetParam().path, request);
    }
};

TEST_P(ReceiptValidationTest, AReceiptForACatalogueItemIsRedeemedOnce)
{
    const Session session = Login("player");

    const Answer first = Validate(session, TestReceipt("gold", "t-1"));
    const Answer again = Validate(session, TestReceipt("gold", "t-1"));

    const auto& fulfillment = first.body["data"]["Fulfillments"][0];
    EXPECT_EQ(fulfillment["FulfilledItems"][0]["ItemId"], "gold");
    EXPECT_EQ(fulfillment["FulfilledItems"][0]["RemainingUses"], 1);
    EXPECT_EQ(fulfillment["RecordedTransactionCurrency"], "USD");
    EXPECT_EQ(fulfillment["RecordedTransactionTotal"], 99);
    EXPECT_EQ(again.body["error"], "ReceiptAlreadyUsed");
    EXPECT_EQ(again.body["errorCode"], 1022);
}

TEST_P(ReceiptValidationTest, OtherReceiptsAreRefused)
{
    const Session session = Login("player");

    EXPECT_EQ(Validate(session, "not a receipt").body["error"], "InvalidReceipt");
    EXPECT_EQ(Validate(session, TestReceipt("diamonds", "t-2")).body["error"],
              "NoMatchingCatalogItemForReceipt");
}

INSTANTIATE_TEST_SUITE_P(Storefronts, ReceiptValidationTest,
                         ::testing::Values(
                             StorefrontCase{
                                 "GooglePlay",
                                 "/Client/ValidateGooglePlayPurchase",
                                 {{"Signature", "signed"}, {"CurrencyCode", "USD"}, {"PurchasePrice", 99}},
                                 "ReceiptJson"},
                             StorefrontCase{"Amazon",
                                            "/Client/ValidateAmazonIAPReceipt",
                                            {{"UserId", "u"}, {"CurrencyCode", "USD"}, {"PurchasePrice", 99}},
                                            "ReceiptId"},
                             StorefrontCase{"Apple",
                                            "/Client/ValidateIOSReceipt",
                                            {{"CurrencyCode", "USD"}, {"PurchasePrice", 99}},
                                            "ReceiptData"},
                             StorefrontCase{"Microsoft",
                                            "/Client/ValidateWindowsStoreReceipt",
                                            {{"CurrencyCode", "USD"}, {"PurchasePrice", 99}},
                                            "Receipt"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BackendTest, AValidationWithoutAPriceTakesTheCataloguePrice)
{
    const Session session = Login("player");

    const Answer priced = PostAs(session, "/Client/ValidateGooglePlayPurchase",
                                 {{"ReceiptJson", TestReceipt("gold", "t-1")}, {"Signature", "s"}});
    const Answer unpriced = PostAs(session, "/Client/ValidateGooglePlayPurchase",
                                   {{"ReceiptJson", TestReceipt("free", "t-2")}, {"Signature", "s"}});

    EXPECT_EQ(priced.body["data"]["Fulfillments"][0]["RecordedPriceSource"], "Catalog");
    EXPECT_EQ(priced.body["data"]["Fulfillments"][0]["RecordedTransactionTotal"], 99);
    EXPECT_EQ(unpriced.body["error"], "NoRealMoneyPriceForCatalogItem");
}

} // namespace
} // namespace PlayFabLocal::Testing

#include "tests/tools/playfab-local/backend_fixture.h"
#include "tools/playfab-local/test_storefront.h"

#include <fstream>

namespace PlayFabLocal::Testing
{
namespace
{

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
    const char* storefront; ///< as the test storefront signs it
    const char* path;
    nlohmann::json request; ///< without the receipt
    const char* receiptField;
    bool separateSignature; ///< Google's signature travels in the request's Signature field
};

/// The receipt fields of a request, signed with `key` for `signedFor`.
nlohmann::json ReceiptRequest(const StorefrontCase& store, const std::string& productId,
                              const std::string& transactionId, const std::string& key, const char* signedFor)
{
    const std::string signature = TestStorefrontSignature(key, signedFor, productId, transactionId);
    nlohmann::json receipt{{"productId", productId}, {"transactionId", transactionId}};
    nlohmann::json request = store.request;
    if (store.separateSignature)
    {
        request["Signature"] = signature;
    }
    else
    {
        receipt["signature"] = signature;
    }
    request[store.receiptField] = receipt.dump();
    return request;
}

class ReceiptValidationTest : public BackendTest, public ::testing::WithParamInterface<StorefrontCase>
{
protected:
    Answer Validate(const Session& session, const std::string& productId, const std::string& transactionId,
                    const std::string& key = TEST_STOREFRONT_KEY)
    {
        return PostAs(session, GetParam().path,
                      ReceiptRequest(GetParam(), productId, transactionId, key, GetParam().storefront));
    }
};

TEST_P(ReceiptValidationTest, AReceiptForACatalogueItemIsRedeemedOnce)
{
    const Session session = Login("player");
    const Session other = Login("other");

    const Answer first = Validate(session, "gold", "t-1");
    const Answer again = Validate(session, "gold", "t-1");
    const Answer byAnotherPlayer = Validate(other, "gold", "t-1");

    const auto& fulfillment = first.body["data"]["Fulfillments"][0];
    EXPECT_EQ(fulfillment["FulfilledItems"][0]["ItemId"], "gold");
    EXPECT_EQ(fulfillment["FulfilledItems"][0]["RemainingUses"], 1);
    EXPECT_EQ(fulfillment["RecordedTransactionCurrency"], "USD");
    EXPECT_EQ(fulfillment["RecordedTransactionTotal"], 99);
    for (const Answer* replay : {&again, &byAnotherPlayer})
    {
        EXPECT_EQ(replay->body["error"], "ReceiptAlreadyUsed");
        EXPECT_EQ(replay->body["errorCode"], 1022);
    }
}

TEST_P(ReceiptValidationTest, ForgedAndForeignReceiptsAreRefusedAndGrantNothing)
{
    const Session session = Login("player");
    nlohmann::json tampered =
        ReceiptRequest(GetParam(), "free", "t-3", TEST_STOREFRONT_KEY, GetParam().storefront);
    nlohmann::json receipt = nlohmann::json::parse(tampered[GetParam().receiptField].get<std::string>());
    receipt["productId"] = "gold";
    tampered[GetParam().receiptField] = receipt.dump();
    const char* otherStore = std::string(GetParam().storefront) == "GooglePlay" ? "AppStore" : "GooglePlay";

    const Answer empty = PostAs(session, GetParam().path, ReceiptRequest(GetParam(), "", "", "", ""));
    const Answer wrongKey = Validate(session, "gold", "t-1", "guessed-key");
    const Answer otherProduct = PostAs(session, GetParam().path, tampered);
    const Answer signedForAnotherStore = PostAs(
        session, GetParam().path, ReceiptRequest(GetParam(), "gold", "t-2", TEST_STOREFRONT_KEY, otherStore));
    const Answer notInCatalogue = Validate(session, "diamonds", "t-4");

    for (const Answer* forged : {&empty, &wrongKey, &otherProduct, &signedForAnotherStore})
    {
        EXPECT_EQ(forged->body["error"], "InvalidReceipt") << forged->text;
    }
    EXPECT_EQ(notInCatalogue.body["error"], "NoMatchingCatalogItemForReceipt");
    // None of them used up a transaction: the genuine receipts still validate.
    EXPECT_EQ(Validate(session, "gold", "t-1").status, 200);
    EXPECT_EQ(Validate(session, "gold", "t-2").status, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Storefronts, ReceiptValidationTest,
    ::testing::Values(StorefrontCase{"GooglePlay",
                                     "GooglePlay",
                                     "/Client/ValidateGooglePlayPurchase",
                                     {{"CurrencyCode", "USD"}, {"PurchasePrice", 99}},
                                     "ReceiptJson",
                                     true},
                      StorefrontCase{"Amazon",
                                     "AmazonAppStore",
                                     "/Client/ValidateAmazonIAPReceipt",
                                     {{"UserId", "u"}, {"CurrencyCode", "USD"}, {"PurchasePrice", 99}},
                                     "ReceiptId",
                                     false},
                      StorefrontCase{"Apple",
                                     "AppStore",
                                     "/Client/ValidateIOSReceipt",
                                     {{"CurrencyCode", "USD"}, {"PurchasePrice", 99}},
                                     "ReceiptData",
                                     false},
                      StorefrontCase{"Microsoft",
                                     "MicrosoftStore",
                                     "/Client/ValidateWindowsStoreReceipt",
                                     {{"CurrencyCode", "USD"}, {"PurchasePrice", 99}},
                                     "Receipt",
                                     false}),
    [](const auto& info) { return info.param.name; });

const StorefrontCase GOOGLE_PLAY{"GooglePlay", "GooglePlay",  "/Client/ValidateGooglePlayPurchase",
                                 {},           "ReceiptJson", true};

TEST_F(BackendTest, AValidationWithoutAPriceTakesTheCataloguePrice)
{
    const Session session = Login("player");

    const Answer priced =
        PostAs(session, "/Client/ValidateGooglePlayPurchase",
               ReceiptRequest(GOOGLE_PLAY, "gold", "t-1", TEST_STOREFRONT_KEY, "GooglePlay"));
    const Answer unpriced =
        PostAs(session, "/Client/ValidateGooglePlayPurchase",
               ReceiptRequest(GOOGLE_PLAY, "free", "t-2", TEST_STOREFRONT_KEY, "GooglePlay"));

    EXPECT_EQ(priced.body["data"]["Fulfillments"][0]["RecordedPriceSource"], "Catalog");
    EXPECT_EQ(priced.body["data"]["Fulfillments"][0]["RecordedTransactionTotal"], 99);
    EXPECT_EQ(unpriced.body["error"], "NoRealMoneyPriceForCatalogItem");
}

TEST_F(BackendTest, ATitleWithoutAStorefrontKeyValidatesNoReceipt)
{
    nlohmann::json seed = TestSeed();
    seed.erase("TestStorefront");
    std::ofstream{folder.File("keyless-seed.json")} << seed.dump();
    LocalBackendOptions options = Options();
    options.seedPath = folder.File("keyless-seed.json");
    StartBackend(options);
    const Session session = Login("player");

    const Answer answer =
        PostAs(session, "/Client/ValidateGooglePlayPurchase",
               ReceiptRequest(GOOGLE_PLAY, "gold", "t-1", TEST_STOREFRONT_KEY, "GooglePlay"));

    EXPECT_EQ(answer.body["error"], "MissingTitleGoogleProperties");
}

} // namespace
} // namespace PlayFabLocal::Testing

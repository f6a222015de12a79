#include "tests/corvex-playfab/purchasing/purchasing_service_fixture.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab::Testing
{
namespace
{

using Logging::LogType;
using Purchasing::BillingResult;
using Purchasing::PurchaseStatus;
using Purchasing::Storefront;

struct StoreCase
{
    const char* name;
    Storefront storefront;
    const char* path;
    /// The request fields that carry the receipt, as the payload of `TestStoreReceipts::Signed` gives them.
    std::function<nlohmann::json(const Purchasing::ReceiptInfo&)> receiptFields;
    const char* storeName;
};

nlohmann::json Parsed(const std::string& text)
{
    return nlohmann::json::parse(text);
}

const std::vector<StoreCase> STORES{
    {"GooglePlay", Storefront::GooglePlay, "/Client/ValidateGooglePlayPurchase",
     [](const Purchasing::ReceiptInfo& receipt)
     {
         const nlohmann::json payload = Parsed(receipt.Payload());
         return nlohmann::json{{"ReceiptJson", payload["json"]}, {"Signature", payload["signature"]}};
     },
     "Google Play"},
    {"Amazon", Storefront::AmazonAppStore, "/Client/ValidateAmazonIAPReceipt",
     [](const Purchasing::ReceiptInfo& receipt)
     {
         const nlohmann::json payload = Parsed(receipt.Payload());
         return nlohmann::json{{"ReceiptId", payload["receiptId"]}, {"UserId", payload["userId"]}};
     },
     "Amazon Appstore"},
    {"Apple", Storefront::AppStore, "/Client/ValidateIOSReceipt",
     [](const Purchasing::ReceiptInfo& receipt) {
         return nlohmann::json{{"ReceiptData", receipt.Payload()}};
     },
     "Apple App Store"},
    {"Microsoft", Storefront::MicrosoftStore, "/Client/ValidateWindowsStoreReceipt",
     [](const Purchasing::ReceiptInfo& receipt) {
         return nlohmann::json{{"Receipt", receipt.Payload()}};
     },
     "Microsoft Store"},
};

class ReceiptValidationPerStoreTest : public PurchasingServiceFixture,
                                      public ::testing::WithParamInterface<StoreCase>
{
};

TEST_P(ReceiptValidationPerStoreTest, EachStoreSendsItsReceiptFieldsWithThePriceInCentsTruncated)
{
    auto listings = Listings();
    listings["gold_small"].price = "0.999";
    factory = std::make_shared<TestBillingProviderFactory>(GetParam().storefront, listings);
    StartService(ValidatingSettings(GetParam().storefront), handler);
    const auto product = CatalogProduct("gold_small");

    const auto result = Await(service->PurchaseProductAsync(product, "", {}));

    EXPECT_EQ(result.Status(), PurchaseStatus::Completed);
    const auto sent = RequestsTo(GetParam().path);
    ASSERT_EQ(sent.size(), 1U);
    nlohmann::json expected = GetParam().receiptFields(*Store().confirmed.at(0).Receipt());
    expected.update({{"CatalogVersion", "main"}, {"CurrencyCode", "USD"}, {"PurchasePrice", 99}});
    if (expected.contains("Signature"))
    {
        // The backend's request log masks signatures like every other credential.
        expected["Signature"] = "***";
    }
    nlohmann::json body = sent[0];
    body.erase("CustomTags");
    EXPECT_EQ(body, expected);
    EXPECT_EQ(Logged(LogType::Log, "Purchase of product 'gold_small' has been validated on " +
                                       std::string(GetParam().storeName) + "."),
              1);
}

TEST_P(ReceiptValidationPerStoreTest, AForgedReceiptFailsThePurchaseAndGrantsNothing)
{
    UseStore(GetParam().storefront);
    StartService(ValidatingSettings(GetParam().storefront), handler);
    const auto product = CatalogProduct("gold_small");
    Store().ScriptPurchase(
        "gold_small",
        BillingResult::Succeed("gold_small",
                               TestStoreReceipts::Forged(GetParam().storefront, "gold_small", "forged-1")));

    const auto result = Await(service->PurchaseProductAsync(product, "", {}));

    EXPECT_EQ(result.Status(), PurchaseStatus::Failed);
    EXPECT_EQ(result.Reason(), PlayFabPurchasingService::FailReasonReceiptValidationFailed);
    EXPECT_TRUE(handler->redemptions.empty());
    EXPECT_TRUE(Store().confirmed.empty());
    EXPECT_EQ(Logged(LogType::Error, "Failed to validate purchase of product 'gold_small' on " +
                                         std::string(GetParam().storeName) + ": "),
              1);
}

INSTANTIATE_TEST_SUITE_P(Stores, ReceiptValidationPerStoreTest, ::testing::ValuesIn(STORES),
                         [](const auto& info) { return info.param.name; });

class PlayFabReceiptValidatorTest : public PurchasingServiceFixture
{
protected:
    /// Validates the receipt of a Google Play transaction as an earlier run of the game would have.
    void ValidateElsewhere(const std::string& transactionId)
    {
        const nlohmann::json payload = nlohmann::json::parse(
            TestStoreReceipts::Signed(Storefront::GooglePlay, "gold_small", transactionId).Payload());
        Succeed<Backend::ValidateGooglePlayPurchase>(*client, {.CurrencyCode = "USD",
                                                               .PurchasePrice = 99U,
                                                               .ReceiptJson = payload["json"],
                                                               .Signature = payload["signature"]});
    }
};

TEST_F(PlayFabReceiptValidatorTest, AnAlreadyUsedGooglePlayReceiptFailsUnlessDuplicatesAreRedeemed)
{
    for (const bool redeemDuplicates : {false, true})
    {
        Purchasing::PurchasingSettings settings = ValidatingSettings(Storefront::GooglePlay);
        settings.RedeemDuplicatedTransactions = redeemDuplicates;
        StartService(settings, handler);
        const auto product = CatalogProduct("gold_small");
        const std::string transaction = redeemDuplicates ? "used-2" : "used-1";
        ValidateElsewhere(transaction);
        Store().ScriptPurchase("gold_small", Store().Success("gold_small", transaction));
        handler->redemptions.clear();

        const auto result = Await(service->PurchaseProductAsync(product, "", {}));

        EXPECT_EQ(result.Status(), redeemDuplicates ? PurchaseStatus::Completed : PurchaseStatus::Failed);
        EXPECT_EQ(result.Reason(), redeemDuplicates ? "Purchase of product 'gold_small' succeeded."
                                                    : "Receipt validation failed.");
        EXPECT_EQ(handler->redemptions.size(), redeemDuplicates ? 1U : 0U);
        EXPECT_EQ(Store().confirmed.size(), redeemDuplicates ? 1U : 0U);
        service->Dispose();
    }
    EXPECT_EQ(Logged(LogType::Log,
                     "Purchase of product 'gold_small' has already been validated, attempting to redeem "
                     "it again. If this behavior is not desired, set RedeemDuplicatedTransactions to "
                     "false."),
              1);
    EXPECT_EQ(Logged(LogType::Error, "Failed to validate purchase of product 'gold_small' on Google Play: "),
              1);
}

TEST_F(PlayFabReceiptValidatorTest, ADebugReceiptCompletesWithoutARequest)
{
    StartService(ValidatingSettings(Storefront::GooglePlay), handler);
    const auto product = CatalogProduct("gold_small");
    Store().ScriptPurchase(
        "gold_small", BillingResult::Succeed("gold_small", Purchasing::ReceiptInfo::CreateFake("debug-7")));

    const auto result = Await(service->PurchaseProductAsync(product, "", {}));

    EXPECT_EQ(result.Status(), PurchaseStatus::Completed);
    EXPECT_TRUE(Validations().empty());
    EXPECT_EQ(Store().confirmed.size(), 1U);
    EXPECT_EQ(Logged(LogType::Log,
                     "Purchase of product 'gold_small' has been completed with debug transaction "
                     "'debug-7'."),
              1);
}

TEST_F(PlayFabReceiptValidatorTest, AStorefrontThatNeedsNoValidationRedeemsWithoutARequest)
{
    Purchasing::PurchasingSettings settings = ValidatingSettings(Storefront::GooglePlay);
    settings.SetForceReceiptValidation(Storefront::GooglePlay, false);
    StartService(settings, handler);

    const auto result = Await(service->PurchaseProductAsync(CatalogProduct("gold_small"), "", {}));

    EXPECT_EQ(result.Status(), PurchaseStatus::Completed);
    EXPECT_TRUE(Validations().empty());
    EXPECT_EQ(handler->redemptions.size(), 1U);
}

TEST_F(PlayFabReceiptValidatorTest, StorefrontsThatCannotValidateFailThePurchase)
{
    struct Case
    {
        std::optional<Storefront> storefront;
        bool logged;
    };
    // Validation is forced everywhere, so each of these reaches the storefront check.
    const std::vector<Case> cases{{Storefront::Debug, false},
                                  {Storefront::MacAppStore, false},
                                  {Storefront::None, true},
                                  {Storefront::Default, true},
                                  {std::nullopt, true}};
    int expectedErrors = 0;
    for (const Case& test : cases)
    {
        Purchasing::PurchasingSettings settings;
        for (const Storefront storefront :
             {Storefront::None, Storefront::GooglePlay, Storefront::AmazonAppStore, Storefront::MacAppStore,
              Storefront::AppStore, Storefront::MicrosoftStore})
        {
            settings.SetForceReceiptValidation(storefront, true);
        }
        settings.Catalog = Purchasing::StoreCatalog{Storefront::GooglePlay, {}};
        UseStore(test.storefront);
        StartService(settings, handler);
        const auto product = CatalogProduct("gold_small");
        // A store receipt (a debug one would pass on any storefront).
        Store().ScriptPurchase(
            "gold_small",
            BillingResult::Succeed("gold_small",
                                   TestStoreReceipts::Signed(Storefront::GooglePlay, "gold_small", "t-1")));

        const auto result = Await(service->PurchaseProductAsync(product, "", {}));

        EXPECT_EQ(result.Status(), PurchaseStatus::Failed);
        expectedErrors += test.logged ? 1 : 0;
        EXPECT_EQ(Logged(LogType::Error,
                         "Billing provider does not have a valid storefront, receipt validation will "
                         "fail."),
                  expectedErrors);
        service->Dispose();
    }
    EXPECT_TRUE(Validations().empty());
    EXPECT_TRUE(handler->redemptions.empty());
}

TEST_F(PlayFabReceiptValidatorTest, AResultWithoutReceiptFailsAndAProductWithoutPriceFailsTheCall)
{
    auto listings = Listings();
    listings["no_ads"].price = "";
    factory = std::make_shared<TestBillingProviderFactory>(Storefront::GooglePlay, listings);
    StartService(ValidatingSettings(Storefront::GooglePlay), handler);
    const auto gold = CatalogProduct("gold_small");
    const auto unpriced = CatalogProduct("no_ads");
    Store().ScriptPurchase("gold_small",
                           BillingResult(Purchasing::BillingResultStatus::Success, "gold_small",
                                         "Purchase of product 'gold_small' succeeded.", std::nullopt));

    const auto noReceipt = Await(service->PurchaseProductAsync(gold, "", {}));
    const auto noPrice =
        AwaitError<Runtime::InvalidOperationException>(service->PurchaseProductAsync(unpriced, "", {}));

    EXPECT_EQ(noReceipt.Status(), PurchaseStatus::Failed);
    EXPECT_EQ(Logged(LogType::Error,
                     "Billing provider did not return a receipt for product 'gold_small', purchase will "
                     "fail."),
              1);
    ASSERT_TRUE(noPrice.has_value());
    EXPECT_EQ(noPrice->Message(),
              "Product 'no_ads' does not have a valid price or currency code, which is required "
              "for receipt validation.");
    EXPECT_TRUE(Validations().empty());
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab::Testing

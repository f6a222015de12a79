#include "corvex-playfab/purchasing/playfab_in_app_product.h"
#include "corvex/authentication/authentication_exception.h"
#include "tests/corvex-playfab/purchasing/purchasing_service_fixture.h"

#include <gtest/gtest.h>

namespace Dunmarrow::Corvex::PlayFab::Testing
{
namespace
{

using Logging::LogType;
using Purchasing::BillingResult;
using Purchasing::ProductConsumptionType;
using Purchasing::PurchaseStatus;
using Purchasing::Storefront;

class PlayFabPurchasingServiceTest : public PurchasingServiceFixture
{
};

TEST_F(PlayFabPurchasingServiceTest, ProductsAreTheCatalogItemsTheStoreSellsInCatalogOrder)
{
    StartService(ValidatingSettings(Storefront::GooglePlay), handler);

    const auto products = Await(service->GetProductsAsync("", {}));

    std::vector<std::string> ids;
    for (const auto& product : products)
    {
        ids.push_back(product->Id());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"gold_small", "no_ads", "lifetime_pass", "boost_hour"}));
    const auto gold = std::dynamic_pointer_cast<PlayFabInAppProduct>(products.front());
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->DisplayName(), "Pouch of gold");
    EXPECT_EQ(gold->Description(), "1000 gold.");
    EXPECT_EQ(gold->PriceString(), "$0.99");
    EXPECT_EQ(gold->CurrencyCode(), "USD");
    EXPECT_EQ(gold->Price(), DecimalPrice("0.99"));
    EXPECT_EQ(gold->CatalogVersion(), "main");
    EXPECT_EQ(gold->BaseProduct(), Store().FindProductById("gold_small"));
    // The store was asked for every catalog item, typed by the item's consumable info.
    ASSERT_EQ(Store().fetches.size(), 1U);
    EXPECT_EQ(Store().fetches.front(), (std::vector<Purchasing::ProductDescriptor>{
                                           {"gold_small", ProductConsumptionType::Consumable},
                                           {"no_ads", ProductConsumptionType::NonConsumable},
                                           {"lifetime_pass", ProductConsumptionType::NonConsumable},
                                           {"boost_hour", ProductConsumptionType::Consumable},
                                           {"web_only", ProductConsumptionType::Consumable}}));
    EXPECT_EQ(products[2]->ConsumptionType(), ProductConsumptionType::NonConsumable)
        << "a usage count of 0 without a usage period is not consumable";
}

TEST_F(PlayFabPurchasingServiceTest, TheCatalogIsTheNamedOneElseTheConfiguredOneElseThePrimaryOne)
{
    struct Case
    {
        std::optional<std::string> configured;
        std::string requested;
        std::optional<std::string> sent;
        std::string firstProduct;
    };
    const std::vector<Case> cases{{std::nullopt, "", std::nullopt, "gold_small"},
                                  {"", "", std::nullopt, "gold_small"},
                                  {"seasonal", "", "seasonal", "winter_chest"},
                                  {"seasonal", "main", "main", "gold_small"}};
    size_t requests = 0;
    for (const Case& test : cases)
    {
        CreateService(ValidatingSettings(Storefront::GooglePlay), test.configured);
        Await(service->InitializeAsync(handler, {}));

        const auto products = Await(service->GetProductsAsync(test.requested, {}));

        const auto sent = RequestsTo("/Client/GetCatalogItems");
        ASSERT_EQ(sent.size(), ++requests);
        EXPECT_EQ(sent.back().contains("CatalogVersion"), test.sent.has_value()) << sent.back().dump();
        if (test.sent.has_value())
        {
            EXPECT_EQ(sent.back()["CatalogVersion"], *test.sent);
        }
        ASSERT_FALSE(products.empty());
        EXPECT_EQ(products.front()->Id(), test.firstProduct);
        service->Dispose();
    }
}

TEST_F(PlayFabPurchasingServiceTest, AnEmptyCatalogAsksTheStoreForNothing)
{
    StartService(ValidatingSettings(Storefront::GooglePlay), handler);

    EXPECT_TRUE(Await(service->GetProductsAsync("no such catalog", {})).empty());
    EXPECT_EQ(factory->creations, 0);
}

TEST_F(PlayFabPurchasingServiceTest, CatalogErrorsFailWithTheBackendsMessageOrTheAccountException)
{
    StartService(ValidatingSettings(Storefront::GooglePlay), handler);

    Backend().SetFault("GetCatalogItems", {.kind = PlayFabLocal::FaultKind::ErrorCode,
                                           .errorName = "ProductDisabledForTitle",
                                           .errorMessage = "Catalogs are switched off.",
                                           .times = 1});
    const auto disabled = AwaitError<CorvexException>(service->GetProductsAsync("", {}));
    Backend().SetFault(
        "GetCatalogItems",
        {.kind = PlayFabLocal::FaultKind::ErrorCode, .errorName = "AccountBanned", .times = 1});
    const auto banned =
        AwaitError<Authentication::AuthenticationException>(service->GetProductsAsync("", {}));

    ASSERT_TRUE(disabled.has_value());
    EXPECT_EQ(disabled->Message(), "Catalogs are switched off.");
    ASSERT_TRUE(banned.has_value());
    EXPECT_EQ(banned->ErrorCode(), Authentication::AuthenticationErrorCode::AccountBanned);
}

TEST_F(PlayFabPurchasingServiceTest, CallsBeforeInitializationOrLoginOrAfterDisposalFail)
{
    CreateService(ValidatingSettings(Storefront::GooglePlay));
    const auto uninitialized =
        AwaitError<Runtime::InvalidOperationException>(service->GetProductsAsync("", {}));
    Await(service->InitializeAsync(handler, {}));
    const auto product = CatalogProduct("gold_small");
    client->ForgetAllCredentials();
    const auto loggedOut = AwaitError<Runtime::InvalidOperationException>(service->GetProductsAsync("", {}));
    const auto loggedOutPurchase =
        AwaitError<Runtime::InvalidOperationException>(service->PurchaseProductAsync(product, "", {}));
    service->Dispose();
    service->Dispose();
    const auto disposed = AwaitError<Runtime::ObjectDisposedException>(service->GetProductsAsync("", {}));

    ASSERT_TRUE(uninitialized && loggedOut && loggedOutPurchase && disposed);
    EXPECT_EQ(uninitialized->Message(), "The purchasing service has not been initialized.");
    EXPECT_EQ(loggedOut->Message(), "Current player is not authenticated.");
    EXPECT_EQ(loggedOutPurchase->Message(), "Current player is not authenticated.");
    EXPECT_EQ(disposed->ObjectName(), "PlayFabPurchasingService");
    EXPECT_THROW(static_cast<void>(service->InitializeAsync(handler, {})), Runtime::ObjectDisposedException)
        << "initialization throws at the call";
    EXPECT_TRUE(Store().purchases.empty());
}

TEST_F(PlayFabPurchasingServiceTest, APurchaseIsValidatedThenRedeemedThenConfirmed)
{
    StartService(ValidatingSettings(Storefront::GooglePlay), handler);
    const auto product = CatalogProduct("gold_small");

    const Purchasing::PurchaseResult result =
        Await(service->PurchaseProductAsync(product, "developer payload", {}));

    EXPECT_EQ(result.Status(), PurchaseStatus::Completed);
    EXPECT_EQ(result.Reason(), "Purchase of product 'gold_small' succeeded.");
    EXPECT_EQ(result.Product(), product);
    EXPECT_EQ(Store().purchases,
              (std::vector<std::pair<std::string, std::string>>{{"gold_small", "developer payload"}}));
    ASSERT_EQ(handler->redemptions.size(), 1U);
    EXPECT_EQ(handler->redemptions[0].productId, "gold_small");
    EXPECT_FALSE(handler->redemptions[0].isPendingPurchase);
    ASSERT_EQ(Store().confirmed.size(), 1U);
    EXPECT_EQ(Store().confirmed[0].Receipt()->TransactionId(), "txn-1");
    EXPECT_EQ(Validations().size(), 1U);
    EXPECT_EQ(Logged(LogType::Log,
                     CATEGORY + "Purchase of product 'gold_small' has been validated on Google Play."),
              1);
}

TEST_F(PlayFabPurchasingServiceTest, ProductsThatDidNotComeFromTheCatalogAreRefused)
{
    StartService(ValidatingSettings(Storefront::GooglePlay), handler);
    const auto product = CatalogProduct("gold_small");
    const auto storeProduct = Store().FindProductById("gold_small");
    const auto unknown = std::make_shared<PlayFabInAppProduct>(
        std::make_shared<TestStoreProduct>("diamonds", ProductConsumptionType::Consumable,
                                           TestStoreListing{}),
        Backend::CatalogItem{.ItemId = "diamonds"});

    const auto fromStore =
        AwaitError<Runtime::ArgumentException>(service->PurchaseProductAsync(storeProduct, "", {}));
    const auto notSold =
        AwaitError<Runtime::ArgumentException>(service->PurchaseProductAsync(unknown, "", {}));
    const auto missing =
        AwaitError<Runtime::ArgumentNullException>(service->PurchaseProductAsync(nullptr, "", {}));

    ASSERT_TRUE(fromStore && notSold && missing);
    EXPECT_EQ(fromStore->Message(), "The specified product is not a PlayFab in-app product, try using "
                                    "GetProductsAsync to get the correct product instance.");
    EXPECT_EQ(fromStore->ParamName(), "product");
    EXPECT_EQ(notSold->Message(), "Cannot find product with ID 'diamonds' on the billing provider.");
    EXPECT_EQ(notSold->ParamName(), "product");
    EXPECT_EQ(missing->ParamName(), "product");
    EXPECT_TRUE(Store().purchases.empty());
    ASSERT_NE(product, nullptr);
}

TEST_F(PlayFabPurchasingServiceTest, AnUnavailableProductOrAPurchaseNobodyWouldGrantIsNotStarted)
{
    auto listings = Listings();
    listings["no_ads"].available = false;
    factory = std::make_shared<TestBillingProviderFactory>(Storefront::GooglePlay, listings);
    Purchasing::PurchasingSettings unvalidated = ValidatingSettings(Storefront::GooglePlay);
    unvalidated.SetForceReceiptValidation(Storefront::GooglePlay, false);
    StartService(unvalidated, handler);
    const auto unavailable = CatalogProduct("no_ads");
    const auto gold = CatalogProduct("gold_small");

    const auto notForSale =
        AwaitError<Runtime::InvalidOperationException>(service->PurchaseProductAsync(unavailable, "", {}));
    Await(service->InitializeAsync(nullptr, {}));
    const auto mayBeLost =
        AwaitError<Runtime::InvalidOperationException>(service->PurchaseProductAsync(gold, "", {}));

    ASSERT_TRUE(notForSale && mayBeLost);
    EXPECT_EQ(notForSale->Message(), "Product 'no_ads' is not available for purchase.");
    EXPECT_EQ(mayBeLost->Message(), "Purchase handler is not set and receipt validation is not configured, "
                                    "purchase may lost in this case.");
    EXPECT_TRUE(Store().purchases.empty());
}

TEST_F(PlayFabPurchasingServiceTest,
       WithoutASettingsObjectEveryReceiptIsValidatedAndNothingIsRefusedForLackOfAHandler)
{
    UseStore(Storefront::AmazonAppStore);
    StartService(std::nullopt, nullptr);
    const auto product = CatalogProduct("gold_small");

    const auto result = Await(service->PurchaseProductAsync(product, "", {}));

    EXPECT_EQ(result.Status(), PurchaseStatus::Completed);
    ASSERT_EQ(RequestsTo("/Client/ValidateAmazonIAPReceipt").size(), 1U);
    EXPECT_EQ(Store().confirmed.size(), 1U) << "without a handler the purchase counts as redeemed";
}

TEST_F(PlayFabPurchasingServiceTest, StoreOutcomesOtherThanSuccessAreReportedWithoutValidation)
{
    struct Case
    {
        BillingResult billing;
        PurchaseStatus status;
        std::string reason;
    };
    const std::vector<Case> cases{
        {BillingResult::Pending("gold_small"), PurchaseStatus::Pending,
         "Purchase of product 'gold_small' requires further processing."},
        {BillingResult::Canceled("gold_small"), PurchaseStatus::Canceled,
         "Purchase of product 'gold_small' was canceled by user."},
        {BillingResult::Failed("gold_small", "Card declined."), PurchaseStatus::Failed, "Card declined."}};
    StartService(ValidatingSettings(Storefront::GooglePlay), handler);
    const auto product = CatalogProduct("gold_small");
    for (const Case& test : cases)
    {
        Store().ScriptPurchase("gold_small", test.billing);

        const auto result = Await(service->PurchaseProductAsync(product, "", {}));

        EXPECT_EQ(result.Status(), test.status);
        EXPECT_EQ(result.Reason(), test.reason);
    }
    Store().ScriptPurchase("gold_small", BillingResult(static_cast<Purchasing::BillingResultStatus>(9),
                                                       "gold_small", "?", std::nullopt));
    const auto unexpected =
        AwaitError<Runtime::InvalidOperationException>(service->PurchaseProductAsync(product, "", {}));

    ASSERT_TRUE(unexpected.has_value());
    EXPECT_EQ(unexpected->Message(), "Unexpected billing result status: 9");
    EXPECT_TRUE(Validations().empty());
    EXPECT_TRUE(handler->redemptions.empty());
    EXPECT_TRUE(Store().confirmed.empty());
}

TEST_F(PlayFabPurchasingServiceTest, ARedemptionTheHandlerDeclinesOrFailsIsCompletedButLeftUnconfirmed)
{
    StartService(ValidatingSettings(Storefront::GooglePlay), handler);
    const auto product = CatalogProduct("gold_small");

    handler->answer = false;
    const auto declined = Await(service->PurchaseProductAsync(product, "", {}));
    handler->failure = std::make_exception_ptr(Runtime::InvalidOperationException("The inventory is full."));
    const auto failed = Await(service->PurchaseProductAsync(product, "", {}));
    handler->failure = std::make_exception_ptr(Runtime::OperationCanceledException());
    const auto canceled = Await(service->PurchaseProductAsync(product, "", {}));

    for (const auto* result : {&declined, &failed, &canceled})
    {
        EXPECT_EQ(result->Status(), PurchaseStatus::Completed);
    }
    EXPECT_EQ(handler->redemptions.size(), 3U);
    EXPECT_TRUE(Store().confirmed.empty());
    EXPECT_EQ(Logged(LogType::Exception, "The inventory is full."), 1);
}

TEST_F(PlayFabPurchasingServiceTest, AFailingConfirmationFailsThePurchaseAndTheRedeliveryIsNotGrantedAgain)
{
    Purchasing::PurchasingSettings settings = ValidatingSettings(Storefront::GooglePlay);
    settings.RedeemDuplicatedTransactions = true;
    StartService(settings, handler);
    const auto product = CatalogProduct("gold_small");
    Store().failConfirmations = true;

    const auto failure =
        AwaitError<Runtime::InvalidOperationException>(service->PurchaseProductAsync(product, "", {}));
    Store().failConfirmations = false;
    // The store delivers the unconfirmed transaction again; the backend knows its receipt already.
    Store().AddPending(Store().Success("gold_small", "txn-1"));
    ASSERT_TRUE(WaitFor([&] { return Store().confirmed.size() == 1; }));

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Message(), "The store could not confirm the transaction.");
    ASSERT_EQ(handler->redemptions.size(), 1U) << "the transaction is granted once";
    EXPECT_EQ(Validations().size(), 2U);
    EXPECT_EQ(Logged(LogType::Log, "has already been validated, attempting to redeem it again."), 1);
}

} // namespace
} // namespace Dunmarrow::Corvex::PlayFab::Testing

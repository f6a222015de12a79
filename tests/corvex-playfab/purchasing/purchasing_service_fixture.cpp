#include "tests/corvex-playfab/purchasing/purchasing_service_fixture.h"

#include "runtime/run_until.h"

namespace Dunmarrow::Corvex::PlayFab::Testing
{

void PurchasingServiceFixture::SetUp()
{
    LocalBackendTest::SetUp();
    client = std::make_shared<BackendClient>();
    LogIn(*client);
    UseStore(Purchasing::Storefront::GooglePlay);
}

void PurchasingServiceFixture::TearDown()
{
    if (service != nullptr)
    {
        service->Dispose();
    }
    service.reset();
    LocalBackendTest::TearDown();
}

std::map<std::string, TestStoreListing> PurchasingServiceFixture::Listings()
{
    return {{"gold_small", {}},
            {"no_ads", {.price = "4.99"}},
            {"lifetime_pass", {.price = "9.99"}},
            {"boost_hour", {.price = "1.99"}},
            {"winter_chest", {.price = "2.99"}}};
}

Purchasing::PurchasingSettings PurchasingServiceFixture::ValidatingSettings(Purchasing::Storefront storefront)
{
    Purchasing::PurchasingSettings settings;
    settings.Catalog = Purchasing::StoreCatalog{storefront, {}};
    settings.SetForceReceiptValidation(storefront, true);
    return settings;
}

void PurchasingServiceFixture::UseStore(std::optional<Purchasing::Storefront> storefront, bool ready)
{
    factory = std::make_shared<TestBillingProviderFactory>(storefront, Listings(), ready);
}

void PurchasingServiceFixture::CreateService(std::optional<Purchasing::PurchasingSettings> settings,
                                             std::optional<std::string> catalogVersion)
{
    std::shared_ptr<Configuration::IOption<Purchasing::PurchasingSettings>> option;
    if (settings.has_value())
    {
        option = std::make_shared<Configuration::Option<Purchasing::PurchasingSettings>>(*settings);
    }
    service = std::make_shared<PlayFabPurchasingService>(
        nullptr, logs.factory, factory, client, option,
        std::make_shared<Configuration::Option<PlayFabPurchasingSettings>>(
            PlayFabPurchasingSettings{.CatalogVersion = std::move(catalogVersion)}));
}

void PurchasingServiceFixture::StartService(std::optional<Purchasing::PurchasingSettings> settings,
                                            std::shared_ptr<Purchasing::IPurchaseHandler> purchaseHandler)
{
    CreateService(std::move(settings));
    Await(service->InitializeAsync(std::move(purchaseHandler), {}));
}

bool PurchasingServiceFixture::WaitFor(const std::function<bool()>& condition)
{
    return Runtime::PumpUntil(condition, Runtime::TimeSpan::FromSeconds(30));
}

std::shared_ptr<Purchasing::IProduct> PurchasingServiceFixture::CatalogProduct(const std::string& id)
{
    for (const auto& product : Await(service->GetProductsAsync("", {})))
    {
        if (product->Id() == id)
        {
            return product;
        }
    }
    return nullptr;
}

std::vector<nlohmann::json> PurchasingServiceFixture::RequestsTo(const std::string& path) const
{
    std::vector<nlohmann::json> bodies;
    for (const nlohmann::json& request : ReceivedRequests())
    {
        if (request.value("path", std::string()) == path)
        {
            bodies.push_back(request["body"]);
        }
    }
    return bodies;
}

std::vector<nlohmann::json> PurchasingServiceFixture::Validations() const
{
    std::vector<nlohmann::json> bodies;
    for (const nlohmann::json& request : ReceivedRequests())
    {
        if (request.value("path", std::string()).starts_with("/Client/Validate"))
        {
            bodies.push_back(request["body"]);
        }
    }
    return bodies;
}

} // namespace Dunmarrow::Corvex::PlayFab::Testing

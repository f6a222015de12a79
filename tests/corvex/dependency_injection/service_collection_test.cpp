#include "corvex/dependency_injection/corvex_service_provider.h"
#include "corvex/dependency_injection/service_collection.h"
#include "corvex/dependency_injection/service_collection_extensions.h"
#include "corvex/dependency_injection/service_provider_extensions.h"
#include "tests/corvex/support/fake_engine_host.h"
#include "tests/corvex/support/test_services.h"

#include <gtest/gtest.h>

#include <functional>

namespace Dunmarrow::Corvex
{
namespace
{

using Runtime::TypeOf;
using namespace Testing;

struct DescriptorCase
{
    const char* name;
    std::function<void()> construct;
    const char* message;
    const char* paramName;
};

TEST(ServiceDescriptorTest, ConstructorsRejectUnusableArgumentsInOrder)
{
    const Runtime::ObjectPtr greeter = std::make_shared<Greeter>();
    const Runtime::Type greeterType = TypeOf<IGreeter>();
    const DescriptorCase cases[] = {
        {"no service type", [&] { ServiceDescriptor(nullptr, greeter); }, "Value cannot be null.",
         "serviceType"},
        {"value service type", [&] { ServiceDescriptor(TypeOf<int>(), greeter); },
         "The service type must be a reference type.", "serviceType"},
        {"no instance", [&] { ServiceDescriptor(greeterType, Runtime::ObjectPtr()); },
         "Value cannot be null.", "instance"},
        {"value instance", [&] { ServiceDescriptor(TypeOf<Runtime::Object>(), Runtime::Box(3)); },
         "The instance must be a reference type.", "instance"},
        {"incompatible instance",
         [&] { ServiceDescriptor(greeterType, Runtime::ObjectPtr(std::make_shared<ServiceB>())); },
         "The instance is not compatible with the service type.", "instance"},
        {"no factory", [&] { ServiceDescriptor(greeterType, ServiceFactory()); }, "Value cannot be null.",
         "factory"},
        {"no implementation", [&] { ServiceDescriptor(greeterType, Runtime::Type(nullptr)); },
         "Value cannot be null.", "implementationType"},
        {"value implementation", [&] { ServiceDescriptor(greeterType, TypeOf<double>()); },
         "The implementation type must be a reference type.", "implementationType"},
        {"incompatible implementation", [&] { ServiceDescriptor(greeterType, TypeOf<ServiceB>()); },
         "The implementation type is not compatible with the service type.", "implementationType"},
        {"keyed, no service type", [&] { ServiceDescriptor(nullptr, Runtime::Box(1), TypeOf<Greeter>()); },
         "Value cannot be null.", "serviceType"},
    };
    for (const DescriptorCase& item : cases)
    {
        SCOPED_TRACE(item.name);
        try
        {
            item.construct();
            ADD_FAILURE() << "expected an argument error";
        }
        catch (const Runtime::ArgumentException& error)
        {
            EXPECT_EQ(error.Message(), item.message);
            EXPECT_EQ(error.ParamName(), item.paramName);
        }
    }
}

TEST(ServiceDescriptorTest, KeyIsNotValidatedAndAbsentKeyMakesAPlainRegistration)
{
    EXPECT_FALSE(ServiceDescriptor(TypeOf<IGreeter>(), nullptr, TypeOf<Greeter>()).IsKeyedService());
    EXPECT_TRUE(ServiceDescriptor(TypeOf<IGreeter>(), Runtime::ObjectPtr(std::make_shared<ServiceB>()),
                                  TypeOf<Greeter>())
                    .IsKeyedService());
    EXPECT_TRUE(TypeOf<IGreeter>()->IsAssignableFrom(TypeOf<Greeter>()));
    EXPECT_TRUE(TypeOf<Runtime::Object>()->IsAssignableFrom(TypeOf<ServiceB>()));
}

TEST(ServiceDescriptorTest, ImplementationTypeOfEachForm)
{
    EXPECT_EQ(ServiceDescriptor::Singleton<IGreeter>(std::make_shared<Greeter>())->GetImplementationType(),
              TypeOf<Greeter>());
    EXPECT_EQ((ServiceDescriptor::Singleton<IGreeter, Greeter>()->GetImplementationType()),
              TypeOf<Greeter>());
    EXPECT_EQ(
        ServiceDescriptor::Singleton<IGreeter>([](IServiceProvider&) { return std::make_shared<Greeter>(); })
            ->GetImplementationType(),
        TypeOf<Greeter>());
}

class ServiceCollectionTest : public ::testing::Test
{
protected:
    ScopedEngineHost _engine;
    std::shared_ptr<ServiceCollection> _services = std::make_shared<ServiceCollection>();
};

TEST_F(ServiceCollectionTest, TryAddLeavesAnExistingRegistrationAlone)
{
    AddSingleton<IGreeter>(*_services, std::make_shared<Greeter>("added"));
    TryAddSingleton<IGreeter>(*_services, std::make_shared<Greeter>("tried"));
    TryAddSingleton<IGreeter, Greeter>(*_services);
    ASSERT_EQ(_services->Count(), 1u);

    _services->Add(ServiceDescriptor::KeyedSingleton<ServiceB, ServiceB>(Runtime::Box("key")));
    TryAddSingleton<ServiceB>(*_services);
    EXPECT_EQ(_services->Count(), 2u) << "a keyed registration blocks a plain try-add";
    EXPECT_FALSE(_services->ContainsService(nullptr));
    EXPECT_THROW(_services->TryAdd(nullptr), Runtime::ArgumentNullException);
}

TEST_F(ServiceCollectionTest, OnlyTheFirstConfigureOfAnOptionTypeRuns)
{
    struct Option
    {
        int value = 0;
    };
    std::vector<int> delegatesRun;
    Configure<Option>(*_services,
                      [&](Option& option)
                      {
                          delegatesRun.push_back(1);
                          option.value = 1;
                      });
    Configure<Option>(*_services,
                      [&](Option& option)
                      {
                          delegatesRun.push_back(2);
                          option.value = 2;
                      });
    const auto provider = std::make_shared<CorvexServiceProvider>(nullptr, _services);

    const auto option = GetService<Configuration::IOption<Option>>(*provider);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->Value().value, 1);
    EXPECT_EQ(GetService<Configuration::IOption<Option>>(*provider), option);
    EXPECT_EQ(delegatesRun, std::vector<int>{1});
}

TEST_F(ServiceCollectionTest, TryAddEnumerableSkipsDuplicatesAndRejectsIndistinguishableEntries)
{
    _services->TryAddEnumerable(ServiceDescriptor::Singleton<IGreeter, Greeter>());
    _services->TryAddEnumerable(ServiceDescriptor::Singleton<IGreeter, Greeter>());
    _services->TryAddEnumerable(ServiceDescriptor::Singleton<IGreeter>(std::make_shared<Greeter>()));
    _services->TryAddEnumerable(ServiceDescriptor::KeyedSingleton<IGreeter, Greeter>(Runtime::Box(1)));
    _services->TryAddEnumerable(ServiceDescriptor::KeyedSingleton<IGreeter, Greeter>(Runtime::Box(1)));
    _services->TryAddEnumerable(ServiceDescriptor::KeyedSingleton<IGreeter, Greeter>(Runtime::Box(2)));
    EXPECT_EQ(_services->Count(), 3u);

    const auto untypedFactory = ServiceDescriptor::Singleton(
        TypeOf<IGreeter>(),
        ServiceFactory([](IServiceProvider&) -> Runtime::ObjectPtr { return std::make_shared<Greeter>(); }));
    try
    {
        _services->TryAddEnumerable(untypedFactory);
        FAIL() << "an entry whose type is the root object type must be refused";
    }
    catch (const Runtime::ArgumentException& error)
    {
        EXPECT_EQ(error.Message(), "Trying to add indistinguishable type Runtime.Object for service "
                                   "Dunmarrow.Corvex.Testing.IGreeter to enumerable.");
        EXPECT_EQ(error.ParamName(), "descriptor");
    }
    EXPECT_THROW(_services->TryAddEnumerable(ServiceDescriptor::Singleton<ServiceB, ServiceB>()),
                 Runtime::ArgumentException);
    EXPECT_THROW(_services->TryAddEnumerable(nullptr), Runtime::ArgumentNullException);
}

} // namespace
} // namespace Dunmarrow::Corvex

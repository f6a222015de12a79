#include "corvex/dependency_injection/activation_type.h"
#include "corvex/dependency_injection/corvex_service_provider.h"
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

class CorvexServiceProviderTest : public ::testing::Test
{
protected:
    std::shared_ptr<CorvexServiceProvider> Provider()
    {
        if (_provider == nullptr)
        {
            _provider = std::make_shared<CorvexServiceProvider>(_corvex, _services);
        }
        return _provider;
    }
    template <typename T> std::shared_ptr<T> Get() { return GetService<T>(*Provider()); }

    ScopedEngineHost _engine;
    std::shared_ptr<ICorvex> _corvex = std::make_shared<FakeCorvex>();
    std::shared_ptr<ServiceCollection> _services = std::make_shared<ServiceCollection>();
    std::shared_ptr<CorvexServiceProvider> _provider;
};

ServiceFactory GreeterNamed(std::string name)
{
    return [name](IServiceProvider&) { return std::make_shared<Greeter>(name); };
}

TEST_F(CorvexServiceProviderTest, TwoPlainDescriptorsGiveTheFirstAndACollectionOfBoth)
{
    _services->Add(ServiceDescriptor::Singleton(TypeOf<IGreeter>(), GreeterNamed("first")));
    _services->Add(ServiceDescriptor::Singleton(TypeOf<IGreeter>(), GreeterNamed("second")));

    EXPECT_EQ(Get<IGreeter>()->Name(), "first");
    const auto all = Get<Runtime::IEnumerable<IGreeter>>();
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->Count(), 2u);
    EXPECT_EQ(all->At(0)->Name(), "first");
    EXPECT_EQ(all->At(1)->Name(), "second");
    EXPECT_EQ(Get<IGreeter>(), all->At(0));
}

TEST_F(CorvexServiceProviderTest, EveryCollectionShapeAnswersWithTheSameLiveList)
{
    int activations = 0;
    _services->Add(ServiceDescriptor::Singleton(TypeOf<IGreeter>(), ServiceFactory(
                                                                        [&](IServiceProvider&)
                                                                        {
                                                                            ++activations;
                                                                            return std::make_shared<Greeter>(
                                                                                "registered");
                                                                        })));
    const std::vector<Runtime::Type> shapes{
        TypeOf<Runtime::IEnumerable<IGreeter>>(),         TypeOf<Runtime::IList<IGreeter>>(),
        TypeOf<Runtime::ICollection<IGreeter>>(),         TypeOf<Runtime::IReadOnlyList<IGreeter>>(),
        TypeOf<Runtime::IReadOnlyCollection<IGreeter>>(),
    };
    const Runtime::ObjectPtr first = Provider()->GetService(shapes[0]);
    for (const Runtime::Type shape : shapes)
    {
        SCOPED_TRACE(shape->FullName());
        EXPECT_EQ(Provider()->GetService(shape), first);
    }
    EXPECT_EQ(activations, 1);

    Provider()->RegisterService(TypeOf<IGreeter>(), std::make_shared<Greeter>("later"));
    const auto list = std::dynamic_pointer_cast<Runtime::IReadOnlyList<IGreeter>>(first);
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names;
    for (const auto& greeter : *list)
    {
        names.push_back(greeter->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"registered", "later"}));
}

TEST_F(CorvexServiceProviderTest, CollectionRequestPutsEarlierInstancesFirst)
{
    _services->Add(ServiceDescriptor::Singleton(TypeOf<IGreeter>(), GreeterNamed("from descriptor")));
    Provider()->RegisterService(TypeOf<IGreeter>(), std::make_shared<Greeter>("registered first"));

    const auto all = Get<Runtime::IEnumerable<IGreeter>>();
    ASSERT_EQ(all->Count(), 2u);
    EXPECT_EQ(all->At(0)->Name(), "registered first");
    EXPECT_EQ(all->At(1)->Name(), "from descriptor");
}

TEST_F(CorvexServiceProviderTest, CollectionOfNothingIsNothingRatherThanEmpty)
{
    EXPECT_EQ(Get<Runtime::IEnumerable<IGreeter>>(), nullptr);
    EXPECT_EQ(Get<Runtime::IList<IGreeter>>(), nullptr);
}

TEST_F(CorvexServiceProviderTest, FrameworkObjectIsAlwaysThereAndCannotBeRegistered)
{
    EXPECT_EQ(Get<ICorvex>(), _corvex);
    try
    {
        Provider()->RegisterService(TypeOf<ICorvex>(), std::make_shared<FakeCorvex>());
        FAIL() << "registering ICorvex must fail";
    }
    catch (const Runtime::ArgumentException& error)
    {
        EXPECT_EQ(error.Message(), "Cannot register ICorvex as a service type.");
    }
    _services->Add(ServiceDescriptor::Singleton(TypeOf<NeedsCorvex>(), TypeOf<NeedsCorvex>()));
    EXPECT_EQ(Get<NeedsCorvex>()->corvex.lock(), _corvex);
}

TEST_F(CorvexServiceProviderTest, FailingFactoryIsLoggedAndResolvesToNothing)
{
    _services->Add(ServiceDescriptor::Singleton(
        TypeOf<IGreeter>(), ServiceFactory(
                                [](IServiceProvider&)
                                {
                                    throw Runtime::InvalidOperationException("factory broke");
                                    return std::shared_ptr<Greeter>();
                                })));

    EXPECT_EQ(Get<IGreeter>(), nullptr);
    EXPECT_TRUE(_engine->HasLine(Logging::LogType::Exception, "InvalidOperationException: factory broke"));
    try
    {
        GetRequiredService<IGreeter>(*Provider());
        FAIL() << "a missing service must fail";
    }
    catch (const Runtime::InvalidOperationException& error)
    {
        EXPECT_EQ(error.Message(), "Service not found: " + TypeOf<IGreeter>()->FullName());
        EXPECT_EQ(error.Message(), "Service not found: Dunmarrow.Corvex.Testing.IGreeter");
    }
}

TEST_F(CorvexServiceProviderTest, FailingDescriptorGivesWayToTheNextOne)
{
    _services->Add(ServiceDescriptor::Singleton(TypeOf<ConstructorProbe>(), TypeOf<ThrowingConstructor>()));
    _services->Add(
        ServiceDescriptor::Singleton(TypeOf<ConstructorProbe>(), TypeOf<DefaultAndProviderConstructors>()));

    EXPECT_EQ(Get<ConstructorProbe>()->usedConstructor, "provider");
    EXPECT_TRUE(_engine->HasLine(Logging::LogType::Exception, "constructor failed"));
}

TEST_F(CorvexServiceProviderTest, FactoryYieldingNothingFailsWithoutALogLine)
{
    _services->Add(ServiceDescriptor::Singleton(
        TypeOf<IGreeter>(), ServiceFactory([](IServiceProvider&) { return std::shared_ptr<Greeter>(); })));
    EXPECT_EQ(Get<IGreeter>(), nullptr);
    EXPECT_TRUE(_engine->Lines().empty());
}

TEST_F(CorvexServiceProviderTest, FactoryResultOfAnotherTypeReachesTheCaller)
{
    _services->Add(ServiceDescriptor::Singleton(
        TypeOf<IGreeter>(), ServiceFactory([](IServiceProvider&) { return std::make_shared<ServiceB>(); })));
    EXPECT_THROW(Get<IGreeter>(), Runtime::ArgumentException);
}

struct ConstructorCase
{
    const char* name;
    Runtime::Type implementation;
    const char* expectedConstructor;
};

class ConstructorChoiceTest : public CorvexServiceProviderTest,
                              public ::testing::WithParamInterface<ConstructorCase>
{
};

TEST_P(ConstructorChoiceTest, PicksTheConstructorByTheActivationRules)
{
    _services->Add(ServiceDescriptor::Singleton(TypeOf<IGreeter>(), GreeterNamed("dependency")));
    _services->Add(ServiceDescriptor::Singleton(TypeOf<ConstructorProbe>(), GetParam().implementation));

    const auto probe = Get<ConstructorProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->usedConstructor, GetParam().expectedConstructor);
    if (probe->usedConstructor.find("provider") != std::string::npos && !probe->provider.expired())
    {
        EXPECT_EQ(std::dynamic_pointer_cast<CorvexServiceProvider>(probe->provider.lock()), Provider());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Constructors, ConstructorChoiceTest,
    ::testing::Values(
        ConstructorCase{"TwoCustomUseTheFirst", TypeOf<TwoCustomConstructors>(), "greeter"},
        ConstructorCase{"ProviderBeatsDefault", TypeOf<DefaultAndProviderConstructors>(), "provider"},
        ConstructorCase{"KeyedBeatsProvider", TypeOf<ProviderAndKeyedProviderConstructors>(),
                        "keyed provider"},
        ConstructorCase{"CustomBeatsDefault", TypeOf<CustomThenDefaultConstructors>(), "greeter"},
        ConstructorCase{"KeyedOnly", TypeOf<KeyedProviderOnly>(), "keyed provider"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ActivationTypeTest, FollowsTheRanking)
{
    struct Case
    {
        Runtime::Type type;
        bool keyed;
        ActivationType expected;
    };
    const Case cases[] = {
        {TypeOf<Greeter>(), true, ActivationType::DefaultConstructor},
        {TypeOf<TwoCustomConstructors>(), true, ActivationType::CustomConstructor},
        {TypeOf<DefaultAndProviderConstructors>(), true, ActivationType::ServiceProviderConstructor},
        {TypeOf<ProviderAndKeyedProviderConstructors>(), true,
         ActivationType::KeyedServiceProviderConstructor},
        {TypeOf<ProviderAndKeyedProviderConstructors>(), false, ActivationType::ServiceProviderConstructor},
        {TypeOf<KeyedProviderOnly>(), false, ActivationType::CustomConstructor},
        {TypeOf<CustomThenDefaultConstructors>(), true, ActivationType::CustomConstructor},
        {TypeOf<NoPublicConstructors>(), true, ActivationType::None},
    };
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.type->FullName());
        EXPECT_EQ(GetActivationType(item.type, item.keyed).type, item.expected);
    }
}

TEST_F(CorvexServiceProviderTest, ClassWithoutConstructorsIsLoggedAndResolvesToNothing)
{
    _services->Add(ServiceDescriptor::Singleton(TypeOf<ConstructorProbe>(), TypeOf<NoPublicConstructors>()));
    EXPECT_EQ(Get<ConstructorProbe>(), nullptr);
    EXPECT_TRUE(_engine->HasLine(Logging::LogType::Error, "The implementation type '" +
                                                              TypeOf<NoPublicConstructors>()->FullName() +
                                                              "' does not have a suitable constructor."));
}

TEST_F(CorvexServiceProviderTest, MissingDependencyIsPassedAsNothing)
{
    _services->Add(
        ServiceDescriptor::Singleton(TypeOf<ConstructorProbe>(), TypeOf<CustomThenDefaultConstructors>()));
    const auto probe = Get<ConstructorProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->usedConstructor, "greeter");
    EXPECT_EQ(probe->greeter, nullptr);
}

TEST_F(CorvexServiceProviderTest, CycleIsReportedInsideAndTheOuterServiceIsBuiltWithoutIt)
{
    _services->Add(ServiceDescriptor::Singleton(TypeOf<ServiceA>(), TypeOf<ServiceA>()));
    _services->Add(
        ServiceDescriptor::Singleton(TypeOf<ServiceB>(), ServiceFactory(
                                                             [](IServiceProvider& provider)
                                                             {
                                                                 GetService<ServiceA>(provider);
                                                                 return std::make_shared<ServiceB>();
                                                             })));

    const auto a = Get<ServiceA>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->dependency, nullptr);
    EXPECT_TRUE(_engine->HasLine(Logging::LogType::Exception,
                                 "A circular dependency was detected for service type '" +
                                     TypeOf<ServiceA>()->FullName() + "'."));
    EXPECT_EQ(Get<ServiceA>(), a);
}

TEST_F(CorvexServiceProviderTest, ActivatedServiceIsKeptAndContainedOnlyOnceActivated)
{
    int activations = 0;
    _services->Add(
        ServiceDescriptor::Singleton(TypeOf<IGreeter>(), ServiceFactory(
                                                             [&](IServiceProvider&)
                                                             {
                                                                 ++activations;
                                                                 return std::make_shared<Greeter>();
                                                             })));
    EXPECT_FALSE(Provider()->ContainsService(TypeOf<IGreeter>()));
    EXPECT_FALSE(Provider()->ContainsService(nullptr));
    const auto first = Get<IGreeter>();
    EXPECT_EQ(Get<IGreeter>(), first);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(Provider()->ContainsService(TypeOf<IGreeter>()));
}

TEST_F(CorvexServiceProviderTest, KeyedLookupsCompareKeysByValue)
{
    _services->Add(
        ServiceDescriptor::KeyedSingleton(TypeOf<IGreeter>(), Runtime::Box("left"), GreeterNamed("left")));
    _services->Add(
        ServiceDescriptor::KeyedSingleton(TypeOf<IGreeter>(), Runtime::Box(7), GreeterNamed("seven")));

    EXPECT_EQ(GetKeyedService<IGreeter>(*Provider(), Runtime::Box("left"))->Name(), "left");
    EXPECT_EQ(GetKeyedService<IGreeter>(*Provider(), Runtime::Box(7))->Name(), "seven");
    EXPECT_EQ(GetKeyedService<IGreeter>(*Provider(), Runtime::Box("left")),
              GetKeyedService<IGreeter>(*Provider(), Runtime::Box(std::string("left"))));
    EXPECT_EQ(GetKeyedService<IGreeter>(*Provider(), Runtime::Box("right")), nullptr);
    EXPECT_EQ(GetKeyedService<IGreeter>(*Provider(), nullptr), nullptr);
    EXPECT_EQ(Get<IGreeter>(), nullptr) << "a plain request matches no keyed descriptor";
    EXPECT_TRUE(Provider()->ContainsKeyedService(TypeOf<IGreeter>(), Runtime::Box(7)));
    EXPECT_FALSE(Provider()->ContainsKeyedService(TypeOf<IGreeter>(), nullptr));
    // A key that is not a boxed value is found by itself only, not by another object of its class.
    const auto token = std::make_shared<Runtime::Object>();
    Provider()->RegisterKeyedService(TypeOf<IGreeter>(), token, std::make_shared<Greeter>());
    EXPECT_NE(Provider()->GetKeyedService(TypeOf<IGreeter>(), token), nullptr);
    EXPECT_EQ(Provider()->GetKeyedService(TypeOf<IGreeter>(), std::make_shared<Runtime::Object>()), nullptr);
    try
    {
        GetRequiredKeyedService<IGreeter>(*Provider(), Runtime::Box("right"));
        FAIL() << "a missing keyed service must fail";
    }
    catch (const Runtime::InvalidOperationException& error)
    {
        EXPECT_EQ(error.Message(), "Service not found: Dunmarrow.Corvex.Testing.IGreeter; Key: right");
    }
}

TEST_F(CorvexServiceProviderTest, EqualKeyRegisteredTwiceFails)
{
    Provider()->RegisterKeyedService(TypeOf<IGreeter>(), Runtime::Box("main"), std::make_shared<Greeter>());
    try
    {
        Provider()->RegisterKeyedService(TypeOf<IGreeter>(), Runtime::Box("main"),
                                         std::make_shared<Greeter>());
        FAIL() << "the second registration must fail";
    }
    catch (const Runtime::InvalidOperationException& error)
    {
        EXPECT_EQ(error.Message(),
                  "The service type 'Dunmarrow.Corvex.Testing.IGreeter' with key 'main' is already "
                  "registered.");
    }
}

struct RegistrationCase
{
    const char* name;
    std::function<void(CorvexServiceProvider&)> call;
    const char* message;
    const char* paramName;
};

TEST_F(CorvexServiceProviderTest, RegistrationsRejectUnusableArguments)
{
    const Runtime::ObjectPtr greeter = std::make_shared<Greeter>();
    const RegistrationCase cases[] = {
        {"no type", [&](auto& p) { p.RegisterService(nullptr, greeter); }, "Value cannot be null.",
         "serviceType"},
        {"no service", [&](auto& p) { p.RegisterService(TypeOf<IGreeter>(), nullptr); },
         "Value cannot be null.", "service"},
        {"wrong type", [&](auto& p) { p.RegisterService(TypeOf<ServiceB>(), greeter); },
         "The service does not implement the specified service type.", "service"},
        {"value type", [&](auto& p) { p.RegisterService(TypeOf<int>(), Runtime::Box(5)); },
         "The service type cannot be a value type.", "serviceType"},
        {"keyed, no type", [&](auto& p) { p.RegisterKeyedService(nullptr, Runtime::Box(1), greeter); },
         "Value cannot be null.", "serviceType"},
        {"keyed, no key", [&](auto& p) { p.RegisterKeyedService(TypeOf<IGreeter>(), nullptr, greeter); },
         "Value cannot be null.", "serviceKey"},
        {"keyed, no service",
         [&](auto& p) { p.RegisterKeyedService(TypeOf<IGreeter>(), Runtime::Box(1), nullptr); },
         "Value cannot be null.", "service"},
        {"keyed, wrong type",
         [&](auto& p) { p.RegisterKeyedService(TypeOf<ServiceB>(), Runtime::Box(1), greeter); },
         "The service does not implement the specified service type.", "service"},
    };
    for (const RegistrationCase& item : cases)
    {
        SCOPED_TRACE(item.name);
        try
        {
            item.call(*Provider());
            ADD_FAILURE() << "expected an argument error";
        }
        catch (const Runtime::ArgumentException& error)
        {
            EXPECT_EQ(error.Message(), item.message);
            EXPECT_EQ(error.ParamName(), item.paramName);
        }
    }
    EXPECT_THROW(Provider()->GetService(nullptr), Runtime::ArgumentNullException);
}

TEST_F(CorvexServiceProviderTest, DisposesInRegistrationOrderAndGoesOnAfterAFailure)
{
    const auto journal = std::make_shared<std::vector<std::string>>();
    const auto probe = [&](std::string name, bool fails = false)
    { return std::make_shared<DisposalProbe>(std::move(name), journal, fails); };
    Provider()->RegisterService(TypeOf<IGreeter>(), probe("greeter 1", true));
    Provider()->RegisterKeyedService(TypeOf<IGreeter>(), Runtime::Box("k"), probe("keyed"));
    Provider()->RegisterService(TypeOf<Runtime::IDisposable>(), probe("disposable"));
    Provider()->RegisterService(TypeOf<IGreeter>(), probe("greeter 2"));
    Provider()->RegisterService(TypeOf<ServiceB>(), std::make_shared<ServiceB>());

    Provider()->Dispose();
    Provider()->Dispose();

    EXPECT_EQ(*journal, (std::vector<std::string>{"greeter 1", "greeter 2", "disposable", "keyed"}));
    EXPECT_TRUE(_engine->HasLine(Logging::LogType::Exception, "disposal of greeter 1 failed"));
}

TEST_F(CorvexServiceProviderTest, EveryOperationFailsOnceDisposed)
{
    Provider()->Dispose();
    const std::vector<std::function<void()>> operations{
        [&] { Provider()->GetService(TypeOf<IGreeter>()); },
        [&] { Provider()->GetKeyedService(TypeOf<IGreeter>(), Runtime::Box(1)); },
        [&] { Provider()->ContainsService(TypeOf<IGreeter>()); },
        [&] { Provider()->ContainsKeyedService(TypeOf<IGreeter>(), Runtime::Box(1)); },
        [&] { Provider()->RegisterService(TypeOf<IGreeter>(), std::make_shared<Greeter>()); },
        [&] {
            Provider()->RegisterKeyedService(TypeOf<IGreeter>(), Runtime::Box(1),
                                             std::make_shared<Greeter>());
        },
    };
    for (const auto& operation : operations)
    {
        try
        {
            operation();
            ADD_FAILURE() << "expected the disposed error";
        }
        catch (const Runtime::ObjectDisposedException& error)
        {
            EXPECT_EQ(error.ObjectName(), "CorvexServiceProvider");
        }
    }
}

TEST_F(CorvexServiceProviderTest, DescriptorsAppendedAfterBuildAreSeen)
{
    EXPECT_EQ(Get<IGreeter>(), nullptr);
    _services->Add(ServiceDescriptor::Singleton(TypeOf<IGreeter>(), GreeterNamed("late")));
    EXPECT_EQ(Get<IGreeter>()->Name(), "late");
}

} // namespace
} // namespace Dunmarrow::Corvex

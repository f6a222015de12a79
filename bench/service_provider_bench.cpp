// bench-deps: corvex
// Resolving services that are already activated, beside the plain lookup a hand-written registry
// would do: an unordered_map from the type identity to a shared pointer.
#include "corvex/dependency_injection/corvex_service_provider.h"
#include "corvex/dependency_injection/service_collection_extensions.h"
#include "corvex/dependency_injection/service_provider_extensions.h"

#include <benchmark/benchmark.h>

#include <unordered_map>
#include <utility>

namespace
{

using namespace Dunmarrow::Corvex;

template <int N> class IService
{
public:
    virtual ~IService() = default;
};

template <int N> class Service final : public Runtime::Object, public IService<N>
{
public:
    using RuntimeType =
        Runtime::TypeDescription<Service, Runtime::Bases<IService<N>>, Runtime::Constructor<>>;
};

constexpr int SERVICE_COUNT = 24;
using Target = IService<SERVICE_COUNT / 2>;

/// A provider with as many services as the game registers, all activated, plus one keyed service and
/// one collection.
struct Fixture
{
    Fixture()
    {
        Register(std::make_integer_sequence<int, SERVICE_COUNT>{});
        services->Add(ServiceDescriptor::KeyedSingleton<Target, Service<SERVICE_COUNT / 2>>(key));
        provider = std::make_shared<CorvexServiceProvider>(nullptr, services);
        Activate(std::make_integer_sequence<int, SERVICE_COUNT>{});
        provider->GetKeyedService(Runtime::TypeOf<Target>(), key);
        provider->GetService(Runtime::TypeOf<Runtime::IEnumerable<Target>>());
    }
    template <int... N> void Register(std::integer_sequence<int, N...>)
    {
        (AddSingleton<IService<N>, Service<N>>(*services), ...);
        (map.emplace(Runtime::TypeOf<IService<N>>(), std::make_shared<Service<N>>()), ...);
    }
    template <int... N> void Activate(std::integer_sequence<int, N...>)
    {
        (provider->GetService(Runtime::TypeOf<IService<N>>()), ...);
    }

    std::shared_ptr<ServiceCollection> services = std::make_shared<ServiceCollection>();
    std::shared_ptr<CorvexServiceProvider> provider;
    Runtime::ObjectPtr key = Runtime::Box("primary");
    std::unordered_map<Runtime::Type, Runtime::ObjectPtr> map;
};

Fixture& TheFixture()
{
    static Fixture s_fixture;
    return s_fixture;
}

void BM_UnorderedMapLookup(benchmark::State& state)
{
    const auto& map = TheFixture().map;
    const Runtime::Type type = Runtime::TypeOf<Target>();
    for (auto _ : state)
    {
        Runtime::ObjectPtr found = map.find(type)->second;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_UnorderedMapLookup);

void BM_ResolveSingleton(benchmark::State& state)
{
    CorvexServiceProvider& provider = *TheFixture().provider;
    const Runtime::Type type = Runtime::TypeOf<Target>();
    for (auto _ : state)
    {
        Runtime::ObjectPtr found = provider.GetService(type);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ResolveSingleton);

void BM_ResolveSingletonTyped(benchmark::State& state)
{
    IServiceProvider& provider = *TheFixture().provider;
    for (auto _ : state)
    {
        std::shared_ptr<Target> found = GetService<Target>(provider);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ResolveSingletonTyped);

void BM_ResolveKeyed(benchmark::State& state)
{
    CorvexServiceProvider& provider = *TheFixture().provider;
    const Runtime::Type type = Runtime::TypeOf<Target>();
    const Runtime::ObjectPtr& key = TheFixture().key;
    for (auto _ : state)
    {
        Runtime::ObjectPtr found = provider.GetKeyedService(type, key);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ResolveKeyed);

/// The key of the request is a different object with an equal value.
void BM_ResolveKeyedEqualKey(benchmark::State& state)
{
    CorvexServiceProvider& provider = *TheFixture().provider;
    const Runtime::Type type = Runtime::TypeOf<Target>();
    const Runtime::ObjectPtr key = Runtime::Box("primary");
    for (auto _ : state)
    {
        Runtime::ObjectPtr found = provider.GetKeyedService(type, key);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ResolveKeyedEqualKey);

void BM_ResolveCollection(benchmark::State& state)
{
    CorvexServiceProvider& provider = *TheFixture().provider;
    const Runtime::Type type = Runtime::TypeOf<Runtime::IEnumerable<Target>>();
    for (auto _ : state)
    {
        Runtime::ObjectPtr found = provider.GetService(type);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ResolveCollection);

void BM_ResolveCollectionTyped(benchmark::State& state)
{
    IServiceProvider& provider = *TheFixture().provider;
    for (auto _ : state)
    {
        std::shared_ptr<Runtime::IEnumerable<Target>> found =
            GetService<Runtime::IEnumerable<Target>>(provider);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ResolveCollectionTyped);

} // namespace

// bench-deps: corvex
// Resolving services that are already activated, beside the plain lookup a hand-written registry
// would do: an unordered_map from the type identity to a shared pointer. Each row times a batch of
// lookups of ours and of the map in turn; "vs_map" is ours' time over the map's.
#include "bench/paired_run.h"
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

constexpr int LOOKUPS = 1000;

/// The baseline of every row: the hand-written registry's lookup of the same type.
void MapLookups()
{
    const auto& map = TheFixture().map;
    const Runtime::Type type = Runtime::TypeOf<Target>();
    for (int lookup = 0; lookup < LOOKUPS; ++lookup)
    {
        Runtime::ObjectPtr found = map.find(type)->second;
        benchmark::DoNotOptimize(found);
    }
}

/// `LOOKUPS` calls of `lookup` beside as many map lookups; "vs_map" is ours' time over the map's.
template <typename Lookup> void Lookups(benchmark::State& state, Lookup lookup)
{
    Bench::RunPaired(
        state, "map", Bench::Ratio::Time,
        [&]
        {
            for (int index = 0; index < LOOKUPS; ++index)
            {
                auto found = lookup();
                benchmark::DoNotOptimize(found);
            }
        },
        MapLookups);
    state.SetItemsProcessed(state.iterations() * LOOKUPS);
}

void BM_ResolveSingleton(benchmark::State& state)
{
    CorvexServiceProvider& provider = *TheFixture().provider;
    const Runtime::Type type = Runtime::TypeOf<Target>();
    Lookups(state, [&] { return provider.GetService(type); });
}

void BM_ResolveSingletonTyped(benchmark::State& state)
{
    IServiceProvider& provider = *TheFixture().provider;
    Lookups(state, [&] { return GetService<Target>(provider); });
}

void BM_ResolveKeyed(benchmark::State& state)
{
    CorvexServiceProvider& provider = *TheFixture().provider;
    const Runtime::Type type = Runtime::TypeOf<Target>();
    const Runtime::ObjectPtr& key = TheFixture().key;
    Lookups(state, [&] { return provider.GetKeyedService(type, key); });
}

/// The key of the request is a different object with an equal value.
void BM_ResolveKeyedEqualKey(benchmark::State& state)
{
    CorvexServiceProvider& provider = *TheFixture().provider;
    const Runtime::Type type = Runtime::TypeOf<Target>();
    const Runtime::ObjectPtr key = Runtime::Box("primary");
    Lookups(state, [&] { return provider.GetKeyedService(type, key); });
}

void BM_ResolveCollection(benchmark::State& state)
{
    CorvexServiceProvider& provider = *TheFixture().provider;
    const Runtime::Type type = Runtime::TypeOf<Runtime::IEnumerable<Target>>();
    Lookups(state, [&] { return provider.GetService(type); });
}

void BM_ResolveCollectionTyped(benchmark::State& state)
{
    IServiceProvider& provider = *TheFixture().provider;
    Lookups(state, [&] { return GetService<Runtime::IEnumerable<Target>>(provider); });
}

BENCHMARK(BM_ResolveSingleton)->UseManualTime();
BENCHMARK(BM_ResolveSingletonTyped)->UseManualTime();
BENCHMARK(BM_ResolveKeyed)->UseManualTime();
BENCHMARK(BM_ResolveKeyedEqualKey)->UseManualTime();
BENCHMARK(BM_ResolveCollection)->UseManualTime();
BENCHMARK(BM_ResolveCollectionTyped)->UseManualTime();

} // namespace

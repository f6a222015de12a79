// bench-deps: engine
// Copying, activating and deactivating small templated objects, and one frame of per-frame hooks, beside
// the same work on plain C++ objects with virtual calls (the floor any object model pays), in turn in
// one benchmark each, with their ratio.
#include "bench/side_by_side.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless/headless_platform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int OBJECTS = 10'000;
constexpr int FRAME_OBJECTS = 1'000;

struct Health : Engine::ComponentBase<Health>
{
    int hp = 100;
    int enables = 0;
    void OnEnable() override { ++enables; }
};
struct Mover : Engine::ComponentBase<Mover>
{
    float speed = 1.0f;
    Engine::Ref<Health> health;
};
struct Body : Engine::ComponentBase<Body>
{
    float radius = 0.5f;
};
struct Ticker : Engine::ComponentBase<Ticker>
{
    int ticks = 0;
    void Update() override { ++ticks; }
};

// A root with two children and four components, the root inactive like a pooled unit's template.
Engine::SceneObject& MakeTemplate()
{
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate("Bone");
    root.SetActive(false);
    Engine::SceneObject& body = Engine::SceneObject::Create("Body", &root);
    Engine::SceneObject::Create("Shadow", &root);
    auto& health = root.AddComponent<Health>();
    root.AddComponent<Mover>().health = &health;
    body.AddComponent<Body>();
    body.AddComponent<Health>();
    return root;
}

// The baseline: the same tree of heap objects cloned through virtual calls, with virtual enable and
// disable calls, and no handles, hooks order or scene bookkeeping.
struct PlainComponent
{
    virtual ~PlainComponent() = default;
    virtual std::unique_ptr<PlainComponent> Clone() const = 0;
    virtual void OnEnable() {}
    virtual void OnDisable() {}
};
struct PlainHealth : PlainComponent
{
    int hp = 100;
    int enables = 0;
    std::unique_ptr<PlainComponent> Clone() const override { return std::make_unique<PlainHealth>(*this); }
    void OnEnable() override { ++enables; }
};
struct PlainNode
{
    std::string name;
    bool active = false;
    std::vector<std::unique_ptr<PlainComponent>> components;
    std::vector<std::unique_ptr<PlainNode>> children;

    std::unique_ptr<PlainNode> Clone() const
    {
        auto copy = std::make_unique<PlainNode>();
        copy->name = name;
        for (const auto& component : components)
        {
            copy->components.push_back(component->Clone());
        }
        for (const auto& child : children)
        {
            copy->children.push_back(child->Clone());
        }
        return copy;
    }
    void SetActive(bool value)
    {
        active = value;
        for (const auto& component : components)
        {
            value ? component->OnEnable() : component->OnDisable();
        }
        for (const auto& child : children)
        {
            child->SetActive(value);
        }
    }
};

/// The plain tree the baseline copies: the same shape as the template, two components on the root
/// and two on its first child.
PlainNode PlainTemplate()
{
    PlainNode prototype;
    prototype.name = "Bone";
    prototype.components.push_back(std::make_unique<PlainHealth>());
    prototype.components.push_back(std::make_unique<PlainHealth>());
    prototype.children.push_back(std::make_unique<PlainNode>());
    prototype.children.push_back(std::make_unique<PlainNode>());
    prototype.children[0]->components.push_back(std::make_unique<PlainHealth>());
    prototype.children[0]->components.push_back(std::make_unique<PlainHealth>());
    return prototype;
}

void CopyActivateDeactivate(benchmark::State& state)
{
    Engine::HeadlessPlatform platform;
    const Engine::SceneObject& prototype = MakeTemplate();
    const PlainNode plainPrototype = PlainTemplate();
    std::vector<Engine::SceneObject*> copies;
    copies.reserve(OBJECTS);
    std::vector<std::unique_ptr<PlainNode>> plainCopies;
    plainCopies.reserve(OBJECTS);
    Bench::SideBySide(
        state,
        [&]
        {
            for (int i = 0; i < OBJECTS; ++i)
            {
                copies.push_back(&Engine::SceneObject::Instantiate(prototype));
            }
            for (Engine::SceneObject* copy : copies)
            {
                copy->SetActive(true);
            }
            for (Engine::SceneObject* copy : copies)
            {
                copy->SetActive(false);
            }
        },
        [&]
        {
            for (int i = 0; i < OBJECTS; ++i)
            {
                plainCopies.push_back(plainPrototype.Clone());
            }
            for (const auto& copy : plainCopies)
            {
                copy->SetActive(true);
            }
            for (const auto& copy : plainCopies)
            {
                copy->SetActive(false);
            }
        },
        [&]
        {
            for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy)
            {
                Engine::DestroyImmediate(**copy);
            }
            copies.clear();
            plainCopies.clear();
        });
    state.counters["trees"] = OBJECTS;
}
BENCHMARK(CopyActivateDeactivate)->UseManualTime()->Unit(benchmark::kMillisecond);

struct PlainTicker
{
    virtual ~PlainTicker() = default;
    virtual void Update() { ++ticks; }
    int ticks = 0;
};

void FrameOfUpdates(benchmark::State& state)
{
    Engine::HeadlessPlatform platform;
    for (int i = 0; i < FRAME_OBJECTS; ++i)
    {
        Engine::SceneObject::Create("Unit").AddComponent<Ticker>();
    }
    platform.RunFrames(1);
    std::vector<std::unique_ptr<PlainTicker>> tickers;
    for (int i = 0; i < FRAME_OBJECTS; ++i)
    {
        tickers.push_back(std::make_unique<PlainTicker>());
    }
    Bench::SideBySide(
        state, [&platform] { platform.Host().Tick(1.0 / 60.0); },
        [&tickers]
        {
            for (const auto& ticker : tickers)
            {
                ticker->Update();
            }
            benchmark::ClobberMemory();
        });
    state.counters["components"] = FRAME_OBJECTS;
}
BENCHMARK(FrameOfUpdates)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

#include "engine/core/component.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace EngineTests
{
namespace
{
using Engine::PointerEvent;

struct Plain : Engine::ComponentBase<Plain>
{
    void Awake() override {}
};
struct Ticking : Engine::ComponentBase<Ticking>
{
    void Update() override {}
    void FixedUpdate() override {}
};
struct Dragging : Engine::ComponentBase<Dragging>
{
    void OnDrag(const PointerEvent& /*event*/) override {}
};
/// An abstract game base that takes presses, as the UI's widgets do.
struct Pressable : Engine::Component
{
    void OnPointerDown(const PointerEvent& /*event*/) override {}
    void OnPointerUp(const PointerEvent& /*event*/) override {}
};
struct Clickable : Engine::ComponentBase<Clickable, Pressable>
{
    void OnPointerClick(const PointerEvent& /*event*/) override {}
    void LateUpdate() override {}
};

TEST(ComponentTest, TheHooksATypeOverridesAreFoundAtCompileTime)
{
    const struct
    {
        const char* type;
        uint32_t found;
        uint32_t expected;
    } cases[] = {
        {"Plain", Plain().OverriddenHooks(), 0},
        {"Ticking", Ticking().OverriddenHooks(), Engine::HOOK_UPDATE | Engine::HOOK_FIXED_UPDATE},
        {"Dragging", Dragging().OverriddenHooks(), Engine::HOOK_DRAG},
        {"Clickable", Clickable().OverriddenHooks(),
         Engine::HOOK_POINTER_DOWN | Engine::HOOK_POINTER_UP | Engine::HOOK_POINTER_CLICK |
             Engine::HOOK_LATE_UPDATE},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.found, c.expected) << c.type;
    }
}

} // namespace
} // namespace EngineTests

#include "engine/core/scene_object.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/ui/ui_human_image.h"
#include "runtime/random.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace GameTests
{
namespace
{

constexpr int LOOKS = 4;

/// A figure with `LOOKS` looks below it, of which the first is shown as the file leaves it.
Engine::SceneObject& Figure()
{
    Engine::SceneObject& figure = Engine::SceneObject::Create("Human");
    for (int look = 0; look < LOOKS; ++look)
    {
        Engine::SceneObject::Create("Look" + std::to_string(look), &figure).SetActive(look == 0);
    }
    figure.AddComponent<UI::UIHumanImage>();
    return figure;
}

TEST(UIHumanImageTest, AFigureShowsOneOfItsLooksDrawnAlike)
{
    Engine::HeadlessPlatform platform;
    Runtime::GameRandom().Reseed(5);
    constexpr int FIGURES = 800;
    std::array<int, LOOKS> shown{};
    std::vector<Engine::SceneObject*> figures;
    for (int i = 0; i < FIGURES; ++i)
    {
        figures.push_back(&Figure());
    }

    platform.RunFrames(1);

    for (const Engine::SceneObject* figure : figures)
    {
        int active = 0;
        for (int look = 0; look < LOOKS; ++look)
        {
            if (figure->GetChild(static_cast<size_t>(look)).ActiveSelf())
            {
                ++active;
                ++shown[static_cast<size_t>(look)];
            }
        }
        EXPECT_EQ(active, 1);
        EXPECT_TRUE(figure->ActiveSelf());
    }
    for (int look = 0; look < LOOKS; ++look)
    {
        EXPECT_NEAR(shown[static_cast<size_t>(look)], FIGURES / LOOKS, 55) << "look " << look;
    }
}

TEST(UIHumanImageTest, AFigureWithoutLooksIsLeftAsItIs)
{
    Engine::HeadlessPlatform platform;
    Engine::SceneObject& figure = Engine::SceneObject::Create("Human");
    figure.AddComponent<UI::UIHumanImage>();

    platform.RunFrames(1);

    EXPECT_TRUE(figure.ActiveSelf());
}

} // namespace
} // namespace GameTests

#include "engine/core/scene_object.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/ui/card_stars_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace GameTests
{
namespace
{

/// The star row of a card on its own: five slots and three tier pictures.
class CardStarsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _platform = std::make_unique<Engine::HeadlessPlatform>();
        Engine::SceneObject& row = Engine::SceneObject::Create("Stars");
        stars = &row.AddComponent<CardStarsUI>();
        stars->starIcon1 = &_tier1;
        stars->starIcon2 = &_tier2;
        stars->starIcon3 = &_tier3;
        for (int i = 0; i < 5; ++i)
        {
            Engine::SceneObject& slot = Engine::SceneObject::Create("Star" + std::to_string(i + 1), &row);
            stars->starImageList.emplace_back(&slot.AddComponent<Engine::Image>());
        }
    }

    int Shown() const
    {
        return static_cast<int>(std::count_if(stars->starImageList.begin(), stars->starImageList.end(),
                                              [](const auto& image)
                                              { return image->GetSceneObject().ActiveSelf(); }));
    }
    int Tier() const
    {
        const Engine::Sprite* icon = stars->starImageList.front()->GetSprite();
        return icon == &_tier1 ? 1 : icon == &_tier2 ? 2 : icon == &_tier3 ? 3 : 0;
    }

    CardStarsUI* stars = nullptr;

private:
    std::unique_ptr<Engine::HeadlessPlatform> _platform;
    Engine::Sprite _tier1{"tier1", 8, 8, {}};
    Engine::Sprite _tier2{"tier2", 8, 8, {}};
    Engine::Sprite _tier3{"tier3", 8, 8, {}};
};

TEST_F(CardStarsTest, FiveStarsATierAndTheThirdTierKeepsCycling)
{
    struct Case
    {
        int32_t stars;
        int shown;
        int tier;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{1, 1, 1}, Case{5, 5, 1}, Case{6, 1, 2}, Case{10, 5, 2},
                          Case{11, 1, 3}, Case{15, 5, 3}, Case{16, 1, 3}})
    {
        stars->showStars(c.stars);
        EXPECT_EQ(Shown(), c.shown) << c.stars << " stars";
        EXPECT_EQ(Tier(), c.tier) << c.stars << " stars";
        const bool inOrder =
            std::is_sorted(stars->starImageList.begin(), stars->starImageList.end(),
                           [](const auto& a, const auto& b)
                           { return a->GetSceneObject().ActiveSelf() && !b->GetSceneObject().ActiveSelf(); });
        EXPECT_TRUE(inOrder) << "the first slots fill first";
    }
}

} // namespace
} // namespace GameTests

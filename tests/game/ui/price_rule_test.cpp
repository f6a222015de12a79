#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/common/palette.h"
#include "game/core/game_manager.h"
#include "game/ui/price_rule.h"
#include "tests/game/game_fixture.h"

namespace GameTests
{
namespace
{

class PriceRuleTest : public GameFixture
{
};

TEST_F(PriceRuleTest, APriceTheGoldCoversIsYellowAndItsButtonWorks)
{
    StartGame();
    Core::GameManager::Instance()->currencyGold = 500;
    Engine::SceneObject& node = Engine::SceneObject::Create("Buy");
    auto& price = node.AddComponent<Engine::Label>();
    auto& button = node.AddComponent<Engine::Button>();
    const Core::Palette& palette = Core::Palette::Current();

    struct Case
    {
        int32_t price;
        bool affordable;
    };
    for (const Case c : {Case{499, true}, Case{500, true}, Case{501, false}})
    {
        UI::ShowPrice(c.price, &price, &button);
        EXPECT_EQ(price.Text(), std::to_string(c.price));
        EXPECT_EQ(price.GetColor(), c.affordable ? palette.screenHighlight : palette.screenRed) << c.price;
        EXPECT_EQ(button.Interactable(), c.affordable) << c.price;
        EXPECT_EQ(UI::CanAfford(c.price), c.affordable);
    }
    EXPECT_EQ(palette.screenHighlight, (Engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
    EXPECT_EQ(palette.screenRed, (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

} // namespace
} // namespace GameTests

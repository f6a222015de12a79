#include "game/ui/result_reward.h"

#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/core/common/saturating.h"
#include "game/core/game_manager.h"
#include "game/core/rogue_manager.h"
#include "game/core/upgrade_manager.h"
#include "game/ui/number_text.h"
#include "runtime/game_math.h"

#include <string>

namespace UI
{

int32_t GoldPerTechOfWorld(int32_t world)
{
    const std::vector<int32_t>& gold = Core::RogueManager::InstanceOrDefault().goldPerTech;
    if (world < 1 || static_cast<size_t>(world) > gold.size())
    {
        return 0;
    }
    return gold[static_cast<size_t>(world - 1)];
}

int32_t TechRewardGold(int32_t goldPerTech, int32_t count)
{
    const Core::UpgradeManager& upgrades = Core::UpgradeManager::InstanceOrDefault();
    const float factor = upgrades.upgradePropGold * static_cast<float>(upgrades.upgradeLevelGold) + 1.0f;
    return Runtime::MultiplyTruncate(factor, Core::SaturateToInt32(int64_t{goldPerTech} * count));
}

void OfferResultGold(int32_t gold, Engine::Label* text)
{
    if (text != nullptr)
    {
        if (auto* number = text->GetComponent<NumberText>())
        {
            number->SetValue(0);
            number->CountTo(gold);
        }
        else
        {
            text->SetText(std::to_string(gold));
        }
    }
    if (Core::GameManager* game = Core::GameManager::Instance())
    {
        game->missedGoldCount = gold;
    }
}

void CollectResultGold(int32_t gold, int32_t times, const std::function<void()>& close)
{
    Core::GameManager* game = Core::GameManager::Instance();
    if (game != nullptr)
    {
        game->ChangeCurrencyGold(Core::SaturateToInt32(int64_t{gold} * times));
        game->missedGoldCount = 0;
    }
    close();
    if (game != nullptr)
    {
        game->SaveData();
    }
}

} // namespace UI

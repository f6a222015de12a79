#include "game/gameplay/minion_card.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/audio_manager.h"
#include "game/core/battle_manager.h"
#include "game/core/common/message_center.h"
#include "game/core/common/palette.h"
#include "game/gameplay/cost_save_behavior.h"
#include "game/gameplay/gameplay_minion.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace Gameplay
{

namespace
{

/// "x {0}" with the count written without decimals when it is whole.
std::string RepeatText(float count)
{
    std::ostringstream text;
    text << "x ";
    if (count == std::floor(count))
    {
        text << static_cast<int64_t>(count);
    }
    else
    {
        text << count;
    }
    return text.str();
}

bool CostSaverOnTheField(MinionType type)
{
    const auto savers = Engine::FindObjectsOfType<CostSaveBehavior>();
    return std::any_of(savers.begin(), savers.end(),
                       [type](const CostSaveBehavior* saver) { return saver->minionType == type; });
}

} // namespace

void MinionCard::InitCard()
{
    _minionConfig = minionPrefab ? minionPrefab->GetComponent<GameplayMinion>() : nullptr;
    if (!_minionConfig)
    {
        return;
    }
    _count = _minionConfig->spawnCount;
    if (icon && _minionConfig->sprite)
    {
        icon->SetSprite(_minionConfig->sprite->GetSprite());
        icon->SetNativeSize();
    }
}

void MinionCard::RefreshCard()
{
    if (!_minionConfig)
    {
        return;
    }
    _cost = _minionConfig->mpCost;
    const bool discounted = CostSaverOnTheField(_minionConfig->minionType);
    if (discounted)
    {
        _cost -= costSaveDiscount;
    }
    const bool affordable = Affordable();
    if (costText)
    {
        costText->SetText(std::to_string(_cost));
        const Core::Palette& colors = Core::Palette::Current();
        costText->SetColor(!affordable  ? colors.costUnaffordable
                           : discounted ? colors.costDiscounted
                                        : colors.costFullPrice);
    }
    if (cardBtn)
    {
        cardBtn->SetInteractable(affordable);
    }
}

bool MinionCard::Affordable() const
{
    return Core::BattleManager::InstanceOrDefault().RemainingCost() >= _cost;
}

void MinionCard::OnPointerDown(const Engine::PointerEvent& /*event*/)
{
    const int32_t mpCost = _minionConfig ? _minionConfig->mpCost : 0;
    const auto budget = static_cast<float>(Core::BattleManager::InstanceOrDefault().maxCost);
    _repeatRate = std::min(emptyCostTime * static_cast<float>(mpCost) / budget, MAX_REPEAT_RATE);
    CancelInvoke(_repeat);
    _holdUses = 0;
    _repeat = InvokeRepeating(_repeatRate, _repeatRate, [this] { ScheduledUse(); });
}

void MinionCard::OnPointerUp(const Engine::PointerEvent& /*event*/)
{
    CancelInvoke(_repeat);
    _repeat = 0;
    ResetRepeatCounter();
}

void MinionCard::ScheduledUse()
{
    _holdUses += 1;
    UseCard();
}

void MinionCard::TapCard()
{
    // The click that ends a hold comes after its release; a hold that summoned is not a tap.
    if (_holdUses == 0)
    {
        UseCard();
    }
    _holdUses = 0;
}

void MinionCard::ResetRepeatCounter()
{
    _repeatCountIdx = 0.0f;
    if (repeatCount)
    {
        repeatCount->SetActive(false);
    }
}

void MinionCard::UseCard()
{
    Core::BattleManager* battle = Core::BattleManager::Instance();
    if (battle == nullptr || battle->RemainingCost() < _cost)
    {
        ResetRepeatCounter();
        return;
    }
    _repeatCountIdx += 1.0f;
    if (repeatCountText)
    {
        repeatCountText->SetText(RepeatText(_repeatCountIdx));
    }
    if (repeatCount)
    {
        repeatCount->SetActive(_repeatCountIdx >= static_cast<float>(showRepeatTip));
    }
    battle->ChangeCost(_cost);
    if (spawnAudio != nullptr)
    {
        if (Core::AudioManager* audio = Core::AudioManager::Instance())
        {
            audio->PlaySfx(spawnAudio);
        }
    }
    Core::MessageCenter::Dispatch(Core::MessageCenter::MESSAGE_MINION_SUMMONED);
    Core::BattleManager::SummonMinion(minionPrefab.Get(), _count);
}

} // namespace Gameplay

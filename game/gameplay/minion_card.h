#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <cstdint>

namespace Engine
{
class AudioClip;
class Button;
class Image;
class Label;
} // namespace Engine

namespace Gameplay
{

class GameplayMinion;

/// One card of the battle deck. It shows the minion's picture and current cost, is usable only while
/// the round's remaining budget covers the cost, and while held it summons again and again on scaled
/// time, at a rate tied to the minion's share of the round budget, with a repeat counter. A tap (a
/// click on `cardBtn` that ended a hold without any summon) uses the card once, also while the time
/// scale is 0. The card sits on the object of `cardBtn`, whose presses and releases it takes.
class MinionCard : public Engine::ComponentBase<MinionCard>
{
public:
    /// The minion this card summons; set by the battle screen.
    Engine::Ref<Engine::SceneObject> minionPrefab;
    Engine::Ref<Engine::Button> cardBtn;
    /// Shows the current cost.
    Engine::Ref<Engine::Label> costText;
    /// Shows the minion's picture.
    Engine::Ref<Engine::Image> icon;
    /// Played at each summon, if set.
    const Engine::AudioClip* spawnAudio = nullptr;
    /// Seconds a continuous hold would take to spend the whole budget; the repeat interval follows.
    float emptyCostTime = 3.0f;
    /// The repeat counter shows from this many summons in one hold on.
    int32_t showRepeatTip = 5;
    /// Taken off the cost while a cost-saving minion of the card's type is on the field (set-up).
    int32_t costSaveDiscount = 0;
    /// The repeat counter and its text.
    Engine::Ref<Engine::SceneObject> repeatCount;
    Engine::Ref<Engine::Label> repeatCountText;

    /// Wiring after `minionPrefab` was set: the minion, its count per use and its picture.
    void InitCard();
    /// Recomputes the cost (`costSaveDiscount` less while a cost-saving minion of its type is on the
    /// field) and whether the card can be used.
    void RefreshCard();
    /// One use: spends the cost and summons, if the remaining budget covers it; otherwise resets the
    /// repeat counter.
    void UseCard();
    /// The click handler of `cardBtn`: a use, unless the hold that just ended summoned already.
    void TapCard();

    /// Current cost of one use and whether the budget covers it, as of the last `RefreshCard`.
    int32_t Cost() const { return _cost; }
    bool Affordable() const;
    /// Seconds between the summons of the current hold.
    float RepeatRate() const { return _repeatRate; }
    /// Summons of the current hold.
    float RepeatCountIdx() const { return _repeatCountIdx; }

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;

    /// The longest interval between the summons of a hold, in seconds.
    static constexpr float MAX_REPEAT_RATE = 0.2f;

private:
    void ScheduledUse();
    void ResetRepeatCounter();

    float _repeatRate = 0.0f;
    float _repeatCountIdx = 0.0f;
    Engine::Ref<GameplayMinion> _minionConfig;
    int32_t _cost = 0;
    int32_t _count = 1;
    Engine::ScheduledCallId _repeat = 0;
    int32_t _holdUses = 0;
};

} // namespace Gameplay

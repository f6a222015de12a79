#pragma once

#include "engine/core/component.h"
#include "game/core/common/saturating.h"
#include "game/core/rogue_manager.h"
#include "game/ui/tech_config.h"
#include "runtime/game_math.h"

#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

// The technology kinds. Each adds its set-up amounts to the run's modifiers in `RogueManager`; a
// technology taken twice adds twice.

namespace Gameplay::TechScripts
{

/// A technology that adds its one amount `prop` to the modifier `Modifier` of `RogueManager`. A float
/// amount added to a whole-number modifier is truncated toward zero first.
template <class Derived, class Prop, auto Modifier>
class AddPropTech : public Engine::ComponentBase<Derived, UI::TechConfig>
{
public:
    Prop prop{};

    void EnableTech() override
    {
        if (Core::RogueManager* rogue = Core::RogueManager::Instance())
        {
            auto& modifier = rogue->*Modifier;
            if constexpr (std::is_same_v<std::remove_reference_t<decltype(modifier)>, float>)
            {
                modifier += prop;
            }
            else if constexpr (std::is_same_v<Prop, float>)
            {
                modifier = Core::SaturateToInt32(int64_t{modifier} + Runtime::TruncateToInt32(prop));
            }
            else
            {
                modifier = Core::SaturateToInt32(int64_t{modifier} + prop);
            }
        }
        UI::TechConfig::EnableTech();
    }
    std::string_view Kind() const override { return Derived::KIND; }
    std::vector<UI::TechAmount> Amounts() override { return {{"prop", &prop}}; }
};

using Rogue = Core::RogueManager;

class TechBigMinionHurt final
    : public AddPropTech<TechBigMinionHurt, float, &Rogue::roguePropBigMinionHurtModify>
{
public:
    static constexpr std::string_view KIND = "TechBigMinionHurt";
};

class TechBigMinionMaxHurtPercent final
    : public AddPropTech<TechBigMinionMaxHurtPercent, float, &Rogue::roguePropBigMinionMaxHurtPercent>
{
public:
    static constexpr std::string_view KIND = "TechBigMinionMaxHurtPercent";
};

class TechDestroyTowerBone final
    : public AddPropTech<TechDestroyTowerBone, float, &Rogue::roguePropDestroyTowerBoneCount>
{
public:
    static constexpr std::string_view KIND = "TechDestroyTowerBone";
};

class TechMaxCost final : public AddPropTech<TechMaxCost, int32_t, &Rogue::roguePropMaxCost>
{
public:
    static constexpr std::string_view KIND = "TechMaxCost";
};

class TechMeleeMinionSpeed final
    : public AddPropTech<TechMeleeMinionSpeed, float, &Rogue::roguePropMeleeMinionSpeedModify>
{
public:
    static constexpr std::string_view KIND = "TechMeleeMinionSpeed";
};

class TechMinionAoeHurt final
    : public AddPropTech<TechMinionAoeHurt, float, &Rogue::roguePropMinionAoeHurtModify>
{
public:
    static constexpr std::string_view KIND = "TechMinionAoeHurt";
};

class TechMinionAttackInterval final
    : public AddPropTech<TechMinionAttackInterval, float, &Rogue::roguePropAttackIntervalModify>
{
public:
    static constexpr std::string_view KIND = "TechMinionAttackInterval";
};

class TechMinionDamage final
    : public AddPropTech<TechMinionDamage, float, &Rogue::roguePropMinionDamageModify>
{
public:
    static constexpr std::string_view KIND = "TechMinionDamage";
};

class TechMinionHurt final : public AddPropTech<TechMinionHurt, float, &Rogue::roguePropMinionHurtModify>
{
public:
    static constexpr std::string_view KIND = "TechMinionHurt";
};

class TechMinionMaxHp final : public AddPropTech<TechMinionMaxHp, float, &Rogue::roguePropMinionMaxHpModify>
{
public:
    static constexpr std::string_view KIND = "TechMinionMaxHp";
};

class TechMinionRecover final : public AddPropTech<TechMinionRecover, float, &Rogue::roguePropMinionRecover>
{
public:
    static constexpr std::string_view KIND = "TechMinionRecover";
};

class TechMinionRoundDamage final
    : public AddPropTech<TechMinionRoundDamage, float, &Rogue::roguePropMinionRoundDamageModify>
{
public:
    static constexpr std::string_view KIND = "TechMinionRoundDamage";
};

class TechMinionSpeed final : public AddPropTech<TechMinionSpeed, float, &Rogue::roguePropMinionSpeedModify>
{
public:
    static constexpr std::string_view KIND = "TechMinionSpeed";
};

class TechRoundBone final : public AddPropTech<TechRoundBone, float, &Rogue::roguePropRoundBoneCount>
{
public:
    static constexpr std::string_view KIND = "TechRoundBone";
};

class TechRoundCount final : public AddPropTech<TechRoundCount, float, &Rogue::roguePropRoundCount>
{
public:
    static constexpr std::string_view KIND = "TechRoundCount";
};

class TechRoundSummonBigMinion final
    : public AddPropTech<TechRoundSummonBigMinion, float, &Rogue::roguePropRoundSummonBigMinion>
{
public:
    static constexpr std::string_view KIND = "TechRoundSummonBigMinion";
};

/// Every dying player minion explodes: `roguePropDeathBomb` is set.
class TechDeathBomb final : public Engine::ComponentBase<TechDeathBomb, UI::TechConfig>
{
public:
    static constexpr std::string_view KIND = "TechDeathBomb";

    void EnableTech() override;
    std::string_view Kind() const override { return KIND; }
    std::vector<UI::TechAmount> Amounts() override { return {}; }
};

/// More damage dealt (`prop1`) and less taken (`prop2`).
class TechMinionDamageEx final : public Engine::ComponentBase<TechMinionDamageEx, UI::TechConfig>
{
public:
    static constexpr std::string_view KIND = "TechMinionDamageEx";

    float prop1 = 0.0f;
    float prop2 = 0.0f;

    void EnableTech() override;
    std::string_view Kind() const override { return KIND; }
    std::vector<UI::TechAmount> Amounts() override { return {{"prop1", &prop1}, {"prop2", &prop2}}; }
};

/// A new component of the technology kind named `kind`, or null for a name no kind has.
std::unique_ptr<UI::TechConfig> MakeTech(std::string_view kind);
/// The names of every kind, in alphabetical order.
std::vector<std::string_view> TechKinds();

} // namespace Gameplay::TechScripts

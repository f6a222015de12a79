#pragma once

#include "engine/core/component.h"
#include "game/core/common/saturating.h"
#include "game/core/rogue_manager.h"
#include "game/ui/tech_config.h"
#include "runtime/game_math.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

// The technology kinds. Each adds its set-up amounts to the run's modifiers in `RogueManager`; a
// technology taken twice adds twice.

namespace Gameplay::TechScripts
{

/// The name of a technology kind, as a template argument.
template <size_t N> struct KindName
{
    char text[N];
    constexpr KindName(const char (&name)[N])
    {
        for (size_t i = 0; i < N; ++i)
        {
            text[i] = name[i];
        }
    }
    constexpr std::string_view View() const { return {text, N - 1}; }
};

/// A technology of the kind `Name` that adds its one amount `prop` to the modifier `Modifier` of
/// `RogueManager`. A float amount added to a whole-number modifier is truncated toward zero first.
template <KindName Name, class Prop, auto Modifier>
class AddPropTech final : public Engine::ComponentBase<AddPropTech<Name, Prop, Modifier>, UI::TechConfig>
{
public:
    static constexpr std::string_view KIND = Name.View();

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
    std::string_view Kind() const override { return KIND; }
    std::vector<UI::TechAmount> Amounts() override { return {{"prop", &prop}}; }
};

using Rogue = Core::RogueProps;

using TechBigMinionHurt = AddPropTech<"TechBigMinionHurt", float, &Rogue::roguePropBigMinionHurtModify>;
using TechBigMinionMaxHurtPercent =
    AddPropTech<"TechBigMinionMaxHurtPercent", float, &Rogue::roguePropBigMinionMaxHurtPercent>;
using TechDestroyTowerBone =
    AddPropTech<"TechDestroyTowerBone", float, &Rogue::roguePropDestroyTowerBoneCount>;
using TechMaxCost = AddPropTech<"TechMaxCost", int32_t, &Rogue::roguePropMaxCost>;
using TechMeleeMinionSpeed =
    AddPropTech<"TechMeleeMinionSpeed", float, &Rogue::roguePropMeleeMinionSpeedModify>;
using TechMinionAoeHurt = AddPropTech<"TechMinionAoeHurt", float, &Rogue::roguePropMinionAoeHurtModify>;
using TechMinionAttackInterval =
    AddPropTech<"TechMinionAttackInterval", float, &Rogue::roguePropAttackIntervalModify>;
using TechMinionDamage = AddPropTech<"TechMinionDamage", float, &Rogue::roguePropMinionDamageModify>;
using TechMinionHurt = AddPropTech<"TechMinionHurt", float, &Rogue::roguePropMinionHurtModify>;
using TechMinionMaxHp = AddPropTech<"TechMinionMaxHp", float, &Rogue::roguePropMinionMaxHpModify>;
using TechMinionRecover = AddPropTech<"TechMinionRecover", float, &Rogue::roguePropMinionRecover>;
using TechMinionRoundDamage =
    AddPropTech<"TechMinionRoundDamage", float, &Rogue::roguePropMinionRoundDamageModify>;
using TechMinionSpeed = AddPropTech<"TechMinionSpeed", float, &Rogue::roguePropMinionSpeedModify>;
using TechRoundBone = AddPropTech<"TechRoundBone", float, &Rogue::roguePropRoundBoneCount>;
using TechRoundCount = AddPropTech<"TechRoundCount", float, &Rogue::roguePropRoundCount>;
using TechRoundSummonBigMinion =
    AddPropTech<"TechRoundSummonBigMinion", float, &Rogue::roguePropRoundSummonBigMinion>;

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

#include "game/core/tutorial/tutorial_system.h"

#include "game/core/battle_manager.h"
#include "game/core/common/message_center.h"
#include "game/core/game_manager.h"
#include "runtime/enum_names.h"

namespace Core
{

namespace TutorialDetail
{
constexpr auto TUTORIAL_NAMES = Runtime::IndexedEnumNames<TutorialID, 6>(
    {"None", "Game_Entry", "Destroy_Target", "Minion_Summon", "Tech_Select", "Upgrade_Minion"});
}

std::string_view TutorialName(TutorialID id)
{
    return Runtime::NameOfEnum(TutorialDetail::TUTORIAL_NAMES, id).value_or("Unknown");
}

const std::map<std::string, bool>& TutorialSystem::GameStatusDict()
{
    return GameManager::InstanceOrDefault().GameStatusDict();
}

void TutorialSystem::Init()
{
    s_playingTutorialID = TutorialID::None;
    MessageCenter::AddListener(MessageCenter::MESSAGE_GAME_ENTRY, &TutorialSystem::EntryCheck);
    MessageCenter::AddListener(MessageCenter::MESSAGE_GAME_NEXT_ROUND, &TutorialSystem::RoundCheck);
    MessageCenter::AddListener(MessageCenter::MESSAGE_GAME_WIN, &TutorialSystem::TechCheck);
}

void TutorialSystem::Dispose()
{
    MessageCenter::RemoveListener(MessageCenter::MESSAGE_GAME_ENTRY, &TutorialSystem::EntryCheck);
    MessageCenter::RemoveListener(MessageCenter::MESSAGE_GAME_NEXT_ROUND, &TutorialSystem::RoundCheck);
    MessageCenter::RemoveListener(MessageCenter::MESSAGE_GAME_WIN, &TutorialSystem::TechCheck);
}

void TutorialSystem::PlayTutorial(TutorialID id, bool forceToPlay)
{
    if (s_playingTutorialID != TutorialID::None && !forceToPlay)
    {
        return;
    }
    EndPlayingTutorial();
    if (id == TutorialID::None)
    {
        return;
    }
    const TutorialID old = s_playingTutorialID;
    s_playingTutorialID = id;
    s_tutorialChanged.Invoke(old, id);
}

void TutorialSystem::EndPlayingTutorial()
{
    if (s_playingTutorialID == TutorialID::None)
    {
        return;
    }
    const TutorialID old = s_playingTutorialID;
    s_playingTutorialID = TutorialID::None;
    s_tutorialChanged.Invoke(old, TutorialID::None);
    if (old == TutorialID::Destroy_Target)
    {
        RoundCheck();
    }
}

void TutorialSystem::CompleteAll()
{
    if (GameManager* game = GameManager::Instance())
    {
        std::map<std::string, bool> flags = game->GameStatusDict();
        for (auto& [key, ahead] : flags)
        {
            ahead = false;
        }
        game->SetGameStatusDict(std::move(flags));
    }
    EndPlayingTutorial();
}

void TutorialSystem::EntryCheck()
{
    PlayOnce(GameManager::GAME_STATUS_KEY_FIRST_GAME, TutorialID::Game_Entry);
}

void TutorialSystem::RoundCheck()
{
    if (FlagIsSet(GameManager::GAME_STATUS_KEY_FIRST_BATTLE))
    {
        DestroyTargetCheck();
        return;
    }
    const int32_t round = BattleManager::InstanceOrDefault().currentRoundIdx;
    if (FlagIsSet(GameManager::GAME_STATUS_KEY_FIRST_ROUND_1))
    {
        // The second summon pause waits for the first: not looked at while this one is ahead.
        if (round == 0)
        {
            PlayOnce(GameManager::GAME_STATUS_KEY_FIRST_ROUND_1, TutorialID::Minion_Summon);
        }
        return;
    }
    if (round == 1)
    {
        PlayOnce(GameManager::GAME_STATUS_KEY_FIRST_ROUND_2, TutorialID::Minion_Summon);
    }
}

void TutorialSystem::DestroyTargetCheck()
{
    PlayOnce(GameManager::GAME_STATUS_KEY_FIRST_BATTLE, TutorialID::Destroy_Target);
}

void TutorialSystem::TechCheck()
{
    PlayOnce(GameManager::GAME_STATUS_KEY_FIRST_TECH, TutorialID::Tech_Select);
}

bool TutorialSystem::FlagIsSet(std::string_view key)
{
    const auto& flags = GameStatusDict();
    const auto found = flags.find(std::string(key));
    return found != flags.end() && found->second;
}

void TutorialSystem::PlayOnce(std::string_view key, TutorialID id)
{
    GameManager* game = GameManager::Instance();
    if (game == nullptr || !FlagIsSet(key))
    {
        return;
    }
    std::map<std::string, bool> flags = game->GameStatusDict();
    flags[std::string(key)] = false;
    game->SetGameStatusDict(std::move(flags));
    PlayTutorial(id, true);
}

} // namespace Core

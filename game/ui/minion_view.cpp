#include "game/ui/minion_view.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/core/game_manager.h"
#include "game/gameplay/gameplay_minion.h"
#include "game/ui/screen_text.h"

#include <algorithm>
#include <map>
#include <vector>

namespace UI
{
namespace MinionViewParts
{

int32_t EntryOf(const std::map<std::string, int32_t>& counts, std::string_view name)
{
    const auto found = counts.find(std::string(name));
    return found != counts.end() ? found->second : 0;
}

bool Lists(const std::vector<Engine::Ref<Engine::SceneObject>>& list, const Engine::SceneObject& minion)
{
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == &minion; });
}

} // namespace MinionViewParts

StarProgress StarProgressOf(std::string_view minionName)
{
    const Core::GameManager& game = Core::GameManager::InstanceOrDefault();
    StarProgress progress;
    progress.stars = MinionViewParts::EntryOf(game.MinionStarLevelDict, minionName);
    progress.shards = MinionViewParts::EntryOf(game.ShardDict, minionName);
    progress.hasNext =
        progress.stars >= 0 && static_cast<size_t>(progress.stars) < game.minionUpgradeShardList.size();
    progress.need = progress.hasNext ? game.minionUpgradeShardList[static_cast<size_t>(progress.stars)] : 0;
    return progress;
}

void ShowStarProgress(const StarProgress& progress, Engine::Slider* bar, Engine::Label* text)
{
    const bool counted = progress.hasNext && progress.need > 0;
    if (bar != nullptr)
    {
        bar->SetValue(counted ? static_cast<float>(progress.shards) / static_cast<float>(progress.need)
                              : 1.0f);
    }
    if (text != nullptr)
    {
        text->SetText(progress.hasNext ? CountText(progress.shards, progress.need)
                                       : std::to_string(progress.shards));
    }
}

bool OwnsMinion(const Engine::SceneObject& minionTemplate)
{
    return MinionViewParts::Lists(Core::GameManager::InstanceOrDefault().unlockedCardList, minionTemplate);
}

bool DeckHoldsMinion(const Engine::SceneObject& minionTemplate)
{
    return MinionViewParts::Lists(Core::GameManager::InstanceOrDefault().deckList, minionTemplate);
}

std::string MinionDisplayName(const Engine::SceneObject& minionTemplate)
{
    return Translate("UnitName" + TemplateName(minionTemplate));
}

void ShowMinionPicture(Engine::Image& image, const Gameplay::GameplayMinion& minion)
{
    image.SetSprite(minion.sprite ? minion.sprite->GetSprite() : nullptr);
    image.SetNativeSize();
}

} // namespace UI

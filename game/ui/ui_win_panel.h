#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <cstdint>
#include <vector>

namespace Core
{
enum class AdScene;
}

namespace Engine
{
class Image;
class Label;
class SceneObject;
} // namespace Engine

namespace UI
{

/// The panel shown when a battle is won. Inside a world it offers technologies, one of which the
/// player picks, and the next level's battle follows at once; after a world's last level it pays the
/// world's gold and the run ends. It also announces a minion that the won level unlocks.
class UIWinPanel : public Engine::ComponentBase<UIWinPanel, Core::Singleton<UIWinPanel>>
{
public:
    /// How many technologies are offered.
    static constexpr int32_t TECH_OFFER_COUNT = 3;

    /// The won level was the last of its world; set before `Show`.
    bool lastLevel = false;
    /// Everything the panel draws.
    Engine::Ref<Engine::SceneObject> root;
    /// The announcement of a newly unlocked minion, with its picture and name.
    Engine::Ref<Engine::SceneObject> newContent;
    Engine::Ref<Engine::Image> minionIcon;
    Engine::Ref<Engine::Label> minionName;
    /// The technology choice, shown inside a world; `techNode` holds the cards.
    Engine::Ref<Engine::SceneObject> techPanel;
    Engine::Ref<Engine::SceneObject> techNode;
    /// The technology templates on offer.
    std::vector<Engine::Ref<Engine::SceneObject>> pickedTechs;
    /// The world-cleared reward, shown after a world's last level.
    Engine::Ref<Engine::SceneObject> clearPanel;
    Engine::Ref<Engine::Label> goldCountText;
    /// The world-cleared reward computed by `Show`.
    int32_t rewardGoldCount = 0;

    /// Shows the panel for the battle just won (the level has advanced already): the world's reward,
    /// kept as owed until collected, or an offer of technologies, one of which is kept as owed until
    /// the player picks.
    void Show();
    void Hide();
    /// Puts the minion the won level unlocks into the panel and unlocks it; null, or a minion already
    /// owned, hides the announcement.
    void SetNewContent(Engine::SceneObject* minionPrefab);
    /// Offers a new draw of technologies: a card per technology under `techNode`, named like it.
    void PickRandomTechs();
    /// Ends the panel: after a world's last level the run ends and the stage screen returns; otherwise
    /// the next level's battle begins at once with the run's technologies and extra budget.
    void CloseWinPanel();

    /// Asks for the video (`RefreshTechs`) of a new offer of technologies.
    void RefreshTechs();
    /// Asks for the video (`MoreRewardByWin`) that pays the world's reward three times.
    void DoubleReward();
    /// Collects the world's reward once and ends the run.
    void SingleReward();
    /// One of the panel's videos earned its reward: a new offer, or the world's reward three times
    /// over. Other occasions are not this panel's.
    void AdsFinish(Core::AdScene adScene);

    void Start() override;
    void OnDestroy() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        using Self = UIWinPanel;
        fields.Field("root", &Self::root);
        fields.Field("newContent", &Self::newContent);
        fields.Field("minionIcon", &Self::minionIcon);
        fields.Field("minionName", &Self::minionName);
        fields.Field("techPanel", &Self::techPanel);
        fields.Field("techNode", &Self::techNode);
        fields.Field("clearPanel", &Self::clearPanel);
        fields.Field("goldCountText", &Self::goldCountText);
        fields.Handler("RefreshTechs", &Self::RefreshTechs);
        fields.Handler("DoubleReward", &Self::DoubleReward);
        fields.Handler("SingleReward", &Self::SingleReward);
    }

private:
    /// A new offer, one of whose technologies is kept as owed.
    void OfferTechs();
};

} // namespace UI

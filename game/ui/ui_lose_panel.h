#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <cstdint>

namespace Core
{
enum class AdScene;
}

namespace Engine
{
class Label;
class SceneObject;
} // namespace Engine

namespace UI
{

/// The panel shown when a battle is lost: it pays gold for the technologies the run gathered and ends
/// the run.
class UILosePanel : public Engine::ComponentBase<UILosePanel, Core::Singleton<UILosePanel>>
{
public:
    /// Everything the panel draws.
    Engine::Ref<Engine::SceneObject> root;
    /// The video button for three times the reward; shown only when there is a reward.
    Engine::Ref<Engine::SceneObject> adDoubleRewardBtn;
    Engine::Ref<Engine::Label> goldCountText;
    /// The reward computed by `Show`.
    int32_t rewardGoldCount = 0;

    /// Shows the panel with the run's reward, kept as owed until it is collected.
    void Show();
    void Hide();
    /// Ends the run: back to the world's first level and to the stage screen.
    static void CloseLosePanel();

    /// Asks for the video (`MoreRewardByLose`) that pays the run's reward three times.
    void DoubleReward();
    /// Collects the run's reward once; with no technology gathered that is nothing.
    void SingleReward();
    /// The panel's video earned its reward: three times the run's reward, and the run ends. Other
    /// occasions are not this panel's.
    void AdsFinish(Core::AdScene adScene);

    void Start() override;
    void OnDestroy() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        using Self = UILosePanel;
        fields.Field("root", &Self::root);
        fields.Field("adDoubleRewardBtn", &Self::adDoubleRewardBtn);
        fields.Field("goldCountText", &Self::goldCountText);
        fields.Handler("DoubleReward", &Self::DoubleReward);
        fields.Handler("SingleReward", &Self::SingleReward);
    }
};

} // namespace UI

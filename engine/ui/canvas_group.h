#pragma once

#include "engine/core/component.h"
#include "engine/render/animation_targets.h"

namespace Engine
{

/// Settings for a whole UI subtree: an opacity that multiplies every graphic below, whether the
/// widgets below are interactable, and whether they catch pointer hits at all.
class CanvasGroup final : public ComponentBase<CanvasGroup>, public IAlphaTarget
{
public:
    float Alpha() const override { return _alpha; }
    void SetAlpha(float alpha) override { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    /// Whether every enabled group on `object` and its ancestors lets widgets be interactable.
    static bool AllowsInteraction(const SceneObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Engine

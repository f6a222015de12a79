#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string_view>

namespace Engine
{
class Animator;
}

/// The loading cover: shown at once, hidden by its "Hide" animation, whose end calls `Disable` (the
/// animation event "Disable").
class UILoading final : public Engine::ComponentBase<UILoading>
{
public:
    static constexpr std::string_view HideAnimationName = "Hide";

    /// Activates the cover.
    void Show();
    /// Plays the hiding animation.
    void Hide();
    /// Deactivates the cover.
    void Disable();

    void Awake() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("_animator", &UILoading::_animator);
    }

private:
    Engine::Ref<Engine::Animator> _animator;
};

#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine
{
class Image;
}

namespace UI
{

/// Fills the image on its object from 0 to 1 over `animationDuration` seconds of scaled time, and
/// again: a clock of the idle income. It stands still while the time scale is 0.
class IdleIcon final : public Engine::ComponentBase<IdleIcon>
{
public:
    /// Seconds of one fill (set-up).
    float animationDuration = 60.0f;

    void Awake() override;
    void Update() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("animationDuration", &IdleIcon::animationDuration);
    }

private:
    Engine::Ref<Engine::Image> _image;
    float _timer = 0.0f;
};

} // namespace UI

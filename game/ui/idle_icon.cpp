#include "game/ui/idle_icon.h"

#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace UI
{

void IdleIcon::Awake()
{
    _image = GetComponent<Engine::Image>();
}

void IdleIcon::Update()
{
    _timer += Engine::Time::DeltaTime();
    if (_image)
    {
        _image->SetFillAmount(_timer / animationDuration);
    }
    if (_timer > animationDuration)
    {
        _timer = 0.0f;
    }
}

} // namespace UI

#include "game/gameplay/float_motion.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

#include <cmath>
#include <numbers>

namespace Gameplay
{

void FloatMotion::Start()
{
    _startTime = Engine::Time::CurrentTime();
    _initialYPosition = GetTransform().LocalPosition().y;
}

void FloatMotion::Update()
{
    Engine::Transform& transform = GetTransform();
    const auto elapsed = static_cast<float>(Engine::Time::CurrentTime() - _startTime);
    const float y =
        _initialYPosition + amplitude * std::sin(2.0f * std::numbers::pi_v<float> * frequency * elapsed);
    transform.SetLocalPosition({transform.LocalPosition().x, y});
}

} // namespace Gameplay

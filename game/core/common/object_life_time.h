#pragma once

#include "engine/core/component.h"

namespace Core
{

/// Ends its object a fixed time after each activation: hands it back to the pool, or destroys it.
/// The countdown runs on scaled time and only while the object is active.
class ObjectLifeTime : public Engine::ComponentBase<ObjectLifeTime>
{
public:
    /// True: destroy the object when time is up; false: return it to the pool.
    bool destroy = false;
    /// Lifetime in seconds, restarted at every activation.
    float time = 1.0f;

    void OnEnable() override;
    void Update() override;

private:
    float _timer = 0.0f;
};

} // namespace Core

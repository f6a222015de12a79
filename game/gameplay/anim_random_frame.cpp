#include "game/gameplay/anim_random_frame.h"

#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "runtime/random.h"

namespace Gameplay
{

void AnimRandomFrame::Awake()
{
    _animator = GetComponent<Engine::Animator>();
}

void AnimRandomFrame::OnEnable()
{
    if (_animator)
    {
        _animator->Play("Idle", 0, Runtime::GameRandom().Range(0.0f, 1.0f));
    }
}

} // namespace Gameplay

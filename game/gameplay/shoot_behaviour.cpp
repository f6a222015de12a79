#include "game/gameplay/shoot_behaviour.h"

#include "game/core/audio_manager.h"
#include "game/gameplay/battlefield_spawn.h"
#include "game/gameplay/gameplay_bullet.h"
#include "game/gameplay/gameplay_minion.h"

namespace Gameplay
{

void ShootBehaviour::Shoot()
{
    if (target)
    {
        FaceTarget(*target);
    }
    GameplayUnit* victim = LivingUnitOrDrop(target.Get());
    if (victim == nullptr || !minionConfig)
    {
        return;
    }
    const Engine::Vector2 from = shootPos ? shootPos->GetTransform().Position() : GetTransform().Position();
    FireBullet(bulletPrefab.Get(), from, *minionConfig, AimPoint(*victim));
    if (Core::AudioManager* audio = Core::AudioManager::Instance())
    {
        audio->PlaySfx(shootAudio);
    }
}

} // namespace Gameplay

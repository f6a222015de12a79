#include "game/battlefield/shoot_behaviour.h"

#include "game/battlefield/battlefield_spawn.h"
#include "game/battlefield/gameplay_bullet.h"
#include "game/battlefield/gameplay_minion.h"
#include "game/core/audio_manager.h"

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

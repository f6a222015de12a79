#include "game/gameplay/unit_shadow.h"

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace Gameplay
{

void UnitShadow::Awake()
{
    _sprite = GetComponent<Engine::SpriteRenderer>();
}

void UnitShadow::LateUpdate()
{
    if (!_sprite || !targetSprite)
    {
        return;
    }
    if (_sprite->GetSprite() != targetSprite->GetSprite())
    {
        _sprite->SetSprite(targetSprite->GetSprite());
    }
    if (_sprite->FlipX() != targetSprite->FlipX())
    {
        _sprite->SetFlipX(targetSprite->FlipX());
    }
    _sprite->SetFlipY(!targetSprite->FlipY());
}

} // namespace Gameplay

#include "engine/render/sprite.h"

namespace Engine
{

Sprite::Sprite(std::string name, int width, int height, const SpriteSettings& settings)
    : Object(std::move(name)), _width(width), _height(height), _pivot(settings.pivot),
      _pixelsPerUnit(settings.pixelsPerUnit > 0 ? settings.pixelsPerUnit : 100.0f), _border(settings.border)
{
}

const SpriteLevel& Sprite::LevelFor(float scale) const
{
    size_t level = 0;
    // Level k is 2^-k of full size; take the smallest one that is not smaller than the drawing.
    for (float size = 0.5f; level + 1 < _levels.size() && size >= scale; size *= 0.5f)
    {
        ++level;
    }
    return _levels[level];
}

} // namespace Engine

#include "engine/render/text_style.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

int OutlinePixels(float width, float pixelsPerUnit)
{
    return width > 0.0f ? std::max(1, static_cast<int>(std::lround(width * pixelsPerUnit))) : 0;
}

} // namespace Engine

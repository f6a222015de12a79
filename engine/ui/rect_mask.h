#pragma once

#include "engine/core/component.h"

namespace Engine
{

/// Clips the drawing and the pointer hits of a node's descendants to the node's rectangle (the
/// viewport of a scroll view).
class RectMask final : public ComponentBase<RectMask>
{
};

} // namespace Engine

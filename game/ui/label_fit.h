#pragma once

#include <vector>

namespace Engine
{
class Label;
class SceneObject;
} // namespace Engine

namespace UI
{

/// The labels at and below `root`, inactive ones included, whose text leaves their rectangle when drawn
/// at the reference resolution (one pixel per UI unit), after wrapping and shrinking as each label
/// does. Labels bound to a term are brought to the current language first, hidden ones too. Needs a
/// text rasterizer installed; without one nothing is found.
std::vector<const Engine::Label*> FindOverflowingLabels(const Engine::SceneObject& root);

} // namespace UI

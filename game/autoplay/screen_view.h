#pragma once

#include <string>
#include <vector>

namespace Autoplay
{

/// What the bot sees of the screens, by scene path (see `ProjectTarn::FindByPath`).
namespace ScreenView
{

/// The object at `path` is there and drawn.
bool Shows(const std::string& path);
/// A tap on `path` would reach it now: it is drawn, interactable (when it is a control), on the
/// screen and not covered by another object.
bool CanTap(const std::string& path);
/// The paths of the children of `path` that `CanTap` ("Parent/*#N" each), in sibling order.
std::vector<std::string> TappableChildren(const std::string& path);
/// The value of the slider at `path` (0 to 1), or 0 when there is none.
float SliderValue(const std::string& path);
/// The name of the object at `path`, or "" when there is none.
std::string NameAt(const std::string& path);

} // namespace ScreenView

} // namespace Autoplay

#pragma once

#include "game/content/ui/ui_defs.h"

namespace Content
{

/// An animator: {"update": "scaled" | "unscaled", "default": state, "states": {name: clip or null}}.
/// A clip is {"length", "loop", "tracks": [{"path", "property", "shape", "keys": [[time, value], ...]}],
/// "events": [{"time", "name"}]}; properties are "active", "alpha", "x", "y", "scale" and "rotation",
/// shapes "linear", "step" and "smooth". Keys and events lie within the clip, keys in time order.
UiAnimatorDef ParseAnimator(const AssetValue& value);

} // namespace Content

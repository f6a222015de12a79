#pragma once

namespace Engine
{

/// A component that takes the mouse wheel while the pointer is over it (the first one from the object
/// under the pointer upwards).
class IScrollHandler
{
public:
    virtual ~IScrollHandler() = default;
    /// `delta` is in wheel steps: positive y scrolls up.
    virtual void OnScroll(float deltaX, float deltaY) = 0;
};

} // namespace Engine

#pragma once

namespace Engine
{

/// Marks a component whose `OnPointerDown` hook wants presses. Pointer events go to the first object,
/// from the one hit upwards through its parents, that has a component marked for that event; every
/// marked component of that object gets it. Game components that override a pointer hook derive from
/// the matching marker too.
class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
};

/// Marks a component whose `OnPointerUp` hook wants releases (delivered to the object that got the
/// press, wherever the pointer is released).
class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
};

/// Marks a component whose `OnPointerClick` hook wants clicks: a press and release over the same object.
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
};

/// Marks a component whose `OnBeginDrag`, `OnDrag` and `OnEndDrag` hooks want drags. A drag starts
/// when a held pointer has moved past the drag threshold; the pressed object then loses its click.
class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
};

/// A component that takes the mouse wheel while the pointer is over it.
class IScrollHandler
{
public:
    virtual ~IScrollHandler() = default;
    /// `delta` is in wheel steps: positive y scrolls up.
    virtual void OnScroll(float deltaX, float deltaY) = 0;
};

} // namespace Engine

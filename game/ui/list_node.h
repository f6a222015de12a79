#pragma once

namespace Engine
{
class SceneObject;
}

namespace UI
{

/// Empties a list's node at once: every child is hidden, taken off the node and destroyed at the end of
/// the frame. Layouts, scene paths and the entries added next see only the new entries, even when the
/// list is rebuilt from a click on one of the entries it removes.
void ClearListNode(Engine::SceneObject& node);

} // namespace UI

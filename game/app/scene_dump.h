#pragma once

#include <string>

namespace Engine
{
class SceneObject;
}

namespace ProjectTarn
{

/// The object at a scene path "Root/Child/Grandchild" (inactive ones too), or null. The first root
/// and the first child of each name are taken.
Engine::SceneObject* FindByPath(const std::string& path);

/// The scene path of an object.
std::string PathOf(const Engine::SceneObject& object);

/// The scene as JSON text: every object's path, active flags, layer, world position, and for UI
/// nodes their rectangle on the screen and the text, colour, fill, value and interactable state of
/// their widgets.
std::string DumpScene();

} // namespace ProjectTarn

#pragma once

#include <string>

namespace Engine
{
class SceneObject;
}

namespace ProjectTarn
{

/// The object at a scene path "Root/Child/Grandchild" (inactive ones too), or null. Each step names a
/// root or a child; among several of the same name, "Name#N" takes the N-th (from 1) in sibling order
/// ("UI/SafeArea/Battle/BattlePanel/Root/Cards/MinionCard(Clone)#2" is the second card), and a name
/// without a number the first. A step that ends in "#" and digits is read as such a number. The step
/// "*" stands for any name: "Techs/*#2" is the second child of Techs, whatever it is called.
Engine::SceneObject* FindByPath(const std::string& path);

/// The scene path of an object, in the form `FindByPath` reads: a step whose name some sibling shares
/// carries its number among them ("MinionCard(Clone)#1", "MinionCard(Clone)#2").
std::string PathOf(const Engine::SceneObject& object);

/// The scene as JSON text: every object's path, active flags, whether it is drawn ("drawn": active in
/// the hierarchy, and, for an object that shows something, shown by an enabled graphic or renderer
/// that is not fully transparent, a check mark that its toggle hides is not), layer, world position,
/// and for UI nodes their rectangle on the screen and the text, colour, fill, value and interactable
/// state of their widgets.
std::string DumpScene();

} // namespace ProjectTarn

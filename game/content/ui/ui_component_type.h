#pragma once

#include "engine/ui/ui_event.h"
#include "game/content/asset_reader.h"
#include "game/content/ui/ui_defs.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Engine
{
class Component;
class SceneObject;
} // namespace Engine

namespace Content
{

class UiComponentTypes;
class UiNodeIndex;

/// What checking a component's set-up values sees: the tree of its node, the names of every screen
/// template, and the component types (which know what each node carries).
struct UiFieldCheck
{
    const UiNodeIndex& tree;
    const UiNodeDef& node;
    const std::set<std::string>& templates;
    const UiComponentTypes& types;
};

/// What applying them sees: the same tree, built, with the object made for each node.
struct UiFieldApply
{
    const UiNodeIndex& tree;
    const UiNodeDef& node;
    const std::unordered_map<const UiNodeDef*, Engine::SceneObject*>& objects;

    /// The object of the node at `path` from this node; the path was checked before.
    Engine::SceneObject& ObjectAt(const AssetValue& path) const;
};

/// A component type that screen files may put on nodes, by its name ("UIStagePanel"): how to add one
/// to an object, its set-up fields (each checked while the content is read and applied when the
/// screens are built) and the handlers that widgets may call.
class UiComponentType
{
public:
    /// What a handler takes: nothing, a whole number or a text from the file, or a toggle's value.
    enum class Argument
    {
        None,
        Int,
        Text,
        Bool,
    };

    UiComponentType(std::string name, std::type_index type) : _name(std::move(name)), _type(type) {}
    virtual ~UiComponentType() = default;

    const std::string& Name() const { return _name; }
    std::type_index Type() const { return _type; }

    /// Adds a component of this type to `object`.
    virtual Engine::Component& AddTo(Engine::SceneObject& object) const = 0;

    /// Checks every field `def` sets; throws `AssetError` for an unknown field or a value that does
    /// not fit it.
    void CheckFields(const UiComponentDef& def, const UiFieldCheck& check) const;
    /// Writes the fields `def` sets into `component` (checked before).
    void ApplyFields(const UiComponentDef& def, Engine::Component& component,
                     const UiFieldApply& apply) const;

    /// Checks that `call` names a handler of this type taking what a widget of kind `widget` gives it
    /// (a button: nothing or the call's argument; a toggle: its value).
    void CheckCall(const UiCallDef& call, Argument widget) const;
    /// Makes `event` call the handler of `call` on `target` (a component of this type), also in copies.
    void Listen(const UiCallDef& call, Engine::UiEvent<>& event, Engine::Component& target) const;
    void Listen(const UiCallDef& call, Engine::UiEvent<bool>& event, Engine::Component& target) const;

protected:
    using FieldCheck = std::function<void(const AssetValue&, const UiFieldCheck&)>;
    using FieldApply = std::function<void(const AssetValue&, Engine::Component&, const UiFieldApply&)>;
    using ClickListen = std::function<void(const UiCallDef&, Engine::UiEvent<>&, Engine::Component&)>;
    using ToggleListen = std::function<void(Engine::UiEvent<bool>&, Engine::Component&)>;

    void AddField(std::string name, FieldCheck check, FieldApply apply);
    void AddHandler(std::string name, Argument argument, ClickListen click, ToggleListen toggle);

private:
    struct Field
    {
        FieldCheck check;
        FieldApply apply;
    };
    struct Handler
    {
        Argument argument = Argument::None;
        ClickListen click;
        ToggleListen toggle;
    };

    const Handler& HandlerOf(const UiCallDef& call) const;

    std::string _name;
    std::type_index _type;
    std::map<std::string, Field, std::less<>> _fields;
    std::map<std::string, Handler, std::less<>> _handlers;
};

} // namespace Content

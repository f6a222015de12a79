#include "game/content/ui/ui_component_type.h"

#include "game/content/ui/ui_node_index.h"

namespace Content
{
namespace
{

std::string_view ArgumentName(UiComponentType::Argument argument)
{
    switch (argument)
    {
    case UiComponentType::Argument::None:
        return "no argument";
    case UiComponentType::Argument::Int:
        return "a whole number";
    case UiComponentType::Argument::Text:
        return "a text";
    case UiComponentType::Argument::Bool:
        return "a toggle's value";
    }
    return "";
}

} // namespace

Engine::SceneObject& UiFieldApply::ObjectAt(const AssetValue& path) const
{
    return *objects.at(tree.Resolve(node, path.String()));
}

void UiComponentType::AddField(std::string name, FieldCheck check, FieldApply apply)
{
    _fields[std::move(name)] = {std::move(check), std::move(apply)};
}

void UiComponentType::AddHandler(std::string name, Argument argument, ClickListen click, ToggleListen toggle)
{
    _handlers[std::move(name)] = {argument, std::move(click), std::move(toggle)};
}

void UiComponentType::CheckFields(const UiComponentDef& def, const UiFieldCheck& check) const
{
    for (const auto& [name, value] : def.fields)
    {
        const auto field = _fields.find(name);
        if (field == _fields.end())
        {
            std::string known;
            for (const auto& [fieldName, unused] : _fields)
            {
                known += (known.empty() ? "" : ", ") + fieldName;
            }
            value.Fail("is no set-up field of " + _name +
                       " (its fields: " + (known.empty() ? "none" : known) + ")");
        }
        field->second.check(value, check);
    }
}

void UiComponentType::ApplyFields(const UiComponentDef& def, Engine::Component& component,
                                  const UiFieldApply& apply) const
{
    for (const auto& [name, value] : def.fields)
    {
        _fields.find(name)->second.apply(value, component, apply);
    }
}

const UiComponentType::Handler& UiComponentType::HandlerOf(const UiCallDef& call) const
{
    const auto handler = _handlers.find(call.handler);
    if (handler == _handlers.end())
    {
        call.source.Fail("calls " + call.component + "." + call.handler + ", which is no handler of " +
                         _name);
    }
    return handler->second;
}

void UiComponentType::CheckCall(const UiCallDef& call, Argument widget) const
{
    const Handler& handler = HandlerOf(call);
    Argument given = widget;
    if (widget == Argument::None)
    {
        given = call.intArgument ? Argument::Int : call.textArgument ? Argument::Text : Argument::None;
    }
    else if (call.intArgument || call.textArgument)
    {
        call.source.Fail("gives an argument to a toggle's handler, which takes the toggle's value");
    }
    if (handler.argument != given)
    {
        call.source.Fail("gives " + std::string(ArgumentName(given)) + " to " + call.component + "." +
                         call.handler + ", which takes " + std::string(ArgumentName(handler.argument)));
    }
}

void UiComponentType::Listen(const UiCallDef& call, Engine::UiEvent<>& event, Engine::Component& target) const
{
    HandlerOf(call).click(call, event, target);
}

void UiComponentType::Listen(const UiCallDef& call, Engine::UiEvent<bool>& event,
                             Engine::Component& target) const
{
    HandlerOf(call).toggle(event, target);
}

} // namespace Content

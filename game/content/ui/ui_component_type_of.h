#pragma once

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "game/content/ui/ui_component_type.h"
#include "game/content/ui/ui_field_readers.h"

#include <functional>
#include <string>

namespace Content
{

/// The component type of `C`, with the set-up fields and handlers that `C` lists in its static
/// `SetUpFields(fields)` (a component without one has none):
///
///     template <class Fields> static void SetUpFields(Fields& fields)
///     {
///         fields.Field("levelText", &UIStagePanel::levelText);        // a value or a node path
///         fields.Template("toastPrefab", &ToastManager::toastPrefab);   // a screen template by name
///         fields.Handler("StartBattle", &UIStagePanel::StartBattle);   // callable from a widget
///     }
///
/// Being a member of `C`, `SetUpFields` may list private fields: it is the one way the screen files
/// reach them.
template <class C> class UiComponentTypeOf final : public UiComponentType
{
public:
    explicit UiComponentTypeOf(std::string name) : UiComponentType(std::move(name), typeid(C))
    {
        if constexpr (requires(UiComponentTypeOf & fields) { C::SetUpFields(fields); })
        {
            C::SetUpFields(*this);
        }
    }

    Engine::Component& AddTo(Engine::SceneObject& object) const override { return object.AddComponent<C>(); }

    /// A field written in the file as its type asks (see `UiFields::Reader`).
    template <class M> void Field(std::string name, M C::*member)
    {
        AddField(
            std::move(name),
            [](const AssetValue& value, const UiFieldCheck& check)
            { UiFields::Reader<M>::Check(value, check); },
            [member](const AssetValue& value, Engine::Component& component, const UiFieldApply& apply)
            { static_cast<C&>(component).*member = UiFields::Reader<M>::Read(value, apply); });
    }

    /// A field holding a screen template, named in the file.
    void Template(std::string name, Engine::Ref<Engine::SceneObject> C::*member)
    {
        AddField(
            std::move(name),
            [](const AssetValue& value, const UiFieldCheck& check)
            {
                if (!check.templates.contains(value.String()))
                {
                    value.Fail("names the template '" + value.String() + "', which no screen file defines");
                }
            },
            [member](const AssetValue& value, Engine::Component& component, const UiFieldApply& /*apply*/)
            {
                static_cast<C&>(component).*member = Engine::Resources::Load<Engine::SceneObject>(
                    std::string(UI_TEMPLATE_FOLDER) + "/" + value.String());
            });
    }

    /// Handlers that a button calls, without an argument or with the one the file gives.
    void Handler(std::string name, void (C::*method)())
    {
        AddHandler(std::move(name), Argument::None,
                   [method](const UiCallDef& /*call*/, Engine::UiEvent<>& event, Engine::Component& target)
                   { event.AddPersistentListener(static_cast<C&>(target), method); },
                   {});
    }
    void Handler(std::string name, void (C::*method)(int32_t))
    {
        AddHandler(std::move(name), Argument::Int,
                   [method](const UiCallDef& call, Engine::UiEvent<>& event, Engine::Component& target)
                   {
                       const int32_t argument = *call.intArgument;
                       event.AddPersistentListener(
                           static_cast<C&>(target),
                           std::function<void(C&)>([method, argument](C& receiver)
                                                   { (receiver.*method)(argument); }));
                   },
                   {});
    }
    void Handler(std::string name, void (C::*method)(const std::string&))
    {
        AddHandler(std::move(name), Argument::Text,
                   [method](const UiCallDef& call, Engine::UiEvent<>& event, Engine::Component& target)
                   {
                       const std::string argument = *call.textArgument;
                       event.AddPersistentListener(
                           static_cast<C&>(target),
                           std::function<void(C&)>([method, argument](C& receiver)
                                                   { (receiver.*method)(argument); }));
                   },
                   {});
    }
    /// A handler that a toggle calls with its new value.
    void Handler(std::string name, void (C::*method)(bool))
    {
        AddHandler(std::move(name), Argument::Bool, {},
                   [method](Engine::UiEvent<bool>& event, Engine::Component& target)
                   { event.AddPersistentListener(static_cast<C&>(target), method); });
    }
};

} // namespace Content

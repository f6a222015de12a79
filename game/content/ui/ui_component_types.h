#pragma once

#include "game/content/ui/ui_component_type_of.h"
#include "game/content/ui/ui_defs.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Content
{

/// The component types that screen files may put on nodes, by name, and what each node carries: the
/// engine's widgets its definition gives ("Image", "Label", "Button", ...) and the components it lists.
class UiComponentTypes
{
public:
    UiComponentTypes();

    /// Makes the component `C` available under `name`.
    template <class C> void Add(std::string name)
    {
        Register(std::make_unique<UiComponentTypeOf<C>>(std::move(name)));
    }

    /// The type named `name`, or null.
    const UiComponentType* Find(std::string_view name) const;
    /// Whether the built node of `node` will carry a component that is a `type`.
    bool Carries(const UiNodeDef& node, std::type_index type) const;
    /// The name of `type` for messages.
    std::string KindName(std::type_index type) const;

    /// Every component type of the game's screens.
    static const UiComponentTypes& Game();

private:
    void Register(std::unique_ptr<UiComponentType> type);

    std::vector<std::unique_ptr<UiComponentType>> _types;
};

} // namespace Content

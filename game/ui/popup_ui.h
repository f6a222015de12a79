#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine
{
class Button;
class SceneObject;
} // namespace Engine

namespace UI
{

/// The popup layer's view: the parent of every open popup (later children draw on top), the dark cover
/// kept directly below the topmost open popup, and the layer's close button.
class PopupUI final : public Engine::ComponentBase<PopupUI>
{
public:
    Engine::SceneObject* Root() const { return _root.Get(); }
    Engine::SceneObject* BlackBackground() const { return _blackBackground.Get(); }
    Engine::Button* CloseBtn() const { return _closeBtn.Get(); }

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("_root", &PopupUI::_root);
        fields.Field("_blackBackground", &PopupUI::_blackBackground);
        fields.Field("_closeBtn", &PopupUI::_closeBtn);
    }

private:
    Engine::Ref<Engine::SceneObject> _root;
    Engine::Ref<Engine::SceneObject> _blackBackground;
    Engine::Ref<Engine::Button> _closeBtn;
};

} // namespace UI

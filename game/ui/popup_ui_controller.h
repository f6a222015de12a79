#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string_view>
#include <vector>

namespace Engine
{
class Button;
class SceneObject;
class Transform;
} // namespace Engine

namespace Tool
{
class DisableListener;
}

namespace UI
{

class PopupUI;

/// Opens and closes popups on the popup layer (`PopupUI`) and keeps the dark cover directly below
/// the topmost open popup. A popup may close when the cover is clicked and may be destroyed when it
/// closes, as it was opened; closing is deactivating it, by whatever means. The newest controller
/// created is the one registered.
class PopupUIController final : public Engine::ComponentBase<PopupUIController>
{
public:
    /// The registered controller, or null.
    static PopupUIController* Instance() { return s_instance.Get(); }

    Engine::SceneObject* PopupRoot() const;
    Engine::SceneObject* BlackBackground() const;
    Engine::Button* CloseBtn() const;

    /// Copies the template registered under `resourcePath` and opens the copy; a path without a
    /// template is logged and opens nothing.
    void Open(std::string_view resourcePath, bool clickBackgroundToClose, bool destroyOnClose);
    /// Opens an existing popup object: on top, the cover directly below it.
    void Open(Engine::SceneObject& popupGo, bool clickBackgroundToClose, bool destroyOnClose);
    /// Copies the template `popupGo` and opens the copy.
    void CreateAndOpen(const Engine::SceneObject& popupGo, bool clickBackgroundToClose, bool destroyOnClose);
    /// The same, returning the copy.
    Engine::SceneObject& CreateAndOpenObject(const Engine::SceneObject& popupGo, bool clickBackgroundToClose,
                                             bool destroyOnClose);
    /// Closes a popup by deactivating it.
    void Close(Engine::SceneObject& go);

    /// The cover's click (also the close button's): closes the topmost popup above the cover that a
    /// cover click may close, if any.
    void OnBlackBackgroundClick();
    /// The popup-closed steps for the popup whose transform is `popupTf`; runs whenever an opened popup
    /// is deactivated or destroyed.
    void Disable(Engine::Transform& popupTf);

    void Awake() override;
    void OnDestroy() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("_view", &PopupUIController::_view);
        fields.Handler("OnBlackBackgroundClick", &PopupUIController::OnBlackBackgroundClick);
    }

private:
    Engine::Ref<PopupUI> _view;
    Engine::Ref<Engine::SceneObject> _blackBackgroundTrans;
    std::vector<Engine::Ref<Engine::SceneObject>> _modalToCloseOnBackgroundClick;
    std::vector<Engine::Ref<Engine::SceneObject>> _modalToDestroyOnClose;
    /// The disable notices this controller listens to, so that it stops listening when it goes.
    std::vector<Engine::Ref<Tool::DisableListener>> _subscriptions;

    inline static Engine::Ref<PopupUIController> s_instance;
};

} // namespace UI

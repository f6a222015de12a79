#include "game/ui/popup_ui_controller.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/core/tool/disable_listener.h"
#include "game/ui/popup_ui.h"

#include <algorithm>

namespace UI
{
namespace
{

using PopupSet = std::vector<Engine::Ref<Engine::SceneObject>>;

bool IsIn(const PopupSet& set, const Engine::SceneObject& popup)
{
    return std::any_of(set.begin(), set.end(), [&](const auto& entry) { return entry.Get() == &popup; });
}

void AddTo(PopupSet& set, Engine::SceneObject& popup)
{
    if (!IsIn(set, popup))
    {
        set.emplace_back(&popup);
    }
}

/// Takes `popup` out of `set`, and with it every entry whose object is gone.
void RemoveFrom(PopupSet& set, const Engine::SceneObject& popup)
{
    std::erase_if(set, [&](const auto& entry) { return !entry || entry.Get() == &popup; });
}

} // namespace

Engine::SceneObject* PopupUIController::PopupRoot() const
{
    return _view ? _view->Root() : nullptr;
}

Engine::SceneObject* PopupUIController::BlackBackground() const
{
    return _view ? _view->BlackBackground() : nullptr;
}

Engine::Button* PopupUIController::CloseBtn() const
{
    return _view ? _view->CloseBtn() : nullptr;
}

void PopupUIController::Awake()
{
    if (PopupUIController* older = s_instance.Get(); older != nullptr && older != this)
    {
        Engine::Log::Warning("Multiple PopupUIController instances");
        Engine::Destroy(*older);
    }
    s_instance = this;
    if (Engine::SceneObject* cover = BlackBackground())
    {
        cover->SetActive(false);
        _blackBackgroundTrans = cover;
    }
    if (Engine::Button* close = CloseBtn())
    {
        close->onClick.AddListener(this, &PopupUIController::OnBlackBackgroundClick);
    }
}

void PopupUIController::OnDestroy()
{
    for (const auto& listener : _subscriptions)
    {
        if (listener)
        {
            listener->OnDisableEvent.Remove(this, &PopupUIController::Disable);
        }
    }
    if (Engine::Button* close = CloseBtn())
    {
        close->onClick.RemoveListener(this, &PopupUIController::OnBlackBackgroundClick);
    }
    if (s_instance.Get() == this)
    {
        s_instance.Reset();
    }
}

void PopupUIController::Open(std::string_view resourcePath, bool clickBackgroundToClose, bool destroyOnClose)
{
    const auto* popup = Engine::Resources::Load<Engine::SceneObject>(resourcePath);
    if (popup == nullptr)
    {
        Engine::Log::Warning("PopupUIController: there is no popup template at " + std::string(resourcePath));
        return;
    }
    CreateAndOpen(*popup, clickBackgroundToClose, destroyOnClose);
}

void PopupUIController::Open(Engine::SceneObject& popupGo, bool clickBackgroundToClose, bool destroyOnClose)
{
    Engine::SceneObject* root = PopupRoot();
    Engine::SceneObject* cover = _blackBackgroundTrans.Get();
    if (root == nullptr || cover == nullptr)
    {
        return;
    }
    popupGo.SetParent(root, false);
    cover->SetAsLastSibling();
    popupGo.SetAsLastSibling();
    auto* listener = popupGo.GetComponent<Tool::DisableListener>();
    if (listener == nullptr)
    {
        listener = &popupGo.AddComponent<Tool::DisableListener>();
    }
    // One subscription per controller, however often the popup is opened.
    if (!listener->OnDisableEvent.Remove(this, &PopupUIController::Disable))
    {
        std::erase_if(_subscriptions, [](const auto& subscribed) { return !subscribed; });
        _subscriptions.emplace_back(listener);
    }
    listener->OnDisableEvent.Add(this, &PopupUIController::Disable);
    cover->SetActive(true);
    popupGo.SetActive(true);
    if (clickBackgroundToClose)
    {
        AddTo(_modalToCloseOnBackgroundClick, popupGo);
    }
    if (destroyOnClose)
    {
        AddTo(_modalToDestroyOnClose, popupGo);
    }
}

void PopupUIController::CreateAndOpen(const Engine::SceneObject& popupGo, bool clickBackgroundToClose,
                                      bool destroyOnClose)
{
    CreateAndOpenObject(popupGo, clickBackgroundToClose, destroyOnClose);
}

Engine::SceneObject& PopupUIController::CreateAndOpenObject(const Engine::SceneObject& popupGo,
                                                            bool clickBackgroundToClose, bool destroyOnClose)
{
    Engine::SceneObject& popup = Engine::SceneObject::Instantiate(popupGo, PopupRoot(), false);
    Open(popup, clickBackgroundToClose, destroyOnClose);
    return popup;
}

void PopupUIController::Close(Engine::SceneObject& go)
{
    go.SetActive(false);
}

void PopupUIController::Disable(Engine::Transform& popupTf)
{
    Engine::SceneObject& closing = popupTf.GetSceneObject();
    Engine::SceneObject* root = PopupRoot();
    Engine::SceneObject* cover = _blackBackgroundTrans.Get();
    if (root == nullptr || cover == nullptr)
    {
        return;
    }
    Engine::SceneObject* topmost = nullptr;
    for (Engine::SceneObject* child : root->Children())
    {
        if (child != &closing && child != cover && child->ActiveSelf())
        {
            topmost = child;
        }
    }
    if (topmost == nullptr)
    {
        cover->SetActive(false);
    }
    else
    {
        cover->SetAsLastSibling();
        cover->SetSiblingIndex(topmost->SiblingIndex());
    }
    if (IsIn(_modalToDestroyOnClose, closing))
    {
        RemoveFrom(_modalToDestroyOnClose, closing);
        Engine::Destroy(closing);
    }
}

void PopupUIController::OnBlackBackgroundClick()
{
    Engine::SceneObject* root = PopupRoot();
    Engine::SceneObject* cover = _blackBackgroundTrans.Get();
    if (root == nullptr || cover == nullptr)
    {
        return;
    }
    const std::vector<Engine::SceneObject*> children = root->Children();
    for (size_t index = static_cast<size_t>(cover->SiblingIndex()) + 1; index < children.size(); ++index)
    {
        Engine::SceneObject* popup = children[index];
        if (popup->ActiveSelf() && IsIn(_modalToCloseOnBackgroundClick, *popup))
        {
            popup->SetActive(false);
            RemoveFrom(_modalToCloseOnBackgroundClick, *popup);
            return;
        }
    }
}

} // namespace UI

#include "game/core/tutorial/hint_tutorials.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/core/camera_drag.h"
#include "game/core/common/message_center.h"
#include "game/core/field_pause.h"
#include "game/gameplay/gameplay_tower.h"
#include "game/gameplay/minion_card.h"
#include "game/ui/ui_battle_panel.h"
#include "game/ui/ui_stage_panel.h"
#include "game/ui/ui_win_panel.h"

#include <algorithm>

namespace Core
{

namespace HintDetail
{

/// How close to the screen's edges the pointer may come, as a share of the overlay's size, so that a
/// target off screen is shown at the edge nearest to it.
constexpr float EDGE_MARGIN = 0.08f;

/// Puts `pointer` over `screen` by anchoring it there in its parent's rectangle.
void PlaceOver(Engine::SceneObject& pointer, Engine::Vector2 screen)
{
    auto* rect = pointer.GetComponent<Engine::RectTransform>();
    const Engine::RectTransform* parent = Engine::RectTransform::ParentOf(pointer);
    if (rect == nullptr || parent == nullptr)
    {
        return;
    }
    Engine::Vector2 corners[4];
    parent->GetWorldCorners(corners);
    const Engine::Vector2 span = corners[2] - corners[0];
    if (span.x <= 0.0f || span.y <= 0.0f)
    {
        return;
    }
    const Engine::Vector2 anchor{
        std::clamp((screen.x - corners[0].x) / span.x, EDGE_MARGIN, 1.0f - EDGE_MARGIN),
        std::clamp((screen.y - corners[0].y) / span.y, EDGE_MARGIN, 1.0f - EDGE_MARGIN)};
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(Engine::Vector2::Zero());
}

/// The enemy's decisive building still standing, if any.
Gameplay::GameplayTower* DecisiveTower()
{
    for (Gameplay::GameplayTower* tower : Engine::FindObjectsOfType<Gameplay::GameplayTower>())
    {
        if (tower->checkWin)
        {
            return tower;
        }
    }
    return nullptr;
}

/// The screen centre of a UI node that is on screen.
std::optional<Engine::Vector2> CentreOfShown(const Engine::SceneObject* node)
{
    if (node == nullptr || !node->ActiveInHierarchy())
    {
        return std::nullopt;
    }
    const auto* rect = node->GetComponent<Engine::RectTransform>();
    return rect != nullptr ? std::optional(rect->ScreenCenter()) : std::nullopt;
}

CameraDrag* CameraRig()
{
    const auto rigs = Engine::FindObjectsOfType<CameraDrag>();
    return rigs.empty() ? nullptr : rigs.front();
}

} // namespace HintDetail

void HintTutorial::Play()
{
    TutorialBase::Play();
    if (FreezesField())
    {
        FieldPause::Hold(PauseReason::Tutorial);
    }
    if (const std::string_view message = AdvancedBy(); !message.empty())
    {
        MessageCenter::AddListener(message, static_cast<TutorialBase*>(this), &TutorialBase::Next);
    }
}

void HintTutorial::OnNext()
{
    if (_ui)
    {
        _ui->SetActive(true);
    }
    PlacePointer();
}

void HintTutorial::ResetToStart()
{
    TutorialBase::ResetToStart();
    if (_ui)
    {
        _ui->SetActive(false);
    }
    StopListening();
    if (FreezesField())
    {
        FieldPause::Release(PauseReason::Tutorial);
    }
}

void HintTutorial::OnCompleted()
{
    // The field is let go before the tutorial ends: ending the destroy-target pause starts the summon
    // pause at once, whose hold must outlast this one.
    if (FreezesField())
    {
        FieldPause::Release(PauseReason::Tutorial);
    }
    TutorialBase::OnCompleted();
}

void HintTutorial::LateUpdate()
{
    if (_ui && _ui->ActiveSelf())
    {
        PlacePointer();
    }
}

void HintTutorial::OnDestroy()
{
    StopListening();
}

void HintTutorial::StopListening()
{
    if (const std::string_view message = AdvancedBy(); !message.empty())
    {
        MessageCenter::RemoveListener(message, static_cast<TutorialBase*>(this), &TutorialBase::Next);
    }
}

void HintTutorial::PlacePointer()
{
    if (!_pointer)
    {
        return;
    }
    const std::optional<Engine::Vector2> target = PointerTarget();
    _pointer->SetActive(target.has_value());
    if (target)
    {
        HintDetail::PlaceOver(*_pointer, *target);
    }
}

std::string_view TutorialGameEntry::AdvancedBy() const
{
    return MessageCenter::MESSAGE_BATTLE_START;
}

std::optional<Engine::Vector2> TutorialGameEntry::PointerTarget() const
{
    const UI::UIStagePanel* stage = UI::UIStagePanel::Instance();
    return stage != nullptr ? HintDetail::CentreOfShown(stage->startBtn.Get()) : std::nullopt;
}

void TutorialDestroyTarget::Play()
{
    const Gameplay::GameplayTower* tower = HintDetail::DecisiveTower();
    if (CameraDrag* rig = HintDetail::CameraRig(); rig != nullptr && tower != nullptr)
    {
        Engine::Transform& transform = rig->GetTransform();
        _cameraBefore = transform.Position();
        transform.SetPosition(
            {std::clamp(tower->GetTransform().Position().x, rig->minX, rig->maxX), _cameraBefore->y});
    }
    HintTutorial::Play();
}

void TutorialDestroyTarget::ResetToStart()
{
    HintTutorial::ResetToStart();
    if (CameraDrag* rig = HintDetail::CameraRig(); rig != nullptr && _cameraBefore)
    {
        rig->GetTransform().SetPosition(*_cameraBefore);
    }
    _cameraBefore.reset();
}

std::optional<Engine::Vector2> TutorialDestroyTarget::PointerTarget() const
{
    const Gameplay::GameplayTower* tower = HintDetail::DecisiveTower();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (tower == nullptr || camera == nullptr)
    {
        return std::nullopt;
    }
    return camera->WorldToScreenPoint(tower->GetTransform().Position());
}

std::string_view TutorialMinionSummon::AdvancedBy() const
{
    return MessageCenter::MESSAGE_MINION_SUMMONED;
}

std::optional<Engine::Vector2> TutorialMinionSummon::PointerTarget() const
{
    const UI::UIBattlePanel* panel = UI::UIBattlePanel::Instance();
    if (panel == nullptr)
    {
        return std::nullopt;
    }
    for (const Engine::Ref<Gameplay::MinionCard>& card : panel->cardList)
    {
        if (card && card->Affordable())
        {
            return HintDetail::CentreOfShown(&card->GetSceneObject());
        }
    }
    return std::nullopt;
}

std::string_view TutorialTechSelect::AdvancedBy() const
{
    return MessageCenter::MESSAGE_TECH_SELECTED;
}

std::optional<Engine::Vector2> TutorialTechSelect::PointerTarget() const
{
    const UI::UIWinPanel* win = UI::UIWinPanel::Instance();
    if (win == nullptr || !win->techNode)
    {
        return std::nullopt;
    }
    for (size_t i = 0; i < win->techNode->ChildCount(); ++i)
    {
        if (const std::optional<Engine::Vector2> centre =
                HintDetail::CentreOfShown(&win->techNode->GetChild(i)))
        {
            return centre;
        }
    }
    return std::nullopt;
}

} // namespace Core

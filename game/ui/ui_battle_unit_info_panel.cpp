#include "game/ui/ui_battle_unit_info_panel.h"

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/localization/localization.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "game/core/field_pause.h"
#include "game/gameplay/gameplay_body.h"
#include "game/gameplay/gameplay_unit.h"
#include "game/ui/screen_text.h"

#include <cctype>
#include <limits>

namespace UI
{

namespace UnitInfoDetail
{

constexpr int PRIMARY_BUTTON = 0;
constexpr std::string_view NAME_TERM = "UnitName";
constexpr std::string_view DESC_TERM = "UnitDesc";

/// Whether a press began this frame: the first mouse button went down, or the first touch began.
bool PressBegan()
{
    if (Engine::Input::GetMouseButtonDown(PRIMARY_BUTTON))
    {
        return true;
    }
    return Engine::Input::TouchCount() > 0 && Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Began;
}

Engine::Vector2 PressPoint()
{
    if (Engine::Input::TouchCount() > 0)
    {
        return Engine::Input::GetTouch(0).position;
    }
    return Engine::Input::MousePosition();
}

} // namespace UnitInfoDetail

void UIBattleUnitInfoPanel::Update()
{
    if (!UnitInfoDetail::PressBegan() || IsTouchingUI())
    {
        return;
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr)
    {
        return;
    }
    const Engine::Vector2 point = camera->ScreenToWorldPoint(UnitInfoDetail::PressPoint());
    const auto hit =
        Engine::Physics2D::Raycast(point, Engine::Vector2::Zero(), std::numeric_limits<float>::infinity(),
                                   Engine::Layers::GetMask({"EnemyBody", "MinionBody"}));
    if (!hit || hit->collider == nullptr)
    {
        return;
    }
    const auto* body = hit->collider->GetComponent<Gameplay::GameplayBody>();
    if (body != nullptr && body->unitConfig)
    {
        ShowPanel(*body->unitConfig);
    }
}

bool UIBattleUnitInfoPanel::IsTouchingUI()
{
    for (int i = 0; i < Engine::Input::TouchCount(); ++i)
    {
        if (Engine::EventSystem::IsPointerOverGameObject(Engine::Input::GetTouch(i).fingerId))
        {
            return true;
        }
    }
    return Engine::EventSystem::IsPointerOverGameObject();
}

std::string UIBattleUnitInfoPanel::UnitTermName(const Gameplay::GameplayUnit& unit)
{
    std::string name = TemplateName(unit.GetSceneObject());
    if (Engine::Localization::HasTerm(std::string(UnitInfoDetail::NAME_TERM) + name))
    {
        return name;
    }
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())) != 0)
    {
        name.pop_back();
    }
    return name;
}

void UIBattleUnitInfoPanel::ShowPanel(const Gameplay::GameplayUnit& unit)
{
    if (!root || root->ActiveSelf())
    {
        return;
    }
    if (unitIcon && unit.sprite)
    {
        unitIcon->SetSprite(unit.sprite->GetSprite());
        unitIcon->SetNativeSize();
    }
    const std::string name = UnitTermName(unit);
    if (unitName)
    {
        unitName->SetText(Translate(std::string(UnitInfoDetail::NAME_TERM) + name));
    }
    if (unitDesc)
    {
        unitDesc->SetText(Translate(std::string(UnitInfoDetail::DESC_TERM) + name));
    }
    root->SetActive(true);
    Core::FieldPause::Hold(Core::PauseReason::UnitInfo);
}

void UIBattleUnitInfoPanel::ClosePanel()
{
    if (root)
    {
        root->SetActive(false);
    }
    Core::FieldPause::Release(Core::PauseReason::UnitInfo);
}

} // namespace UI

#pragma once

#include "engine/core/ref.h"
#include "game/core/common/singleton.h"

#include <string>

namespace Engine
{
class Image;
class Label;
class SceneObject;
} // namespace Engine

namespace Gameplay
{
class GameplayUnit;
}

namespace UI
{

/// The unit info panel: a press on a unit of the battlefield (not on the UI) pauses the game and shows
/// the unit's picture, name and description until the panel is closed.
class UIBattleUnitInfoPanel
    : public Engine::ComponentBase<UIBattleUnitInfoPanel, Core::Singleton<UIBattleUnitInfoPanel>>
{
public:
    Engine::Ref<Engine::SceneObject> root;
    Engine::Ref<Engine::Image> unitIcon;
    Engine::Ref<Engine::Label> unitName;
    Engine::Ref<Engine::Label> unitDesc;

    /// Describes `unit` and pauses the game (time scale 0); nothing while the panel is open.
    void ShowPanel(const Gameplay::GameplayUnit& unit);
    /// The close button's handler: hides the panel and sets the time scale back to 1.
    void ClosePanel();
    /// Whether the pointer (any current touch, else the mouse) is over a UI element.
    static bool IsTouchingUI();

    /// The name the unit's terms are built from ("UnitName" + it): its template's name. Copies that a
    /// map numbers to tell them apart ("WatchTower2") go by the name without the number when no term
    /// has the numbered name.
    static std::string UnitTermName(const Gameplay::GameplayUnit& unit);

    void Update() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("root", &UIBattleUnitInfoPanel::root);
        fields.Field("unitIcon", &UIBattleUnitInfoPanel::unitIcon);
        fields.Field("unitName", &UIBattleUnitInfoPanel::unitName);
        fields.Field("unitDesc", &UIBattleUnitInfoPanel::unitDesc);
        fields.Handler("ClosePanel", &UIBattleUnitInfoPanel::ClosePanel);
    }
};

} // namespace UI

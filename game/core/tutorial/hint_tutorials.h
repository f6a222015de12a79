#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector2.h"
#include "game/core/tutorial/tutorial_base.h"

#include <optional>
#include <string_view>

namespace Core
{

/// A tutorial of one step that shows one hint (`_ui`). It may wait for a message, whose dispatch
/// takes the step that completes it, may hold the field still while it plays, and may keep a pointer
/// (`_pointer`, a node of the overlay) over something on screen while the hint shows.
class HintTutorial : public TutorialBase
{
public:
    int32_t MaxStep() const override { return 1; }
    void Play() override;
    void OnNext() override;
    void ResetToStart() override;
    void OnCompleted() override;
    void LateUpdate() override;
    void OnDestroy() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.template Field<Engine::Ref<Engine::SceneObject>>("_ui", &HintTutorial::_ui);
        fields.template Field<Engine::Ref<Engine::SceneObject>>("_pointer", &HintTutorial::_pointer);
        fields.Handler("Next", &TutorialBase::Next);
    }

protected:
    /// The tutorial's visible hint.
    Engine::Ref<Engine::SceneObject> _ui;
    /// Kept over `PointerTarget` while the hint shows; hidden while there is no target.
    Engine::Ref<Engine::SceneObject> _pointer;

private:
    /// The message that advances the tutorial; empty when something calls `Next` itself.
    virtual std::string_view AdvancedBy() const { return {}; }
    /// Whether the field stands still while the tutorial plays.
    virtual bool FreezesField() const { return false; }
    /// The screen point (pixels, origin bottom left) the pointer shows; none for no pointer.
    virtual std::optional<Engine::Vector2> PointerTarget() const { return std::nullopt; }
    void StopListening();
    void PlacePointer();
};

/// The welcome: shown from game entry until the first battle starts ("Message_Game_Start"); the
/// pointer shows the stage screen's start button while it is on screen.
class TutorialGameEntry : public Engine::ComponentBase<TutorialGameEntry, HintTutorial>
{
public:
    TutorialID ID() const override { return TutorialID::Game_Entry; }

private:
    std::string_view AdvancedBy() const override;
    std::optional<Engine::Vector2> PointerTarget() const override;
};

/// The first battle's pause on the building to destroy: the camera turns to it, the pointer marks it,
/// and the hint's own button calls `Next`; the camera goes back when the tutorial ends.
class TutorialDestroyTarget : public Engine::ComponentBase<TutorialDestroyTarget, HintTutorial>
{
public:
    TutorialID ID() const override { return TutorialID::Destroy_Target; }
    void Play() override;
    void ResetToStart() override;

private:
    bool FreezesField() const override { return true; }
    std::optional<Engine::Vector2> PointerTarget() const override;

    /// Where the camera rig stood before it turned to the target.
    std::optional<Engine::Vector2> _cameraBefore;
};

/// The pause of the first two rounds that waits for the player's next summon
/// ("Message_Minion_Summoned"); the pointer shows the first card the budget covers. A tap on a card
/// uses it at once (`MinionCard::TapCard`), so a card works while the field stands still.
class TutorialMinionSummon : public Engine::ComponentBase<TutorialMinionSummon, HintTutorial>
{
public:
    TutorialID ID() const override { return TutorialID::Minion_Summon; }

private:
    std::string_view AdvancedBy() const override;
    bool FreezesField() const override { return true; }
    std::optional<Engine::Vector2> PointerTarget() const override;
};

/// The hint at the first technology choice, until the win panel closes ("Message_Tech_Selected");
/// the pointer shows the first technology offered.
class TutorialTechSelect : public Engine::ComponentBase<TutorialTechSelect, HintTutorial>
{
public:
    TutorialID ID() const override { return TutorialID::Tech_Select; }

private:
    std::string_view AdvancedBy() const override;
    std::optional<Engine::Vector2> PointerTarget() const override;
};

} // namespace Core

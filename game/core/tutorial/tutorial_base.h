#pragma once

#include "engine/core/component.h"
#include "game/core/tutorial/tutorial_system.h"

#include <cstdint>

namespace Core
{

/// One tutorial of the first game, a component under the tutorial overlay. `Play` opens it and takes
/// the first step; each `Next` takes one more, and the step past `MaxStep` completes it, which ends
/// it in `TutorialSystem`.
class TutorialBase : public Engine::Component
{
public:
    /// The step reached, from 0 (not started).
    int32_t CurrentStep = 0;

    virtual TutorialID ID() const = 0;
    /// The last step that shows something; the next `Next` completes the tutorial.
    virtual int32_t MaxStep() const = 0;
    /// Activates the tutorial's own object.
    virtual void Open();
    /// Deactivates it; with `reset`, back to the start (`ResetToStart`).
    virtual void Hide(bool reset);
    /// Back to step 0, nothing shown.
    virtual void ResetToStart();
    /// `Open`, then the first step.
    virtual void Play();
    /// Shows the step just reached.
    virtual void OnNext();
    /// Whether the step just reached is past the last.
    virtual bool CheckComplete();
    /// Ends the tutorial in `TutorialSystem`.
    virtual void OnCompleted();

    /// Takes the next step; past the last, completes.
    void Next();
};

} // namespace Core

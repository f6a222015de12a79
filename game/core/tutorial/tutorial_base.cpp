#include "game/core/tutorial/tutorial_base.h"

namespace Core
{

void TutorialBase::Open()
{
    GetSceneObject().SetActive(true);
}

void TutorialBase::Hide(bool reset)
{
    GetSceneObject().SetActive(false);
    if (reset)
    {
        ResetToStart();
    }
}

void TutorialBase::ResetToStart()
{
    CurrentStep = 0;
}

void TutorialBase::Play()
{
    Open();
    Next();
}

void TutorialBase::OnNext() {}

bool TutorialBase::CheckComplete()
{
    return MaxStep() < CurrentStep;
}

void TutorialBase::OnCompleted()
{
    TutorialSystem::EndPlayingTutorial();
}

void TutorialBase::Next()
{
    CurrentStep += 1;
    if (CheckComplete())
    {
        OnCompleted();
    }
    else
    {
        OnNext();
    }
}

} // namespace Core

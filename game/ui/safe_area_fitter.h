#pragma once

#include "engine/core/component.h"

/// Makes its own rectangle node cover exactly the screen's safe area (the part free of notches and
/// rounded corners), once, when its object is created; later changes of the safe area are not followed.
class SafeAreaFitter final : public Engine::ComponentBase<SafeAreaFitter>
{
public:
    void SetSafeArea();

    void Awake() override { SetSafeArea(); }
};

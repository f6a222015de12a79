#pragma once

#include "engine/core/component.h"

namespace UI
{

/// A human figure of the prison with a look of its own: of the figure's looks (the nodes below it), one
/// drawn uniformly is shown when the figure first appears, the others are hidden. A figure without
/// looks is left as it is.
class UIHumanImage final : public Engine::ComponentBase<UIHumanImage>
{
public:
    void Start() override;
};

} // namespace UI

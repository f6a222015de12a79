#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine
{
class Image;
}

namespace UI
{

/// One technology icon of the battle panel: the image that shows the technology.
class TechIconConfig final : public Engine::ComponentBase<TechIconConfig>
{
public:
    Engine::Ref<Engine::Image> techIcon;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("techIcon", &TechIconConfig::techIcon);
    }
};

} // namespace UI

#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine
{
class Button;
class Image;
class Label;
class SceneObject;
} // namespace Engine

namespace UI
{

/// The visible parts of a technology card, which `TechConfig.RefreshTech` fills in. Any may be empty.
class TechBtnConfig final : public Engine::ComponentBase<TechBtnConfig>
{
public:
    /// The technology's picture.
    Engine::Ref<Engine::Image> techIcon;
    /// Its name and what it does.
    Engine::Ref<Engine::Label> techName;
    Engine::Ref<Engine::Label> techDesc;
    /// Picks the technology.
    Engine::Ref<Engine::Button> techBtn;
    /// The legendary marker, shown on legendary technologies only.
    Engine::Ref<Engine::SceneObject> legend;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("techIcon", &TechBtnConfig::techIcon);
        fields.Field("techName", &TechBtnConfig::techName);
        fields.Field("techDesc", &TechBtnConfig::techDesc);
        fields.Field("techBtn", &TechBtnConfig::techBtn);
        fields.Field("legend", &TechBtnConfig::legend);
    }
};

} // namespace UI

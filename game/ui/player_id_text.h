#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine
{
class Label;
}

/// Shows the player's backend id each time it is enabled: the id once a login has succeeded, nothing
/// before. It does not change while it stays enabled.
class PlayerIdText final : public Engine::ComponentBase<PlayerIdText>
{
public:
    void OnEnable() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("_txt", &PlayerIdText::_txt);
    }

private:
    Engine::Ref<Engine::Label> _txt;
};

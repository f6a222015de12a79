#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine
{
class Label;
}

namespace UI
{

/// The toast template's parts: the label that shows the notice.
class ToastConfig final : public Engine::ComponentBase<ToastConfig>
{
public:
    Engine::Ref<Engine::Label> txtGo;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("txtGo", &ToastConfig::txtGo);
    }
};

} // namespace UI

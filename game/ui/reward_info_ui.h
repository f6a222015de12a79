#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <string>

namespace Engine
{
class Image;
class Label;
} // namespace Engine

namespace UI
{

/// One line of the common reward popup: an icon and an amount.
class RewardInfoUI final : public Engine::ComponentBase<RewardInfoUI>
{
public:
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Label> AmountText;

    /// Writes `count` in decimal; the line keeps its template's icon whatever the `id`.
    void Set(const std::string& id, int32_t count);
    /// Destroys the line's own object.
    void DestoryItself();

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("Icon", &RewardInfoUI::Icon);
        fields.Field("AmountText", &RewardInfoUI::AmountText);
    }
};

} // namespace UI

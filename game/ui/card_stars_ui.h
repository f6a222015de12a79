#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class Image;
class Sprite;
} // namespace Engine

/// A minion's stars as a row of star slots: up to five stars of one tier are shown, the tier's picture
/// telling 1 to 5, 6 to 10 and 11 and more stars apart.
class CardStarsUI final : public Engine::ComponentBase<CardStarsUI>
{
public:
    /// The star pictures of the three tiers (set-up).
    const Engine::Sprite* starIcon1 = nullptr;
    const Engine::Sprite* starIcon2 = nullptr;
    const Engine::Sprite* starIcon3 = nullptr;
    /// The star slots, in order.
    std::vector<Engine::Ref<Engine::Image>> starImageList;

    /// Shows `stars`: none for 0, then 1 to 5 stars of the tier that `stars` falls in; counts above 15
    /// keep cycling through 1 to 5 stars of the third tier.
    void showStars(int32_t stars);

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("starIcon1", &CardStarsUI::starIcon1);
        fields.Field("starIcon2", &CardStarsUI::starIcon2);
        fields.Field("starIcon3", &CardStarsUI::starIcon3);
        fields.Field("starImageList", &CardStarsUI::starImageList);
    }
};

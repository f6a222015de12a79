#include "game/ui/card_stars_ui.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"

namespace CardStarsParts
{
constexpr int32_t STARS_PER_TIER = 5;
} // namespace CardStarsParts

void CardStarsUI::showStars(int32_t stars)
{
    const Engine::Sprite* icon = stars <= CardStarsParts::STARS_PER_TIER       ? starIcon1
                                 : stars <= 2 * CardStarsParts::STARS_PER_TIER ? starIcon2
                                                                               : starIcon3;
    // The remainder takes the dividend's sign, so that 0 stars shows no slot.
    const int32_t shownFrom = (stars - 1) % CardStarsParts::STARS_PER_TIER;
    for (size_t i = 0; i < starImageList.size(); ++i)
    {
        Engine::Image* image = starImageList[i].Get();
        if (image == nullptr)
        {
            continue;
        }
        image->SetSprite(icon);
        image->GetSceneObject().SetActive(shownFrom >= static_cast<int32_t>(i));
    }
}

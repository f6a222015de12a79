#include "game/content/card_recipe.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/builtin_art.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/content/battle_defs.h"
#include "game/content/recipe_parts.h"
#include "game/gameplay/minion_card.h"

#include <string>

namespace Content
{

Engine::SceneObject& BuildMinionCardTemplate(const MinionCardDef& def)
{
    using Engine::RectDef;
    using Engine::Vector2;
    const Vector2 size = def.size;
    Engine::SceneObject& root = Engine::SceneObject::CreateTemplate(def.name);
    root.AddComponent<Engine::RectTransform>().SetSizeDelta(size);
    Engine::UiBuilder::AddImage(root, def.sprite, def.color, Engine::ImageType::Sliced);
    auto& button = root.AddComponent<Engine::Button>();
    auto& card = root.AddComponent<Gameplay::MinionCard>();
    card.cardBtn = &button;
    button.onClick.AddPersistentListener(card, &Gameplay::MinionCard::TapCard);
    card.emptyCostTime = def.emptyCostTime;
    card.showRepeatTip = def.showRepeatTip;
    card.costSaveDiscount = def.costSaveDiscount;
    card.spawnAudio = ClipNamed(def.spawnAudio);

    Engine::SceneObject& icon = Engine::UiBuilder::CreateNode(
        "Icon", root, RectDef::At(def.iconAnchor, Vector2::Zero(), def.iconSize));
    card.icon = &Engine::UiBuilder::AddImage(icon, {});
    card.icon->SetRaycastTarget(false);
    card.icon->SetPreserveAspect(true);

    // The cost sits on a band along the bottom, beside the icon of the budget it is paid from.
    const float costHeight = size.y * def.costBandHeight;
    Engine::SceneObject& band = Engine::UiBuilder::CreateNode(
        "CostBand", root,
        RectDef::At({0.5f, 0.0f}, {0.0f, costHeight * 0.5f + 10.0f}, {size.x - 24.0f, costHeight}));
    Engine::UiBuilder::AddImage(band, Engine::BuiltinSprites::PILL, def.costBandColor,
                                Engine::ImageType::Sliced)
        .SetRaycastTarget(false);
    const float iconSide = costHeight * 0.8f;
    Engine::SceneObject& costIcon = Engine::UiBuilder::CreateNode(
        "CostIcon", band, RectDef::At({0.5f, 0.5f}, {-iconSide * 0.6f, 0.0f}, {iconSide, iconSide}));
    Engine::Image& costImage = Engine::UiBuilder::AddImage(costIcon, def.costIcon);
    costImage.SetRaycastTarget(false);
    costImage.SetPreserveAspect(true);
    Engine::SceneObject& cost = Engine::UiBuilder::CreateNode(
        "Cost", band, RectDef::At({0.5f, 0.5f}, {iconSide * 0.5f, 0.0f}, {size.x * 0.45f, costHeight}));
    card.costText = &Engine::UiBuilder::AddLabel(cost, "0", def.costFontSize);
    card.costText->Style().bold = true;
    card.costText->Style().outlineWidth = 3.0f;

    Engine::SceneObject& repeat = Engine::UiBuilder::CreateNode(
        "RepeatCount", root,
        RectDef::At({1.0f, 1.0f}, Vector2::Zero(), {size.x * def.repeatSize.x, size.y * def.repeatSize.y}));
    Engine::UiBuilder::AddImage(repeat, Engine::BuiltinSprites::PILL, def.repeatColor,
                                Engine::ImageType::Sliced)
        .SetRaycastTarget(false);
    Engine::SceneObject& repeatText = Engine::UiBuilder::CreateNode("Text", repeat, RectDef::Fill());
    card.repeatCountText = &Engine::UiBuilder::AddLabel(repeatText, "x 0", def.repeatFontSize);
    card.repeatCount = &repeat;
    repeat.SetActive(false);

    Engine::Resources::Register(std::string(MINION_CARD_PATH), root);
    return root;
}

} // namespace Content

#include "game/content/card_recipe.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/builtin_art.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/content/asset_json.h"
#include "game/content/recipe_parts.h"
#include "game/gameplay/minion_card.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Content
{

Engine::SceneObject& BuildMinionCardTemplate(const nlohmann::json& values)
{
    using Engine::RectDef;
    using Engine::Vector2;
    const Vector2 size = ReadVector2(values.value("size", nlohmann::json()), {150.0f, 190.0f});
    Engine::SceneObject& root =
        Engine::SceneObject::CreateTemplate(Read<std::string>(values, "name", "MinionCard"));
    root.AddComponent<Engine::RectTransform>().SetSizeDelta(size);
    Engine::UiBuilder::AddImage(root, Engine::BuiltinSprites::PANEL,
                                ReadColor(values.value("color", nlohmann::json())),
                                Engine::ImageType::Sliced);
    auto& button = root.AddComponent<Engine::Button>();
    auto& card = root.AddComponent<Gameplay::MinionCard>();
    card.cardBtn = &button;
    button.onClick.AddPersistentListener(card, &Gameplay::MinionCard::TapCard);
    card.emptyCostTime = Read(values, "emptyCostTime", card.emptyCostTime);
    card.showRepeatTip = Read(values, "showRepeatTip", card.showRepeatTip);
    card.spawnAudio = ReadClip(values, "spawnAudio");

    const Vector2 iconSize = ReadVector2(values.value("iconSize", nlohmann::json()), {100.0f, 100.0f});
    Engine::SceneObject& icon =
        Engine::UiBuilder::CreateNode("Icon", root, RectDef::At({0.5f, 0.6f}, Vector2::Zero(), iconSize));
    card.icon = &Engine::UiBuilder::AddImage(icon, {});
    card.icon->SetRaycastTarget(false);
    card.icon->SetPreserveAspect(true);

    Engine::SceneObject& cost = Engine::UiBuilder::CreateNode(
        "Cost", root, RectDef::At({0.5f, 0.0f}, {0.0f, size.y * 0.15f}, {size.x, size.y * 0.3f}));
    card.costText = &Engine::UiBuilder::AddLabel(cost, "0", Read(values, "costFontSize", 40.0f));
    card.costText->Style().bold = true;

    Engine::SceneObject& repeat = Engine::UiBuilder::CreateNode(
        "RepeatCount", root, RectDef::At({1.0f, 1.0f}, Vector2::Zero(), {size.x * 0.6f, size.y * 0.25f}));
    Engine::UiBuilder::AddImage(repeat, Engine::BuiltinSprites::PILL, Engine::Color::Black().WithAlpha(0.6f),
                                Engine::ImageType::Sliced)
        .SetRaycastTarget(false);
    Engine::SceneObject& repeatText = Engine::UiBuilder::CreateNode("Text", repeat, RectDef::Fill());
    card.repeatCountText =
        &Engine::UiBuilder::AddLabel(repeatText, "x 0", Read(values, "repeatFontSize", 34.0f));
    card.repeatCount = &repeat;
    repeat.SetActive(false);

    Engine::Resources::Register(std::string(MINION_CARD_PATH), root);
    return root;
}

} // namespace Content

#include "game/app/showcase.h"

#include "engine/ads/ad_sdk.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/builtin_art.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "game/content/art/battlefield_art.h"
#include "game/content/palette_asset.h"
#include "game/core/common/battlefield_sorting.h"
#include "game/ui/localized_text.h"

#include <cmath>
#include <string>
#include <vector>

namespace ProjectTarn
{
namespace
{

using namespace Engine;
using namespace Engine::UiBuilder;

/// The game's colours.
const Core::Palette& Colors()
{
    return Core::Palette::Current();
}

/// The world units shown in the band between the top panels and the widgets.
constexpr float CAMERA_Y = -3.4f;
constexpr float HALF_WIDTH = 4.0f;

/// Makes the showcase move and answers its widgets.
class ShowcaseController final : public ComponentBase<ShowcaseController>
{
public:
    void Start() override;
    void Update() override;

    void Count();
    void Spend();
    void Mute(bool on);
    void ToggleMenu();
    void WatchVideo();

    Ref<Label> tapCount;
    Ref<Slider> budget;
    Ref<Label> budgetText;
    Ref<Image> timer;
    Ref<SceneObject> menu;
    Ref<AudioSource> music;
    Ref<AudioSource> effects;
    std::vector<Ref<SceneObject>> bobbing;
    std::vector<Ref<WorldText>> numbers;

private:
    int _taps = 0;
    int _spent = 0;
};

void ShowcaseController::Start()
{
    if (AudioSource* source = music.Get())
    {
        source->SetClip(Audio::FindClip("menu_loop"));
        source->Play();
    }
}

void ShowcaseController::Count()
{
    ++_taps;
    tapCount->SetText("Taps: " + std::to_string(_taps));
    effects->PlayOneShot(Audio::FindClip("summon"));
}

void ShowcaseController::Spend()
{
    _spent = (_spent + 1) % 13;
    budget->SetValue(static_cast<float>(12 - _spent) / 12.0f);
    budgetText->SetText(std::to_string(12 - _spent) + "/12");
    budgetText->SetColor(_spent == 12 ? Colors().costUnaffordable : Colors().costFullPrice);
    effects->PlayOneShot(Audio::FindClip(_spent == 12 ? "denied" : "gold"));
}

void ShowcaseController::Mute(bool on)
{
    music->SetMute(!on);
    effects->SetMute(!on);
}

void ShowcaseController::ToggleMenu()
{
    menu->SetActive(!menu->ActiveSelf());
    effects->PlayOneShot(Audio::FindClip("click"));
}

void ShowcaseController::WatchVideo()
{
    AdSdk::ShowRewardedVideo("Gacha");
}

void ShowcaseController::Update()
{
    if (Input::GetKeyDown(KeyCode::Escape) && !AdSdk::IsShowing())
    {
        ToggleMenu();
    }
    const auto t = static_cast<float>(Time::CurrentTime());
    for (size_t i = 0; i < bobbing.size(); ++i)
    {
        if (SceneObject* unit = bobbing[i].Get())
        {
            Vector2 p = unit->GetTransform().LocalPosition();
            p.y = 0.06f * std::sin(2.0f * 3.14159265f * (1.2f * t + 0.37f * static_cast<float>(i)));
            unit->GetTransform().SetLocalPosition(p);
        }
    }
    for (size_t i = 0; i < numbers.size(); ++i)
    {
        WorldText* number = numbers[i].Get();
        const float phase = std::fmod(t * 0.8f + 0.33f * static_cast<float>(i), 1.0f);
        Vector2 p = number->GetTransform().LocalPosition();
        p.y = 0.9f + phase * 0.8f;
        number->GetTransform().SetLocalPosition(p);
        number->SetAlpha(1.0f - phase * phase);
    }
    if (Image* image = timer.Get())
    {
        image->SetFillAmount(std::fmod(t / 6.0f, 1.0f));
    }
}

SceneObject& Panel(std::string name, SceneObject& parent, const RectDef& rect, const Color& color)
{
    SceneObject& node = CreateNode(std::move(name), parent, rect);
    SceneObject& shadow = CreateNode("Shadow", node, RectDef::Fill(-26.0f));
    shadow.GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, -10.0f});
    shadow.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    AddImage(shadow, BuiltinSprites::PANEL_SHADOW, Colors().panelShadow, ImageType::Sliced)
        .SetRaycastTarget(false);
    AddImage(node, BuiltinSprites::PANEL, color, ImageType::Sliced);
    return node;
}

SceneObject& Icon(std::string name, SceneObject& parent, const RectDef& rect, std::string_view sprite)
{
    SceneObject& node = CreateNode(std::move(name), parent, rect);
    AddImage(node, sprite).SetPreserveAspect(true);
    node.GetComponent<Image>()->SetRaycastTarget(false);
    return node;
}

/// Keeps the label of `node` in the current language: the menu's texts are the game's menu terms.
void Localize(SceneObject& node, std::string term)
{
    auto& text = node.AddComponent<UI::LocalizedText>();
    text.term = std::move(term);
    text.Refresh();
}

void Caption(SceneObject& parent, std::string name, const RectDef& rect, std::string text, float size,
             const Color& color = Color::White(), TextAlignment alignment = TextAlignment::MiddleLeft,
             bool bold = false)
{
    SceneObject& node = CreateNode(std::move(name), parent, rect);
    AddLabel(node, std::move(text), size, color, alignment, bold);
}

void BuildWorld(ShowcaseController& controller)
{
    SceneObject& cameraObject = SceneObject::Create("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetBackgroundColor(Colors().navy);
    camera.SetOrthographicSize(Camera::OrthographicSizeForHalfWidth(HALF_WIDTH));
    cameraObject.GetTransform().SetPosition({0.0f, CAMERA_Y});

    SceneObject& ground = SceneObject::Create("Ground");
    SpriteRenderer& grass = ground.AddComponent<SpriteRenderer>();
    grass.SetSprite(Graphics::FindSprite(std::string(Content::BattlefieldSprites::GRASS).c_str()));
    grass.SetDrawMode(SpriteDrawMode::Tiled);
    grass.SetSize({2.0f * HALF_WIDTH + 1.0f, 3.6f});
    grass.SetSortingLayer(Core::SortingLayers::GROUND);
    ground.GetTransform().SetPosition({0.0f, 0.2f});

    // Whatever the assets name as art stands on the field, in rows that draw front to back.
    std::vector<const Sprite*> art;
    for (const auto& sprite : Graphics::Atlas()->Sprites())
    {
        if (sprite->Name().starts_with("emoji/"))
        {
            art.push_back(sprite.get());
        }
    }
    const size_t shown = std::min<size_t>(art.size(), 12);
    for (size_t i = 0; i < shown; ++i)
    {
        const float x = -HALF_WIDTH + 0.75f + static_cast<float>(i % 6) * 1.3f;
        const float y = i < 6 ? 1.2f : -0.4f;
        SceneObject& unit = SceneObject::Create("Unit" + std::to_string(i));
        unit.GetTransform().SetPosition({x, y});
        SceneObject& shadow = SceneObject::Create("Shadow", &unit);
        SpriteRenderer& shadowRenderer = shadow.AddComponent<SpriteRenderer>();
        shadowRenderer.SetSprite(
            Graphics::FindSprite(std::string(Content::BattlefieldSprites::UNIT_SHADOW).c_str()));
        shadowRenderer.SetSortingLayer(Core::SortingLayers::GROUND);
        shadow.GetTransform().SetLocalScale(0.8f);
        SceneObject& body = SceneObject::Create("Body", &unit);
        SpriteRenderer& renderer = body.AddComponent<SpriteRenderer>();
        renderer.SetSprite(art[i]);
        renderer.SetSortingOrder(Core::SortingOrder(y));
        renderer.SetFlipX(i % 2 == 1);
        body.GetTransform().SetLocalScale(0.9f);
        controller.bobbing.emplace_back(&body);
    }
    const char* damage[] = {"12", "30", "7", "125"};
    const Color tints[] = {Colors().damageByPlayer, Colors().damageToPlayer, Colors().damageByPlayer,
                           Colors().gold};
    for (int i = 0; i < 4; ++i)
    {
        SceneObject& holder = SceneObject::Create("Damage" + std::to_string(i));
        holder.GetTransform().SetPosition({-3.0f + 2.0f * static_cast<float>(i), 0.0f});
        SceneObject& numberObject = SceneObject::Create("Number", &holder);
        WorldText& number = numberObject.AddComponent<WorldText>();
        number.SetSortingLayer(Core::SortingLayers::WORLD_TEXT);
        number.SetText(damage[i]);
        number.SetColor(tints[i]);
        number.Style().fontSize = 0.55f;
        number.Style().outlineWidth = 0.1f;
        controller.numbers.emplace_back(&number);
    }
}

void BuildTopBar(SceneObject& ui)
{
    SceneObject& bar = Panel("TopBar", ui, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-48, 150}}, Colors().panel);
    SceneObject& gold = Panel("Gold", bar, RectDef::At({0, 0.5f}, {28, 0}, {330, 96}), Colors().panelDark);
    Icon("Icon", gold, RectDef::At({0, 0.5f}, {8, 0}, {84, 84}), "icon/gold");
    Caption(gold, "Amount", RectDef::Fill(), "12500", 46, Colors().gold, TextAlignment::MiddleRight, true);
    gold.FindChild("Amount")->GetComponent<RectTransform>()->SetOffsets({100, 0}, {-28, 0});
    SceneObject& gems = Panel("Gems", bar, RectDef::At({0, 0.5f}, {382, 0}, {250, 96}), Colors().panelDark);
    Icon("Icon", gems, RectDef::At({0, 0.5f}, {10, 0}, {80, 80}), "icon/gem");
    Caption(gems, "Amount", RectDef::Fill(), "36", 46, Color::White(), TextAlignment::MiddleRight, true);
    gems.FindChild("Amount")->GetComponent<RectTransform>()->SetOffsets({100, 0}, {-28, 0});
    Button& settings =
        CreateButton("SettingsBtn", bar, RectDef::At({1, 0.5f}, {-24, 4}, {110, 110}), "", Colors().blue);
    Icon("Icon", settings.GetSceneObject(), RectDef::At({0.5f, 0.5f}, {0, 6}, {70, 70}), "icon/settings");
}

void BuildTitle(SceneObject& ui)
{
    SceneObject& title = CreateNode("Title", ui, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -200}, {0, 170}});
    Caption(title, "Name", {{0, 0.45f}, {1, 1}, {0.5f, 0.5f}, {}, {}}, "TARN", 110, Colors().gold,
            TextAlignment::MiddleCenter, true);
    TextStyle& name = title.FindChild("Name")->GetComponent<Label>()->Style();
    name.outlineWidth = 6;
    name.outlineColor = Colors().goldShade;
    Caption(title, "Subtitle", {{0, 0}, {1, 0.45f}, {0.5f, 0.5f}, {}, {}}, "Art showcase · 美术展示", 44,
            Colors().muted, TextAlignment::MiddleCenter);
}

void BuildWidgets(SceneObject& ui, ShowcaseController& controller)
{
    SceneObject& panel =
        Panel("Widgets", ui, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -1000}, {-48, 470}}, Colors().panel);
    Caption(panel, "Heading", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -16}, {-64, 64}}, "Widgets", 40, Colors().muted,
            TextAlignment::MiddleLeft, true);

    // Items are placed by their top-left corner, from the panel's top-left.
    Button& summon = CreateButton("SummonBtn", panel, RectDef::At({0, 1}, {32, -80}, {300, 120}), "Summon",
                                  Colors().green);
    summon.onClick.AddListener(&controller, &ShowcaseController::Count);
    Button& spend =
        CreateButton("SpendBtn", panel, RectDef::At({0, 1}, {356, -80}, {300, 120}), "Spend", Colors().blue);
    spend.onClick.AddListener(&controller, &ShowcaseController::Spend);
    Button& locked = CreateButton("LockedBtn", panel, RectDef::At({0, 1}, {680, -80}, {300, 120}), "Locked",
                                  Colors().grey);
    locked.SetInteractable(false);
    Caption(panel, "TapCount", RectDef::At({0, 1}, {32, -210}, {300, 50}), "Taps: 0", 34, Color::White(),
            TextAlignment::MiddleCenter);
    controller.tapCount = panel.FindChild("TapCount")->GetComponent<Label>();

    // A budget bar like the battle screen's: frame, fill and a count.
    SceneObject& bar = CreateNode("Budget", panel, RectDef::At({0, 1}, {32, -286}, {600, 60}));
    AddImage(bar, BuiltinSprites::PILL_FRAME, Color::White(), ImageType::Sliced);
    SceneObject& fill = CreateNode("Fill", bar, RectDef::Fill());
    fill.GetComponent<RectTransform>()->SetOffsets({5, 5}, {-5, -5});
    AddImage(fill, BuiltinSprites::PILL, Colors().violet, ImageType::Sliced);
    Slider& slider = bar.AddComponent<Slider>();
    slider.SetInteractable(false);
    slider.SetFillRect(fill.GetComponent<RectTransform>());
    slider.SetValueWithoutNotify(1.0f);
    controller.budget = &slider;
    Caption(bar, "Count", RectDef::Fill(), "12/12", 36, Color::White(), TextAlignment::MiddleCenter, true);
    controller.budgetText = bar.FindChild("Count")->GetComponent<Label>();
    controller.budgetText->Style().outlineWidth = 3;

    SceneObject& sound = CreateNode("SoundToggle", panel, RectDef::At({0, 1}, {32, -366}, {90, 90}));
    AddImage(sound, BuiltinSprites::PANEL, Colors().panelDark, ImageType::Sliced);
    SceneObject& check = CreateNode("Check", sound, RectDef::Fill(14));
    Image& checkImage = AddImage(check, BuiltinSprites::CHECK, Colors().green);
    Toggle& toggle = sound.AddComponent<Toggle>();
    toggle.SetCheckGraphic(&checkImage);
    toggle.SetIsOnWithoutNotify(true);
    toggle.onValueChanged.AddListener(&controller, &ShowcaseController::Mute);
    Caption(panel, "SoundLabel", RectDef::At({0, 1}, {146, -381}, {180, 60}), "Sound", 36);

    SceneObject& timer = CreateNode("Timer", panel, RectDef::At({1, 1}, {-32, -270}, {150, 150}));
    AddImage(timer, BuiltinSprites::CIRCLE, Colors().panelDark);
    SceneObject& timerFill = CreateNode("Fill", timer, RectDef::Fill(10));
    Image& radial = AddImage(timerFill, BuiltinSprites::CIRCLE, Colors().gold, ImageType::Filled);
    radial.SetFillMethod(FillMethod::Radial360);
    controller.timer = &radial;
    Icon("Icon", timer, RectDef::Fill(34), "icon/timer");

    Button& video =
        CreateButton("VideoBtn", panel, RectDef::At({1, 1}, {-206, -280}, {130, 130}), "", Colors().red);
    video.onClick.AddListener(&controller, &ShowcaseController::WatchVideo);
    Icon("Icon", video.GetSceneObject(), RectDef::At({0.5f, 0.5f}, {0, 6}, {80, 80}), "icon/video");
}

void BuildFonts(SceneObject& ui)
{
    SceneObject& panel =
        Panel("Fonts", ui, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -1490}, {-48, 280}}, Colors().panel);
    SceneObject& column = CreateNode("Lines", panel, RectDef::Fill(24));
    VerticalLayoutGroup& layout = column.AddComponent<VerticalLayoutGroup>();
    layout.SetSpacing(6);
    const struct
    {
        const char* text;
        float size;
        bool bold;
        Color color;
    } lines[] = {
        {"DejaVu Sans: Summon your army of the dead!", 38, false, Color::White()},
        {"DejaVu Sans Bold: 0123456789 +25% ATK", 38, true, Colors().gold},
        {"文泉驿微米黑：召唤你的亡灵大军！", 40, false, Color::White()},
        {"中文粗体：第 3 关 · 剩余 7/12", 40, true, Colors().mint},
    };
    int index = 0;
    for (const auto& line : lines)
    {
        SceneObject& row =
            CreateNode("Line" + std::to_string(index++), column, RectDef::At({0, 1}, {}, {984, 52}));
        AddLabel(row, line.text, line.size, line.color, TextAlignment::MiddleLeft, line.bold)
            .Style()
            .shrinkToFit = true;
    }
}

void BuildAtlas(SceneObject& ui)
{
    SceneObject& panel =
        Panel("Atlas", ui, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 184}, {-48, 366}}, Colors().panel);
    Caption(panel, "Heading", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-64, 56}},
            "Sprite atlas: " + std::to_string(Graphics::Atlas()->Sprites().size()) +
                " sprites (drag to scroll)",
            34, Colors().muted, TextAlignment::MiddleLeft, true);
    SceneObject& viewport =
        CreateNode("Viewport", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -30}, {-48, -100}});
    AddImage(viewport, BuiltinSprites::PANEL, Colors().panelDark, ImageType::Sliced);
    viewport.AddComponent<RectMask>();
    SceneObject& content = CreateNode("Content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0}});
    GridLayoutGroup& grid = content.AddComponent<GridLayoutGroup>();
    grid.SetCellSize({118, 140});
    grid.SetSpacing({8, 8});
    grid.SetPadding({12, 12, 12, 12});
    grid.SetFitContent(true);
    grid.SetChildAlignment(TextAlignment::UpperCenter);
    for (const auto& sprite : Graphics::Atlas()->Sprites())
    {
        SceneObject& cell = CreateNode("Cell", content, RectDef::At({0, 1}, {}, {118, 140}));
        AddImage(cell, BuiltinSprites::PANEL, Colors().panel, ImageType::Sliced).SetRaycastTarget(false);
        SceneObject& picture =
            CreateNode("Picture", cell, {{0, 0.28f}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -16}});
        Image& image = AddImage(picture, "", Color::White(),
                                sprite->Border().IsZero() ? ImageType::Simple : ImageType::Sliced);
        image.SetSprite(sprite.get());
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        SceneObject& name = CreateNode("Name", cell, {{0, 0}, {1, 0.28f}, {0.5f, 0.5f}, {}, {-8, 0}});
        const std::string& full = sprite->Name();
        AddLabel(name, full.substr(full.find('/') + 1), 20, Colors().muted).Style().shrinkToFit = true;
    }
    ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
    scroll.SetContent(content.GetComponent<RectTransform>());
}

void BuildNav(SceneObject& ui)
{
    SceneObject& nav = Panel("Nav", ui, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {-48, 140}}, Colors().panelDark);
    HorizontalLayoutGroup& row = nav.AddComponent<HorizontalLayoutGroup>();
    row.SetSpacing(16);
    row.SetChildAlignment(TextAlignment::MiddleCenter);
    const char* icons[] = {"icon/castle", "icon/summon", "icon/up", "icon/human"};
    for (int i = 0; i < 4; ++i)
    {
        Button& tab = CreateButton("Tab" + std::to_string(i + 1), nav, RectDef::At({0, 1}, {}, {230, 110}),
                                   "", i == 0 ? Colors().gold : Colors().panel);
        Icon("Icon", tab.GetSceneObject(), RectDef::At({0.5f, 0.5f}, {0, 6}, {76, 76}), icons[i]);
    }
}

void BuildMenu(SceneObject& ui, ShowcaseController& controller)
{
    SceneObject& menu = CreateNode("Menu", ui, RectDef::Fill());
    AddImage(menu, "", Colors().backdrop);
    menu.AddComponent<Button>().onClick.AddListener(&controller, &ShowcaseController::ToggleMenu);
    SceneObject& panel = Panel("Panel", menu, RectDef::At({0.5f, 0.5f}, {}, {760, 620}), Colors().panel);
    Caption(panel, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {0, 90}}, "", 64, Color::White(),
            TextAlignment::MiddleCenter, true);
    Localize(*panel.FindChild("Title"), "UIMenuTitle");
    Caption(panel, "Hint", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 40}, {-80, 140}}, "", 38, Colors().muted,
            TextAlignment::MiddleCenter);
    Localize(*panel.FindChild("Hint"), "UIMenuEscapeHint");
    Button& resume =
        CreateButton("ResumeBtn", panel, RectDef::At({0.5f, 0}, {0, 120}, {420, 130}), "", Colors().green);
    Localize(*resume.GetSceneObject().FindChild("Text"), "UIMenuResume");
    resume.onClick.AddListener(&controller, &ShowcaseController::ToggleMenu);
    menu.SetActive(false);
    controller.menu = &menu;
}

} // namespace

void BuildShowcase()
{
    Content::LoadPalette(Application::AssetsPath());
    SceneObject& ui = CreateCanvas("UI");
    ShowcaseController& controller = ui.AddComponent<ShowcaseController>();
    AudioSource& music = ui.AddComponent<AudioSource>();
    music.SetChannel(AudioChannel::Music);
    music.SetLoop(true);
    controller.music = &music;
    controller.effects = &ui.AddComponent<AudioSource>();
    BuildWorld(controller);
    BuildTopBar(ui);
    BuildTitle(ui);
    BuildWidgets(ui, controller);
    BuildFonts(ui);
    BuildAtlas(ui);
    BuildNav(ui);
    BuildMenu(ui, controller);
}

} // namespace ProjectTarn

#include "engine/ads/ad_overlay.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/builtin_art.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_builder.h"

#include <cmath>

namespace Engine
{
namespace
{

constexpr int OVERLAY_SORTING_ORDER = 30000;

} // namespace

AdOverlay& AdOverlay::Open(float seconds, const AdOverlayStyle& style, std::function<void()> onRewarded,
                           std::function<void()> onClosed)
{
    SceneObject& root = UiBuilder::CreateCanvas("AdOverlay", OVERLAY_SORTING_ORDER);
    AdOverlay& overlay = root.AddComponent<AdOverlay>();
    overlay._style = style;
    overlay._seconds = seconds;
    overlay._onRewarded = std::move(onRewarded);
    overlay._onClosed = std::move(onClosed);
    overlay.Build();
    return overlay;
}

void AdOverlay::Build()
{
    using namespace UiBuilder;
    SceneObject& root = GetSceneObject();
    SceneObject& cover = CreateNode("Cover", root, RectDef::Fill());
    AddImage(cover, "", _style.cover);

    SceneObject& panel =
        CreateNode("Panel", root, RectDef::At({0.5f, 0.5f}, {0.0f, 0.0f}, {940.0f, 1320.0f}));
    SceneObject& shadow = CreateNode("Shadow", panel, RectDef::Fill(-40.0f));
    shadow.GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, -16.0f});
    AddImage(shadow, BuiltinSprites::PANEL_SHADOW, Color::White(), ImageType::Sliced);
    AddImage(panel, BuiltinSprites::PANEL, _style.panel, ImageType::Sliced);

    SceneObject& title =
        CreateNode("Title", panel, RectDef::At({0.5f, 1.0f}, {0.0f, -90.0f}, {820.0f, 90.0f}));
    AddLabel(title, "Rewarded video", 56.0f, Color::White(), TextAlignment::MiddleCenter, true);

    SceneObject& screen =
        CreateNode("Video", panel, RectDef::At({0.5f, 1.0f}, {0.0f, -200.0f}, {820.0f, 600.0f}));
    AddImage(screen, BuiltinSprites::PANEL, _style.screen, ImageType::Sliced);
    SceneObject& glow = CreateNode("Glow", screen, RectDef::At({0.5f, 0.5f}, {}, {520.0f, 520.0f}));
    AddImage(glow, _style.glowSprite, _style.glow);
    SceneObject& spinner = CreateNode("Spinner", screen, RectDef::At({0.5f, 0.5f}, {}, {300.0f, 300.0f}));
    AddImage(spinner, _style.spinnerSprite, _style.accent);
    _spinner = &spinner;
    SceneObject& count = CreateNode("Countdown", screen, RectDef::At({0.5f, 0.5f}, {}, {300.0f, 200.0f}));
    _countdown = &AddLabel(
        count, "",
        TextStyle{
            .fontSize = 110.0f, .bold = true, .outlineWidth = 5.0f, .outlineColor = _style.countdownOutline});

    SceneObject& bar =
        CreateNode("Progress", panel, RectDef::At({0.5f, 0.0f}, {0.0f, 380.0f}, {820.0f, 44.0f}));
    AddImage(bar, BuiltinSprites::PILL_FRAME, Color::White(), ImageType::Sliced);
    SceneObject& fill = CreateNode("Fill", bar, RectDef::Fill());
    fill.GetComponent<RectTransform>()->SetOffsets({4.0f, 4.0f}, {-4.0f, -4.0f});
    AddImage(fill, BuiltinSprites::PILL, _style.accent, ImageType::Sliced);
    Slider& slider = bar.AddComponent<Slider>();
    slider.SetInteractable(false);
    slider.SetFillRect(fill.GetComponent<RectTransform>());
    _progress = &slider;

    SceneObject& hint = CreateNode("Hint", panel, RectDef::At({0.5f, 0.0f}, {0.0f, 300.0f}, {820.0f, 60.0f}));
    _hint = &AddLabel(hint, "Watch to the end to earn the reward", 34.0f, _style.hint);

    Button& close =
        CreateButton("CloseBtn", panel, RectDef::At({0.5f, 0.0f}, {0.0f, 150.0f}, {520.0f, 130.0f}), "Close",
                     _style.closeButton);
    close.onClick.AddListener(this, &AdOverlay::Close);
    _closeText = close.GetSceneObject().FindChild("Text")->GetComponent<Label>();
    _closeImage = close.GetComponent<Image>();
    ShowRemaining();
}

void AdOverlay::ShowRemaining()
{
    const float remaining = std::max(0.0f, _seconds - _elapsed);
    if (Label* countdown = _countdown.Get())
    {
        countdown->SetText(_rewarded ? "\xE2\x9C\x93"
                                     : std::to_string(static_cast<int>(std::ceil(remaining))));
    }
    if (Slider* progress = _progress.Get())
    {
        progress->SetValueWithoutNotify(_seconds > 0.0f ? std::min(_elapsed / _seconds, 1.0f) : 1.0f);
    }
}

void AdOverlay::Update()
{
    if (_closed)
    {
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape))
    {
        Close();
        return;
    }
    // Adverts run on real time: the game may be paused underneath.
    _elapsed += Time::UnscaledDeltaTime();
    if (SceneObject* spinner = _spinner.Get())
    {
        spinner->GetTransform().SetLocalRotation(-std::fmod(_elapsed * 180.0f, 360.0f));
    }
    if (!_rewarded && _elapsed >= _seconds)
    {
        _rewarded = true;
        if (Label* text = _closeText.Get())
        {
            text->SetText("Continue");
        }
        if (Image* image = _closeImage.Get())
        {
            image->SetColor(_style.continueButton);
        }
        if (Label* hint = _hint.Get())
        {
            hint->SetText("Reward earned!");
        }
        if (_onRewarded)
        {
            _onRewarded();
        }
    }
    ShowRemaining();
}

void AdOverlay::Close()
{
    if (_closed)
    {
        return;
    }
    _closed = true;
    Destroy(GetSceneObject());
    if (_onClosed)
    {
        _onClosed();
    }
}

} // namespace Engine

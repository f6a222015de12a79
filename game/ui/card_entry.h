#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

class CardStarsUI;

namespace Engine
{
class Button;
class Image;
class Label;
class SceneObject;
class Slider;
} // namespace Engine

namespace Gameplay
{
class GameplayMinion;
}

namespace UI
{

/// One minion of the collection: picture, name, cost, stars and shard progress, and the button that
/// moves it in or out of the battle deck. Tapping an owned minion's entry opens its upgrade popup; a
/// locked minion's entry is covered and shows how it is unlocked.
class CardEntry final : public Engine::ComponentBase<CardEntry>
{
public:
    /// The minion of this entry: the minion component of its template.
    Engine::Ref<Gameplay::GameplayMinion> minionConfig;
    Engine::Ref<Engine::Image> minionIcon;
    /// The name, or "???" while locked.
    Engine::Ref<Engine::Label> minionName;
    /// The summoning cost, or "?" while locked.
    Engine::Ref<Engine::Label> costText;
    /// Cover shown while locked.
    Engine::Ref<Engine::SceneObject> lockMask;
    /// Moves the minion in or out of the deck.
    Engine::Ref<Engine::Button> battleBtn;
    /// The entry itself; opens the upgrade popup.
    Engine::Ref<Engine::Button> entryUiBtn;
    /// Marker shown while the minion is in the deck.
    Engine::Ref<Engine::SceneObject> battleBtnSelectTag;
    Engine::Ref<CardStarsUI> cardStars;
    /// Shards toward the next star, as a bar and in figures.
    Engine::Ref<Engine::Slider> starProgress;
    Engine::Ref<Engine::Label> starProgressText;
    /// Hint shown while locked.
    Engine::Ref<Engine::SceneObject> unlockHint;
    /// A picture wider than this many UI units is shown this size square (set-up).
    float iconMaxSize = 0.0f;

    /// Redraws the entry from the player's progress.
    void Refresh();
    /// Takes the minion out of the deck, or puts it at the deck's end while the deck has room; the
    /// collection and the battle deck are rebuilt.
    void SwitchCard();

    bool IsLocked() const { return _isLocked; }
    bool InDeck() const { return _inDeck; }

    void Start() override;

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("minionIcon", &CardEntry::minionIcon);
        fields.Field("minionName", &CardEntry::minionName);
        fields.Field("costText", &CardEntry::costText);
        fields.Field("lockMask", &CardEntry::lockMask);
        fields.Field("battleBtn", &CardEntry::battleBtn);
        fields.Field("entryUiBtn", &CardEntry::entryUiBtn);
        fields.Field("battleBtnSelectTag", &CardEntry::battleBtnSelectTag);
        fields.Field("cardStars", &CardEntry::cardStars);
        fields.Field("starProgress", &CardEntry::starProgress);
        fields.Field("starProgressText", &CardEntry::starProgressText);
        fields.Field("unlockHint", &CardEntry::unlockHint);
        fields.Field("iconMaxSize", &CardEntry::iconMaxSize);
        fields.Handler("SwitchCard", &CardEntry::SwitchCard);
    }

private:
    void ShowIcon();

    bool _isLocked = false;
    bool _inDeck = false;
};

} // namespace UI

#pragma once

#include "engine/core/color.h"
#include "engine/core/time_mode.h"
#include "engine/core/vector2.h"
#include "engine/render/animation_clip.h"
#include "engine/render/sprite_drawing.h"
#include "engine/render/text_style.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "game/content/asset_reader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Content
{

/// A colour of a screen: a palette colour by name (looked up when the screen is built, so it follows
/// palette.json), or the literal colour when no name is given.
struct UiColor
{
    std::string paletteName;
    Engine::Color literal = Engine::Color::White();

    Engine::Color Get() const;
};

/// Where a node sits in its parent, in UI units of the 1080 × 1920 portrait reference (see
/// `Engine::RectTransform`).
struct UiRectDef
{
    Engine::Vector2 anchorMin{0.5f, 0.5f};
    Engine::Vector2 anchorMax{0.5f, 0.5f};
    Engine::Vector2 pivot{0.5f, 0.5f};
    Engine::Vector2 position;
    Engine::Vector2 size{100.0f, 100.0f};
    /// Uniform scale of the node and everything below it (a picture drawn larger than its sprite).
    float scale = 1.0f;
};

struct UiImageDef
{
    /// An atlas sprite ("ui/button", "icon/gold", "emoji/🪙"); empty for plain colour.
    std::string sprite;
    UiColor color;
    Engine::ImageType type = Engine::ImageType::Simple;
    Engine::FillMethod fillMethod = Engine::FillMethod::Horizontal;
    Engine::FillOrigin fillOrigin = Engine::FillOrigin::Start;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    bool raycastTarget = true;
    /// The node takes the sprite's size.
    bool nativeSize = false;
    AssetValue source;
};

struct UiTextStyleDef
{
    Engine::TextStyle style;
    UiColor color;
    UiColor outlineColor;
};

struct UiLabelDef
{
    /// The localisation term shown; `follow` keeps the label on it across language changes, otherwise
    /// the term is only the first text of a label that its screen writes.
    std::string term;
    bool follow = false;
    /// A text without words (numbers, signs) shown until the screen writes the label.
    std::string text;
    UiTextStyleDef style;
};

/// A handler of a component that a widget calls: "UIStagePanel.StartBattle" on the nearest node (this
/// one or above) that carries a `UIStagePanel`, or on the node at `target`.
struct UiCallDef
{
    std::string component;
    std::string handler;
    std::string target;
    std::optional<int32_t> intArgument;
    std::optional<std::string> textArgument;
    AssetValue source;
};

struct UiButtonDef
{
    bool interactable = true;
    /// Adds a `ButtonSound`; `sound` names its clip (empty: the game's click sound).
    bool clickSound = true;
    std::string sound;
    std::vector<UiCallDef> onClick;
};

struct UiToggleDef
{
    bool isOn = false;
    bool interactable = true;
    /// The node whose image is the check mark, from the toggle's node.
    std::string check;
    AssetValue source;
    std::vector<UiCallDef> onValueChanged;
};

struct UiSliderDef
{
    float min = 0.0f;
    float max = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    bool interactable = false;
    /// Nodes from the slider's node; empty for none.
    std::string fill;
    std::string handle;
    AssetValue source;
};

struct UiScrollDef
{
    std::string content;
    bool horizontal = false;
    bool vertical = true;
    float sensitivity = 60.0f;
    AssetValue source;
};

struct UiGroupDef
{
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

struct UiLayoutDef
{
    enum class Kind
    {
        Row,
        Column,
        Grid,
    };
    Kind kind = Kind::Column;
    float spacing = 0.0f;
    Engine::Vector2 gridSpacing;
    Engine::LayoutPadding padding;
    Engine::TextAlignment alignment = Engine::TextAlignment::UpperLeft;
    bool fitContent = false;
    Engine::Vector2 cellSize{100.0f, 100.0f};
    int32_t columns = 0;
};

struct UiAnimatorDef
{
    Engine::TimeMode mode = Engine::TimeMode::Scaled;
    std::string defaultState;
    /// Each state's clip; null for an empty state.
    std::vector<std::pair<std::string, std::shared_ptr<const Engine::AnimationClip>>> states;
};

/// A game component on a node with the set-up values of its fields, as the file gives them; the
/// component's type checks and applies them.
struct UiComponentDef
{
    std::string type;
    bool enabled = true;
    std::vector<std::pair<std::string, AssetValue>> fields;
    AssetValue source;
};

/// One node of a screen: its rectangle, widgets, components and children. Sibling names are unique,
/// so a path of names ("Root/Start/Text") finds one node.
struct UiNodeDef
{
    std::string name;
    UiRectDef rect;
    bool active = true;
    /// In the layer: the name under which screens are put into this node.
    std::string slot;
    std::optional<UiImageDef> image;
    std::optional<UiLabelDef> label;
    std::optional<UiButtonDef> button;
    std::optional<UiToggleDef> toggle;
    std::optional<UiSliderDef> slider;
    std::optional<UiScrollDef> scroll;
    bool mask = false;
    std::optional<UiGroupDef> group;
    std::optional<UiLayoutDef> layout;
    bool ignoreLayout = false;
    std::optional<UiAnimatorDef> animator;
    std::vector<UiComponentDef> components;
    std::vector<UiNodeDef> children;
    AssetValue source;
};

/// A screen file: its node, put into a slot of the layer, and the templates it defines (registered as
/// "Prefabs/UI/<name>").
struct UiScreenDef
{
    std::string file;
    std::string slot;
    UiNodeDef node;
    std::vector<UiNodeDef> templates;
    AssetValue source;
};

/// The UI layer: a canvas at a sorting order whose node tree holds the slots.
struct UiLayerDef
{
    std::string file;
    int32_t sortingOrder = 0;
    UiNodeDef node;
};

/// Everything the screens are built from (assets/ui/index.json and the files it names).
struct UiContent
{
    Engine::Vector2 referenceResolution{1080.0f, 1920.0f};
    UiLayerDef layer;
    std::vector<UiScreenDef> screens;
};

/// The resource folder of the screens' templates.
inline constexpr std::string_view UI_TEMPLATE_FOLDER = "Prefabs/UI";

} // namespace Content

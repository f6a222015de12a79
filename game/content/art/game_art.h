#pragma once

#include <string>

namespace Engine
{
class ITextRasterizer;
class SpriteAtlasBuilder;
} // namespace Engine

namespace Content
{

/// Adds the game's art to the atlas being built: the engine's UI shapes, the battlefield's shapes
/// (see `BattlefieldSprites`), the UI icons ("icon/gold", "icon/gem", ...), and every emoji named by
/// an "art" field anywhere in the JSON files of `assetsFolder` and of its screens (ui/ and below), as
/// "emoji/<emoji>" (see
/// `Engine::EmojiSpriteName`).
void AddGameArt(Engine::SpriteAtlasBuilder& builder, Engine::ITextRasterizer& rasterizer,
                const std::string& assetsFolder);

} // namespace Content

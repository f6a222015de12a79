#pragma once

#include <string>

namespace Engine
{
class ITextRasterizer;
class SpriteAtlasBuilder;
} // namespace Engine

namespace ProjectTarn
{

/// Adds the game's art to the atlas being built: the engine's code-drawn shapes, the UI icons
/// ("icon/gold", "icon/gem", ... see `GameIcons`), and every emoji named by an "art" field anywhere in
/// the JSON files of `assetsFolder`, as "emoji/<emoji>" (see `Engine::EmojiSpriteName`).
void AddGameArt(Engine::SpriteAtlasBuilder& builder, Engine::ITextRasterizer& rasterizer,
                const std::string& assetsFolder);

} // namespace ProjectTarn

#pragma once

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class IGraphicsDevice;

/// Every sprite of the game packed onto a few large pictures (pages), one texture each.
class SpriteAtlas
{
public:
    SpriteAtlas() = default;
    SpriteAtlas(SpriteAtlas&&) noexcept = default;
    SpriteAtlas& operator=(SpriteAtlas&&) noexcept = default;

    /// The sprite of that name, or null.
    const Sprite* Find(std::string_view name) const;
    /// Every sprite in the order it was added.
    const std::vector<std::unique_ptr<Sprite>>& Sprites() const { return _sprites; }
    /// The packed pictures, until they are uploaded.
    const std::vector<Bitmap>& Pages() const { return _pages; }

    /// Makes one texture per page on `device` and points every sprite level at it. Unless asked to
    /// keep them (to upload again to another device), it lets go of the pages: the textures then hold
    /// the only copy of the pixels. Uploading an atlas whose pages are gone is an
    /// `InvalidOperationException`.
    void Upload(IGraphicsDevice& device, bool keepPages = false);

private:
    friend class SpriteAtlasBuilder;

    std::vector<std::unique_ptr<Sprite>> _sprites;
    std::map<std::string, Sprite*, std::less<>> _byName;
    std::vector<Bitmap> _pages;
};

/// Collects named pictures and packs them into a `SpriteAtlas`.
class SpriteAtlasBuilder
{
public:
    /// Adds a picture; a later picture of the same name replaces the earlier one.
    void Add(std::string name, Bitmap image, const SpriteSettings& settings = {});
    bool Contains(std::string_view name) const;

    /// Packs everything added so far onto pages of `pageSize` pixels. Small pages keep the start-up
    /// peak low: a page's pixels are held twice only while it is uploaded, and a half-empty page
    /// shrinks to what it holds.
    SpriteAtlas Build(int pageSize = 512) const&;
    /// As above, letting go of each added picture as soon as it is packed; the builder is empty after.
    SpriteAtlas Build(int pageSize = 512) &&;

private:
    struct Entry
    {
        std::string name;
        Bitmap image;
        SpriteSettings settings;
    };
    std::vector<Entry> _entries;
};

} // namespace Engine

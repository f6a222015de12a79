#include "engine/render/sprite_atlas.h"

#include "engine/render/atlas_packer.h"
#include "engine/render/graphics_device.h"
#include "runtime/errors.h"

#include <algorithm>

namespace Engine
{
namespace
{

constexpr int PADDING = 2;
constexpr int SMALLEST_LEVEL = 8;

/// Copies `image` onto `page` at `rect` and repeats its outermost pixels one pixel outwards, so that
/// filtered drawing never picks up a neighbour's colour.
void PlaceExtruded(Bitmap& page, const Bitmap& image, const PixelRect& rect)
{
    if (image.Empty())
    {
        return;
    }
    page.CopyImage(image, rect.x, rect.y);
    const int w = image.Width();
    const int h = image.Height();
    for (int y = -1; y <= h; ++y)
    {
        for (int x = -1; x <= w; ++x)
        {
            if (x >= 0 && x < w && y >= 0 && y < h)
            {
                continue;
            }
            const int px = rect.x + x;
            const int py = rect.y + y;
            if (px >= 0 && py >= 0 && px < page.Width() && py < page.Height())
            {
                page.At(px, py) = image.At(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
            }
        }
    }
}

} // namespace

const Sprite* SpriteAtlas::Find(std::string_view name) const
{
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

void SpriteAtlas::Upload(IGraphicsDevice& device, bool keepPages)
{
    if (_pages.empty() && !_sprites.empty())
    {
        throw Runtime::InvalidOperationException("The sprite atlas was uploaded before and let go of its "
                                                 "pages; build it again for another device.");
    }
    std::vector<TextureId> textures;
    textures.reserve(_pages.size());
    for (Bitmap& page : _pages)
    {
        textures.push_back(device.CreateTexture(page));
        if (!keepPages)
        {
            // Each page goes as soon as its texture holds it, so that the pictures are never all
            // held twice.
            page = Bitmap();
        }
    }
    for (auto& sprite : _sprites)
    {
        for (SpriteLevel& level : sprite->_levels)
        {
            level.texture = textures[static_cast<size_t>(level.page)];
        }
    }
    if (!keepPages)
    {
        _pages.clear();
    }
}

void SpriteAtlasBuilder::Add(std::string name, Bitmap image, const SpriteSettings& settings)
{
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.name == name; });
    if (it != _entries.end())
    {
        *it = {std::move(name), std::move(image), settings};
        return;
    }
    _entries.push_back({std::move(name), std::move(image), settings});
}

bool SpriteAtlasBuilder::Contains(std::string_view name) const
{
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.name == name; });
}

SpriteAtlas SpriteAtlasBuilder::Build(int pageSize) const&
{
    return SpriteAtlasBuilder(*this).Build(pageSize);
}

SpriteAtlas SpriteAtlasBuilder::Build(int pageSize) &&
{
    SpriteAtlas atlas;
    // Every level of every sprite is one packed picture: level `levels[k]` of entry `owners[k]`, the
    // entry's picture itself or a copy shrunk to `sizes[k]`.
    std::vector<size_t> owners;
    std::vector<size_t> levels;
    std::vector<PixelRect> sizes;
    for (size_t i = 0; i < _entries.size(); ++i)
    {
        const Entry& entry = _entries[i];
        int w = entry.image.Width();
        int h = entry.image.Height();
        for (size_t level = 0;; ++level)
        {
            owners.push_back(i);
            levels.push_back(level);
            sizes.push_back({0, 0, std::max(w, 1), std::max(h, 1)});
            if (!entry.settings.mipmaps || std::min(w, h) / 2 < SMALLEST_LEVEL)
            {
                break;
            }
            w = (w + 1) / 2;
            h = (h + 1) / 2;
        }
        atlas._sprites.push_back(
            std::make_unique<Sprite>(entry.name, entry.image.Width(), entry.image.Height(), entry.settings));
        atlas._sprites.back()->_levels.resize(levels.back() + 1);
    }
    AtlasPacker packer(pageSize, PADDING);
    const std::vector<PackedPlace> places = packer.Pack(sizes);
    // Page by page, each added picture is copied and let go of at once: its shrunk levels come later
    // (smaller pictures are packed after larger ones, on the same page or a later one) and are made
    // from its copy on the page. The added pictures and the packed pages are thus never all held at
    // once.
    std::vector<std::vector<size_t>> onPage(packer.Pages().size());
    for (size_t k = 0; k < places.size(); ++k)
    {
        onPage[static_cast<size_t>(places[k].page)].push_back(k);
    }
    for (size_t p = 0; p < onPage.size(); ++p)
    {
        atlas._pages.emplace_back(packer.Pages()[p].width, packer.Pages()[p].height);
        for (size_t k : onPage[p])
        {
            std::vector<SpriteLevel>& spriteLevels = atlas._sprites[owners[k]]->_levels;
            if (levels[k] == 0)
            {
                Bitmap& image = _entries[owners[k]].image;
                PlaceExtruded(atlas._pages[p], image, places[k].rect);
                image = Bitmap();
            }
            else
            {
                const SpriteLevel& full = spriteLevels[0];
                const Bitmap shrunk = atlas._pages[static_cast<size_t>(full.page)].Cropped(full.rect).Resized(
                    sizes[k].width, sizes[k].height);
                PlaceExtruded(atlas._pages[p], shrunk, places[k].rect);
            }
            spriteLevels[levels[k]] = {places[k].page, places[k].rect, 0};
        }
    }
    _entries.clear();
    for (auto& sprite : atlas._sprites)
    {
        atlas._byName[sprite->Name()] = sprite.get();
    }
    return atlas;
}

} // namespace Engine

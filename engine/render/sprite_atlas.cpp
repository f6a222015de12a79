#include "engine/render/sprite_atlas.h"

#include "engine/render/atlas_packer.h"
#include "engine/render/graphics_device.h"
#include "runtime/errors.h"

#include <algorithm>
#include <deque>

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
    for (const Bitmap& page : _pages)
    {
        textures.push_back(device.CreateTexture(page));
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

SpriteAtlas SpriteAtlasBuilder::Build(int pageSize) const
{
    SpriteAtlas atlas;
    // Every level of every sprite is one packed picture; `owners` says whose level it is. The added
    // pictures are packed from where they are; only their shrunk copies are made.
    std::deque<Bitmap> shrunk;
    std::vector<const Bitmap*> pictures;
    std::vector<size_t> owners;
    for (size_t i = 0; i < _entries.size(); ++i)
    {
        const Entry& entry = _entries[i];
        pictures.push_back(&entry.image);
        owners.push_back(i);
        int w = entry.image.Width();
        int h = entry.image.Height();
        while (entry.settings.mipmaps && std::min(w, h) / 2 >= SMALLEST_LEVEL)
        {
            w = (w + 1) / 2;
            h = (h + 1) / 2;
            pictures.push_back(&shrunk.emplace_back(entry.image.Resized(w, h)));
            owners.push_back(i);
        }
        atlas._sprites.push_back(
            std::make_unique<Sprite>(entry.name, entry.image.Width(), entry.image.Height(), entry.settings));
    }
    std::vector<PixelRect> sizes;
    sizes.reserve(pictures.size());
    for (const Bitmap* picture : pictures)
    {
        sizes.push_back({0, 0, std::max(picture->Width(), 1), std::max(picture->Height(), 1)});
    }
    AtlasPacker packer(pageSize, PADDING);
    const std::vector<PackedPlace> places = packer.Pack(sizes);
    for (const PixelRect& page : packer.Pages())
    {
        atlas._pages.emplace_back(page.width, page.height);
    }
    for (size_t k = 0; k < pictures.size(); ++k)
    {
        PlaceExtruded(atlas._pages[static_cast<size_t>(places[k].page)], *pictures[k], places[k].rect);
        atlas._sprites[owners[k]]->_levels.push_back({places[k].page, places[k].rect, 0});
    }
    for (auto& sprite : atlas._sprites)
    {
        atlas._byName[sprite->Name()] = sprite.get();
    }
    return atlas;
}

} // namespace Engine

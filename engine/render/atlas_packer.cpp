#include "engine/render/atlas_packer.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace Engine
{

std::vector<PackedPlace> AtlasPacker::Pack(const std::vector<PixelRect>& sizes)
{
    _pages.clear();
    std::vector<PackedPlace> places(sizes.size());
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first keeps shelves tight; the index breaks ties so the layout is reproducible.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sizes[a].height > sizes[b].height; });

    int page = -1;
    int shelfY = 0;
    int shelfHeight = 0;
    int cursorX = 0;
    auto newPage = [&](int width, int height)
    {
        _pages.push_back({0, 0, width, height});
        ++page;
        shelfY = _padding;
        shelfHeight = 0;
        cursorX = _padding;
    };
    for (size_t index : order)
    {
        const int w = sizes[index].width + _padding;
        const int h = sizes[index].height + _padding;
        if (w + _padding > _pageSize || h + _padding > _pageSize)
        {
            // An oversized picture gets a page of its own, then packing resumes on a fresh page.
            newPage(w + _padding, h + _padding);
            places[index] = {page, {_padding, _padding, sizes[index].width, sizes[index].height}};
            shelfY = _pageSize;
            continue;
        }
        if (page < 0)
        {
            newPage(_pageSize, _pageSize);
        }
        if (cursorX + w > _pageSize)
        {
            shelfY += shelfHeight;
            shelfHeight = 0;
            cursorX = _padding;
        }
        if (shelfY + h > _pageSize)
        {
            newPage(_pageSize, _pageSize);
        }
        places[index] = {page, {cursorX, shelfY, sizes[index].width, sizes[index].height}};
        cursorX += w;
        shelfHeight = std::max(shelfHeight, h);
    }
    ShrinkPages(places);
    return places;
}

void AtlasPacker::ShrinkPages(const std::vector<PackedPlace>& places)
{
    std::vector<PixelRect> used(_pages.size());
    for (const PackedPlace& place : places)
    {
        PixelRect& extent = used[static_cast<size_t>(place.page)];
        extent.width = std::max(extent.width, place.rect.x + place.rect.width + _padding);
        extent.height = std::max(extent.height, place.rect.y + place.rect.height + _padding);
    }
    // Powers of two keep texture coordinates exact fractions of the page size.
    const auto fit = [this](int extent)
    { return std::min(static_cast<int>(std::bit_ceil(static_cast<unsigned>(extent))), _pageSize); };
    for (size_t i = 0; i < _pages.size(); ++i)
    {
        PixelRect& page = _pages[i];
        if (page.width == _pageSize && page.height == _pageSize)
        {
            page.width = fit(used[i].width);
            page.height = fit(used[i].height);
        }
    }
}

} // namespace Engine

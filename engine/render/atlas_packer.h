#pragma once

#include "engine/render/pixel_rect.h"

#include <vector>

namespace Engine
{

/// Where one packed rectangle landed: its page and its place on that page.
struct PackedPlace
{
    int page = 0;
    PixelRect rect;
};

/// Packs rectangles onto square pages in shelves (rows of similar height), keeping `padding` free
/// pixels around each one. Rectangles larger than a page get a page of their own size.
class AtlasPacker
{
public:
    AtlasPacker(int pageSize, int padding) : _pageSize(pageSize), _padding(padding) {}

    /// Places every size (width, height in `sizes[i].width/height`) and returns the places in the same
    /// order. The result is the same for the same input.
    std::vector<PackedPlace> Pack(const std::vector<PixelRect>& sizes);

    /// The width and height of each page used by the last `Pack`.
    const std::vector<PixelRect>& Pages() const { return _pages; }

private:
    int _pageSize;
    int _padding;
    std::vector<PixelRect> _pages;
};

} // namespace Engine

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

/// Packs rectangles onto pages of at most `pageSize` square in shelves (rows of similar height), keeping
/// `padding` free pixels around each one. A page shrinks to the smallest power of two (in each direction)
/// that holds what was packed on it, so that a half-empty page costs no memory for its empty part and
/// texture coordinates stay exact fractions of its size. Rectangles larger than a page get a page of
/// their own size.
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
    void ShrinkPages(const std::vector<PackedPlace>& places);

    int _pageSize;
    int _padding;
    std::vector<PixelRect> _pages;
};

} // namespace Engine

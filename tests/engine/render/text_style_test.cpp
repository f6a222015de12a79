#include "engine/render/text_style.h"

#include <gtest/gtest.h>

namespace Engine
{
namespace
{

struct OutlineCase
{
    float width;
    float pixelsPerUnit;
    int pixels;
};

TEST(TextStyleTest, AnOutlineIsAtLeastOnePixelAndRoundsToTheNearestPixel)
{
    const OutlineCase cases[] = {
        {0.0f, 40.0f, 0}, {-1.0f, 40.0f, 0}, {0.001f, 40.0f, 1}, {0.1f, 25.0f, 3},
        {3.0f, 1.5f, 5},  {3.0f, 1.0f, 3},   {0.1f, 14.0f, 1},
    };
    for (const OutlineCase& c : cases)
    {
        EXPECT_EQ(OutlinePixels(c.width, c.pixelsPerUnit), c.pixels) << c.width << " at " << c.pixelsPerUnit;
    }
}

} // namespace
} // namespace Engine

#include "engine/render/screen.h"

namespace Engine
{
namespace
{

int s_width = 540;
int s_height = 1170;
ScreenRect s_safeArea{0, 0, 540, 1170};

} // namespace

int Screen::Width()
{
    return s_width;
}
int Screen::Height()
{
    return s_height;
}
ScreenRect Screen::SafeArea()
{
    return s_safeArea;
}

void Screen::SetSize(int width, int height)
{
    s_width = width > 0 ? width : 1;
    s_height = height > 0 ? height : 1;
    s_safeArea = {0, 0, static_cast<float>(s_width), static_cast<float>(s_height)};
}

void Screen::SetSafeArea(const ScreenRect& area)
{
    s_safeArea = area;
}

} // namespace Engine

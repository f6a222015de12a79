#include "game/core/common/palette.h"

namespace Core
{
namespace
{

Palette& InstalledPalette()
{
    static Palette s_palette;
    return s_palette;
}

} // namespace

const Palette& Palette::Current()
{
    return InstalledPalette();
}

void Palette::Install(const Palette& palette)
{
    InstalledPalette() = palette;
}

} // namespace Core

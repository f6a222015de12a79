#include "engine/render/graphics.h"

#include "engine/render/sprite_atlas.h"
#include "engine/render/text_cache.h"

#include <memory>

namespace Engine
{
namespace
{

IGraphicsDevice* s_graphicsDevice = nullptr;
ITextRasterizer* s_rasterizer = nullptr;
std::unique_ptr<TextCache> s_texts;
const SpriteAtlas* s_atlas = nullptr;

} // namespace

IGraphicsDevice* Graphics::Device()
{
    return s_graphicsDevice;
}
ITextRasterizer* Graphics::Rasterizer()
{
    return s_rasterizer;
}
TextCache* Graphics::Texts()
{
    return s_texts.get();
}
const SpriteAtlas* Graphics::Atlas()
{
    return s_atlas;
}

const Sprite* Graphics::FindSprite(const char* name)
{
    return s_atlas != nullptr ? s_atlas->Find(name) : nullptr;
}

void Graphics::Install(IGraphicsDevice* device, ITextRasterizer* rasterizer)
{
    s_texts.reset();
    s_graphicsDevice = device;
    s_rasterizer = rasterizer;
    if (device != nullptr && rasterizer != nullptr)
    {
        s_texts = std::make_unique<TextCache>(*device, *rasterizer);
    }
}

void Graphics::SetAtlas(const SpriteAtlas* atlas)
{
    s_atlas = atlas;
}

void Graphics::Uninstall()
{
    s_texts.reset();
    s_graphicsDevice = nullptr;
    s_rasterizer = nullptr;
    s_atlas = nullptr;
}

} // namespace Engine

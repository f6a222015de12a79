#include "engine/platform/sdl/sdl_graphics_device.h"

#include "runtime/errors.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace Engine
{
namespace
{

SDL_Color ToSdl(Color32 c)
{
    return {c.r, c.g, c.b, c.a};
}

[[noreturn]] void Fail(const std::string& what)
{
    throw Runtime::InvalidOperationException(what + ": " + SDL_GetError());
}

} // namespace

SdlGraphicsDevice::SdlGraphicsDevice(int width, int height) : _software(true)
{
    _surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (_surface == nullptr)
    {
        Fail("Cannot make an offscreen surface");
    }
    CreateSoftwareRenderer();
}

SdlGraphicsDevice::SdlGraphicsDevice(SDL_Window* window)
{
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (_renderer == nullptr)
    {
        _renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        _software = true;
    }
    if (_renderer == nullptr)
    {
        Fail("Cannot make a renderer for the window");
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlGraphicsDevice::~SdlGraphicsDevice()
{
    // Destroying the renderer frees its textures.
    SDL_DestroyRenderer(_renderer);
    if (_surface != nullptr)
    {
        SDL_FreeSurface(_surface);
    }
}

void SdlGraphicsDevice::CreateSoftwareRenderer()
{
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (_renderer == nullptr)
    {
        Fail("Cannot make the software renderer");
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void SdlGraphicsDevice::Resize(int width, int height)
{
    if (_surface == nullptr || (width == _surface->w && height == _surface->h))
    {
        return;
    }
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
    _surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (_surface == nullptr)
    {
        Fail("Cannot make an offscreen surface");
    }
    CreateSoftwareRenderer();
    // The old renderer took its textures with it; they are made again from the kept pixels.
    for (auto& [id, texture] : _textures)
    {
        texture.variants = {};
    }
}

TextureId SdlGraphicsDevice::CreateTexture(const Bitmap& image)
{
    Texture texture;
    texture.width = image.Width();
    texture.height = image.Height();
    texture.pixels = image;
    const TextureId id = _nextId++;
    auto [it, inserted] = _textures.emplace(id, std::move(texture));
    if (Variant(it->second, 0) == nullptr)
    {
        _textures.erase(it);
        Fail("Cannot make a texture of " + std::to_string(image.Width()) + "x" +
             std::to_string(image.Height()));
    }
    if (!_software)
    {
        // Only the CPU path reads the pixels again (mirrored copies, a new surface size).
        it->second.pixels = Bitmap();
    }
    return id;
}

SDL_Texture* SdlGraphicsDevice::Variant(Texture& texture, int index)
{
    SDL_Texture*& slot = texture.variants[static_cast<size_t>(index)];
    if (slot != nullptr)
    {
        return slot;
    }
    const Bitmap pixels =
        index == 0 ? texture.pixels : texture.pixels.Flipped((index & 1) != 0, (index & 2) != 0);
    slot = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                             std::max(texture.width, 1), std::max(texture.height, 1));
    if (slot == nullptr)
    {
        return nullptr;
    }
    if (!pixels.Empty())
    {
        std::vector<Uint32> argb(static_cast<size_t>(texture.width) * texture.height);
        SDL_ConvertPixels(texture.width, texture.height, SDL_PIXELFORMAT_RGBA32, pixels.Pixels().data(),
                          texture.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), texture.width * 4);
        SDL_UpdateTexture(slot, nullptr, argb.data(), texture.width * 4);
    }
    SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
    return slot;
}

SDL_Texture* SdlGraphicsDevice::NativeTexture(TextureId texture)
{
    auto it = _textures.find(texture);
    return it == _textures.end() ? nullptr : Variant(it->second, 0);
}

void SdlGraphicsDevice::DestroyTexture(TextureId texture)
{
    auto it = _textures.find(texture);
    if (it == _textures.end())
    {
        return;
    }
    for (SDL_Texture* variant : it->second.variants)
    {
        if (variant != nullptr)
        {
            SDL_DestroyTexture(variant);
        }
    }
    _textures.erase(it);
}

int SdlGraphicsDevice::Width() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlGraphicsDevice::Height() const
{
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void SdlGraphicsDevice::BeginFrame(const Color& clear)
{
    const Color32 c = Color32::From(clear);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
}

void SdlGraphicsDevice::DrawQuad(const QuadDraw& quad)
{
    auto it = _textures.find(quad.texture);
    if (it == _textures.end() || quad.tint.a == 0)
    {
        return;
    }
    Texture& texture = it->second;
    if (quad.angle != 0.0f && _software)
    {
        DrawRotated(quad);
        return;
    }
    SDL_Rect src{quad.source.x, quad.source.y, quad.source.width, quad.source.height};
    const SDL_FRect dst{quad.target.x, quad.target.y, quad.target.width, quad.target.height};
    if (_software)
    {
        const int variant = (quad.flipX ? 1 : 0) + (quad.flipY ? 2 : 0);
        if (quad.flipX)
        {
            src.x = texture.width - src.x - src.w;
        }
        if (quad.flipY)
        {
            src.y = texture.height - src.y - src.h;
        }
        SDL_Texture* sdl = Variant(texture, variant);
        SDL_SetTextureColorMod(sdl, quad.tint.r, quad.tint.g, quad.tint.b);
        SDL_SetTextureAlphaMod(sdl, quad.tint.a);
        // Edges are rounded, not origin and size apart, so that pieces laid side by side (nine-slice
        // parts, tiles) meet without a gap.
        const int x0 = static_cast<int>(std::lround(dst.x));
        const int y0 = static_cast<int>(std::lround(dst.y));
        const SDL_Rect pixels{x0, y0, static_cast<int>(std::lround(dst.x + dst.w)) - x0,
                              static_cast<int>(std::lround(dst.y + dst.h)) - y0};
        if (pixels.w > 0 && pixels.h > 0)
        {
            SDL_RenderCopy(_renderer, sdl, &src, &pixels);
        }
        return;
    }
    SDL_Texture* sdl = texture.variants[0];
    SDL_SetTextureColorMod(sdl, quad.tint.r, quad.tint.g, quad.tint.b);
    SDL_SetTextureAlphaMod(sdl, quad.tint.a);
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0 && quad.angle == 0.0f)
    {
        SDL_RenderCopyF(_renderer, sdl, &src, &dst);
        return;
    }
    const SDL_FPoint center{quad.pivotX, quad.pivotY};
    SDL_RenderCopyExF(_renderer, sdl, &src, &dst, quad.angle, &center, static_cast<SDL_RendererFlip>(flip));
}

void SdlGraphicsDevice::DrawRotated(const QuadDraw& quad)
{
    const float radians = quad.angle * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    const float ox = quad.target.x + quad.pivotX;
    const float oy = quad.target.y + quad.pivotY;
    float u0 = static_cast<float>(quad.source.x);
    float v0 = static_cast<float>(quad.source.y);
    float u1 = static_cast<float>(quad.source.x + quad.source.width);
    float v1 = static_cast<float>(quad.source.y + quad.source.height);
    if (quad.flipX)
    {
        std::swap(u0, u1);
    }
    if (quad.flipY)
    {
        std::swap(v0, v1);
    }
    const float corners[4][4] = {{0, 0, u0, v0},
                                 {quad.target.width, 0, u1, v0},
                                 {quad.target.width, quad.target.height, u1, v1},
                                 {0, quad.target.height, u0, v1}};
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
    {
        const float lx = corners[i][0] - quad.pivotX;
        const float ly = corners[i][1] - quad.pivotY;
        vertices[i] = {ox + lx * cs - ly * sn, oy + lx * sn + ly * cs, quad.tint, corners[i][2],
                       corners[i][3]};
    }
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(quad.texture, vertices, INDICES);
}

void SdlGraphicsDevice::DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                                      std::span<const int> indices)
{
    SDL_Texture* sdl = nullptr;
    float uScale = 0.0f;
    float vScale = 0.0f;
    if (texture != 0)
    {
        auto it = _textures.find(texture);
        if (it == _textures.end())
        {
            return;
        }
        sdl = Variant(it->second, 0);
        SDL_SetTextureColorMod(sdl, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdl, 255);
        uScale = 1.0f / static_cast<float>(std::max(it->second.width, 1));
        vScale = 1.0f / static_cast<float>(std::max(it->second.height, 1));
    }
    std::vector<SDL_Vertex> converted(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        converted[i] = {{vertices[i].x, vertices[i].y},
                        ToSdl(vertices[i].color),
                        {vertices[i].u * uScale, vertices[i].v * vScale}};
    }
    SDL_RenderGeometry(_renderer, sdl, converted.data(), static_cast<int>(converted.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlGraphicsDevice::SetClip(std::optional<PixelRect> clip)
{
    if (!clip)
    {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(_renderer, &rect);
}

void SdlGraphicsDevice::EndFrame()
{
    SDL_RenderPresent(_renderer);
}

Bitmap SdlGraphicsDevice::ReadPixels()
{
    Bitmap image(Width(), Height());
    SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels().data(),
                         image.Width() * 4);
    return image;
}

} // namespace Engine

#include "engine/platform/sdl/sdl_graphics_device.h"

#include "runtime/errors.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <limits>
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
    // The old renderer takes its textures with it; their pixels move to the new one.
    std::vector<std::vector<uint32_t>> kept;
    kept.reserve(_textures.size());
    for (auto& [id, texture] : _textures)
    {
        kept.push_back(ReadBack(texture, {0, 0, texture.width, texture.height}, 0));
    }
    SDL_DestroyRenderer(_renderer);
    _mirrors.clear();
    SDL_FreeSurface(_surface);
    _surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (_surface == nullptr)
    {
        Fail("Cannot make an offscreen surface");
    }
    CreateSoftwareRenderer();
    auto pixels = kept.begin();
    for (auto& [id, texture] : _textures)
    {
        texture.native = MakeTexture(texture.width, texture.height,
                                     pixels->empty() ? nullptr : pixels->data(), texture.width * 4);
        ++pixels;
    }
}

SDL_Texture* SdlGraphicsDevice::MakeTexture(int width, int height, const uint32_t* argb, int pitch)
{
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                          _software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                          std::max(width, 1), std::max(height, 1));
    if (texture == nullptr)
    {
        return nullptr;
    }
    if (argb != nullptr)
    {
        SDL_UpdateTexture(texture, nullptr, argb, pitch);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

std::vector<uint32_t> SdlGraphicsDevice::ReadBack(const Texture& texture, const PixelRect& part, int flips)
{
    // Pixels of the part that lie outside the texture read as transparent.
    std::vector<uint32_t> argb(static_cast<size_t>(std::max(part.width, 0)) * std::max(part.height, 0), 0u);
    void* pixels = nullptr;
    int pitch = 0;
    if (argb.empty() || texture.width == 0 || texture.height == 0 ||
        SDL_LockTexture(texture.native, nullptr, &pixels, &pitch) != 0)
    {
        return argb;
    }
    // The software renderer's textures are surfaces: locking one hands out its very pixels.
    const auto* rows = static_cast<const unsigned char*>(pixels);
    for (int y = 0; y < part.height; ++y)
    {
        const int sourceY = part.y + ((flips & 2) != 0 ? part.height - 1 - y : y);
        if (sourceY < 0 || sourceY >= texture.height)
        {
            continue;
        }
        const auto* row = reinterpret_cast<const uint32_t*>(rows + static_cast<ptrdiff_t>(sourceY) * pitch);
        uint32_t* target = argb.data() + static_cast<size_t>(y) * part.width;
        for (int x = 0; x < part.width; ++x)
        {
            const int sourceX = part.x + ((flips & 1) != 0 ? part.width - 1 - x : x);
            if (sourceX >= 0 && sourceX < texture.width)
            {
                target[x] = row[sourceX];
            }
        }
    }
    SDL_UnlockTexture(texture.native);
    return argb;
}

TextureId SdlGraphicsDevice::CreateTexture(const Bitmap& image)
{
    Texture texture;
    texture.width = image.Width();
    texture.height = image.Height();
    texture.native = MakeTexture(texture.width, texture.height, nullptr, 0);
    if (texture.native == nullptr)
    {
        Fail("Cannot make a texture of " + std::to_string(image.Width()) + "x" +
             std::to_string(image.Height()));
    }
    if (!image.Empty())
    {
        void* pixels = nullptr;
        int pitch = 0;
        if (_software && SDL_LockTexture(texture.native, nullptr, &pixels, &pitch) == 0)
        {
            // Converted straight into the texture: no copy of a large picture is made on the way.
            SDL_ConvertPixels(texture.width, texture.height, SDL_PIXELFORMAT_RGBA32, image.Pixels().data(),
                              texture.width * 4, SDL_PIXELFORMAT_ARGB8888, pixels, pitch);
            SDL_UnlockTexture(texture.native);
        }
        else
        {
            std::vector<uint32_t> argb(static_cast<size_t>(texture.width) * texture.height);
            SDL_ConvertPixels(texture.width, texture.height, SDL_PIXELFORMAT_RGBA32, image.Pixels().data(),
                              texture.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), texture.width * 4);
            SDL_UpdateTexture(texture.native, nullptr, argb.data(), texture.width * 4);
        }
    }
    const TextureId id = _nextId++;
    _textures.emplace(id, texture);
    return id;
}

SDL_Texture* SdlGraphicsDevice::Mirrored(TextureId id, const Texture& texture, const PixelRect& part,
                                         int flips)
{
    const MirrorKey key{id, flips, part.x, part.y, part.width, part.height};
    if (const auto found = _mirrors.find(key); found != _mirrors.end())
    {
        return found->second;
    }
    const std::vector<uint32_t> mirrored = ReadBack(texture, part, flips);
    SDL_Texture* mirror = MakeTexture(part.width, part.height, mirrored.data(), part.width * 4);
    if (mirror != nullptr)
    {
        _mirrors.emplace(key, mirror);
    }
    return mirror;
}

SDL_Texture* SdlGraphicsDevice::NativeTexture(TextureId texture)
{
    auto it = _textures.find(texture);
    return it == _textures.end() ? nullptr : it->second.native;
}

void SdlGraphicsDevice::DestroyTexture(TextureId texture)
{
    auto it = _textures.find(texture);
    if (it == _textures.end())
    {
        return;
    }
    SDL_DestroyTexture(it->second.native);
    _textures.erase(it);
    constexpr int LOWEST = std::numeric_limits<int>::min();
    auto mirror = _mirrors.lower_bound({texture, LOWEST, LOWEST, LOWEST, LOWEST, LOWEST});
    while (mirror != _mirrors.end() && mirror->first.texture == texture)
    {
        SDL_DestroyTexture(mirror->second);
        mirror = _mirrors.erase(mirror);
    }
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
    const Texture& texture = it->second;
    if (quad.angle != 0.0f && _software)
    {
        DrawRotated(quad);
        return;
    }
    SDL_Rect src{quad.source.x, quad.source.y, quad.source.width, quad.source.height};
    if (_software)
    {
        SDL_Texture* sdl = texture.native;
        if (const int flips = (quad.flipX ? 1 : 0) + (quad.flipY ? 2 : 0); flips != 0)
        {
            sdl = Mirrored(quad.texture, texture, quad.source, flips);
            if (sdl == nullptr)
            {
                return;
            }
            src.x = 0;
            src.y = 0;
        }
        SDL_SetTextureColorMod(sdl, quad.tint.r, quad.tint.g, quad.tint.b);
        SDL_SetTextureAlphaMod(sdl, quad.tint.a);
        const PixelRect covered = PixelsCovered(quad.target);
        if (!covered.Empty())
        {
            const SDL_Rect pixels{covered.x, covered.y, covered.width, covered.height};
            SDL_RenderCopy(_renderer, sdl, &src, &pixels);
        }
        return;
    }
    SDL_Texture* sdl = texture.native;
    SDL_SetTextureColorMod(sdl, quad.tint.r, quad.tint.g, quad.tint.b);
    SDL_SetTextureAlphaMod(sdl, quad.tint.a);
    const SDL_FRect dst{quad.target.x, quad.target.y, quad.target.width, quad.target.height};
    const int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0 && quad.angle == 0.0f)
    {
        SDL_RenderCopyF(_renderer, sdl, &src, &dst);
        return;
    }
    const SDL_FPoint center{quad.pivotX, quad.pivotY};
    SDL_RenderCopyExF(_renderer, sdl, &src, &dst, quad.angle, &center, static_cast<SDL_RendererFlip>(flip));
}

PixelRect SdlGraphicsDevice::PixelsCovered(const ScreenRect& target)
{
    // Edges are rounded, not origin and size apart, so that pieces laid side by side (nine-slice parts,
    // tiles) meet without a gap.
    const int x0 = static_cast<int>(std::lround(target.x));
    const int y0 = static_cast<int>(std::lround(target.y));
    return {x0, y0, static_cast<int>(std::lround(target.x + target.width)) - x0,
            static_cast<int>(std::lround(target.y + target.height)) - y0};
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
        sdl = it->second.native;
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

#include "engine/platform/sdl/sdl_surfaces.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace Engine
{

Bitmap ImageFromSurface(SDL_Surface* surface)
{
    if (surface == nullptr)
    {
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr)
    {
        return {};
    }
    Bitmap image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
    {
        std::memcpy(&image.At(0, y),
                    static_cast<const unsigned char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * sizeof(Color32));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

SDL_Surface* SurfaceFromImage(const Bitmap& image)
{
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
    {
        return nullptr;
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < image.Height(); ++y)
    {
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                    &image.At(0, y), static_cast<size_t>(image.Width()) * sizeof(Color32));
    }
    SDL_UnlockSurface(surface);
    return surface;
}

std::string SavePng(const Bitmap& image, const std::string& path)
{
    SDL_Surface* surface = SurfaceFromImage(image);
    if (surface == nullptr)
    {
        return SDL_GetError();
    }
    std::string error;
    if (IMG_SavePNG(surface, path.c_str()) != 0)
    {
        error = SDL_GetError();
    }
    SDL_FreeSurface(surface);
    return error;
}

} // namespace Engine

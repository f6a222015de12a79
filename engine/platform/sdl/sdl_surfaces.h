#pragma once

#include "engine/render/bitmap.h"

#include <string>

struct SDL_Surface;

namespace Engine
{

/// A copy of any SDL surface as a picture (converted to straight RGBA).
Bitmap ImageFromSurface(SDL_Surface* surface);

/// A new SDL surface (RGBA, caller frees it) holding a copy of `image`.
SDL_Surface* SurfaceFromImage(const Bitmap& image);

/// Writes `image` to `path` as PNG; returns an empty string, or why the file could not be written.
std::string SavePng(const Bitmap& image, const std::string& path);

} // namespace Engine

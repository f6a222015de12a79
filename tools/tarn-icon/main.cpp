#include "engine/platform/sdl/sdl_surfaces.h"
#include "engine/platform/sdl/sdl_text_rasterizer.h"
#include "engine/render/bitmap.h"
#include "engine/render/shape_painter.h"
#include "runtime/errors.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <string>

// tarn-icon ASSETS OUT.png: draws the program's icon, as the recipe "icon.json" of the assets folder
// says, with the game's own emoji art on one of its panels. Run at build time for the desktop entry.

namespace
{

Engine::Color ColorOf(const nlohmann::json& rgb)
{
    return {rgb.at(0).get<float>(), rgb.at(1).get<float>(), rgb.at(2).get<float>(), 1.0f};
}

Engine::Bitmap DrawIcon(const nlohmann::json& recipe, Engine::ITextRasterizer& rasterizer)
{
    const int size = recipe.at("size").get<int>();
    Engine::Bitmap icon(size, size);
    const auto side = static_cast<float>(size);
    Engine::ShapePainter(icon).RoundedRect({0.0f, 0.0f, side, side}, recipe.at("cornerRadius").get<float>(),
                                           {ColorOf(recipe.at("top")), ColorOf(recipe.at("bottom")),
                                            recipe.at("borderWidth").get<float>(),
                                            ColorOf(recipe.at("border"))});
    const Engine::Bitmap glyph = rasterizer.RenderEmoji(recipe.at("art").get<std::string>());
    const Engine::PixelRect bounds = glyph.OpaqueBounds();
    if (bounds.Empty())
    {
        throw Runtime::InvalidOperationException("the emoji font has no picture for the icon's art");
    }
    const float scale =
        recipe.at("artSize").get<float>() / static_cast<float>(std::max(bounds.width, bounds.height));
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(bounds.width) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(bounds.height) * scale)));
    icon.DrawImage(glyph.Cropped(bounds).Resized(width, height), (size - width) / 2, (size - height) / 2);
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: tarn-icon ASSETS OUT.png\n";
        return 2;
    }
    const std::string recipePath = std::string(argv[1]) + "/icon.json";
    try
    {
        std::ifstream in(recipePath);
        if (!in)
        {
            throw Runtime::InvalidOperationException("cannot read " + recipePath);
        }
        Engine::SdlTextRasterizer rasterizer;
        const Engine::Bitmap icon = DrawIcon(nlohmann::json::parse(in), rasterizer);
        if (const std::string error = Engine::SavePng(icon, argv[2]); !error.empty())
        {
            throw Runtime::InvalidOperationException("cannot write " + std::string(argv[2]) + ": " + error);
        }
    }
    catch (const std::exception& error)
    {
        std::cerr << "tarn-icon: " << recipePath << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}

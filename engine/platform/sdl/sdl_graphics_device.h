#pragma once

#include "engine/render/graphics_device.h"

#include <array>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace Engine
{

/// Draws with an SDL renderer: the window's own renderer, or SDL's software renderer onto an
/// offscreen surface (no video driver needed), which is how headless runs and tests take pictures.
class SdlGraphicsDevice final : public IGraphicsDevice
{
public:
    /// An offscreen device of width × height pixels drawn by SDL's software renderer.
    SdlGraphicsDevice(int width, int height);
    /// A device drawing into `window` with an accelerated renderer if there is one, else the software
    /// renderer. The window outlives the device.
    explicit SdlGraphicsDevice(SDL_Window* window);
    ~SdlGraphicsDevice() override;
    SdlGraphicsDevice(const SdlGraphicsDevice&) = delete;
    SdlGraphicsDevice& operator=(const SdlGraphicsDevice&) = delete;

    /// Gives an offscreen device a new size (the picture is cleared); a window device follows its
    /// window by itself and ignores this.
    void Resize(int width, int height);
    /// Whether quads are drawn by the CPU (flips then use mirrored copies of textures).
    bool IsSoftware() const { return _software; }

    /// The SDL renderer and the SDL texture behind `texture` (null if unknown), for measuring the
    /// engine against plain SDL drawing on the same renderer.
    SDL_Renderer* NativeRenderer() const { return _renderer; }
    SDL_Texture* NativeTexture(TextureId texture);

    TextureId CreateTexture(const Bitmap& image) override;
    void DestroyTexture(TextureId texture) override;
    int Width() const override;
    int Height() const override;
    void BeginFrame(const Color& clear) override;
    void DrawQuad(const QuadDraw& quad) override;
    void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void SetClip(std::optional<PixelRect> clip) override;
    void EndFrame() override;
    Bitmap ReadPixels() override;

private:
    struct Texture
    {
        /// Index = flipX + 2 × flipY; the mirrored copies are made on first use by the software renderer,
        /// whose flipped copies are otherwise slow.
        std::array<SDL_Texture*, 4> variants{};
        Bitmap pixels;
        int width = 0;
        int height = 0;
    };

    SDL_Texture* Variant(Texture& texture, int index);
    void CreateSoftwareRenderer();
    void DrawRotated(const QuadDraw& quad);

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    TextureId _nextId = 1;
    std::unordered_map<TextureId, Texture> _textures;
};

} // namespace Engine

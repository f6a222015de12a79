#pragma once

#include "engine/render/graphics_device.h"

#include <map>
#include <unordered_map>
#include <vector>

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
    /// Whether quads are drawn by the CPU (flips then use mirrored copies of the parts drawn).
    bool IsSoftware() const { return _software; }

    /// The SDL renderer and the SDL texture behind `texture` (null if unknown), for measuring the
    /// engine against plain SDL drawing on the same renderer.
    SDL_Renderer* NativeRenderer() const { return _renderer; }
    SDL_Texture* NativeTexture(TextureId texture);

    /// The pixels the software renderer fills for an unturned quad drawn at `target`.
    static PixelRect PixelsCovered(const ScreenRect& target);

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
    /// The texture holds the only copy of the pixels: the software renderer's textures are kept
    /// streaming, so that their pixels can be read back to mirror parts of them or to move them to a
    /// renderer of a new size.
    struct Texture
    {
        SDL_Texture* native = nullptr;
        int width = 0;
        int height = 0;
    };

    /// A part of a texture mirrored as a texture of its own: the software renderer's own flipped copies
    /// are slow, and mirroring whole textures would hold a second copy of every atlas page per flip.
    struct MirrorKey
    {
        TextureId texture = 0;
        /// flipX + 2 × flipY.
        int flips = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        friend auto operator<=>(const MirrorKey&, const MirrorKey&) = default;
    };

    /// A new texture of width × height holding `argb` (rows of `width` pixels; none leaves it blank).
    SDL_Texture* MakeTexture(int width, int height, const uint32_t* argb, int pitch);
    /// The pixels of `part` of a software texture as ARGB rows, mirrored by `flips` (flipX + 2 × flipY).
    std::vector<uint32_t> ReadBack(const Texture& texture, const PixelRect& part, int flips);
    SDL_Texture* Mirrored(TextureId id, const Texture& texture, const PixelRect& part, int flips);
    void CreateSoftwareRenderer();
    void DrawRotated(const QuadDraw& quad);

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    TextureId _nextId = 1;
    std::unordered_map<TextureId, Texture> _textures;
    std::map<MirrorKey, SDL_Texture*> _mirrors;
};

} // namespace Engine

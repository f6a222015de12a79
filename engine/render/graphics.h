#pragma once

namespace Engine
{

class IGraphicsDevice;
class ITextRasterizer;
class Sprite;
class SpriteAtlas;
class TextCache;

/// The drawing services of the running game: the output device, the text rasterizer with its cache of
/// text pictures, and the sprite atlas. The platform layer installs them at start-up; components reach
/// them here. Each may be absent (null) in runs that draw nothing.
class Graphics
{
public:
    static IGraphicsDevice* Device();
    static ITextRasterizer* Rasterizer();
    static TextCache* Texts();
    static const SpriteAtlas* Atlas();

    /// The atlas sprite named `name`, or null (also when there is no atlas).
    static const Sprite* FindSprite(const char* name);

    /// Installs a device and rasterizer (either may be null) and makes a fresh text cache for them.
    static void Install(IGraphicsDevice* device, ITextRasterizer* rasterizer);
    /// Installs the atlas; the caller keeps it alive while it is installed.
    static void SetAtlas(const SpriteAtlas* atlas);
    /// Removes everything installed (text pictures are freed).
    static void Uninstall();
};

} // namespace Engine

#pragma once

#include "engine/render/graphics_device.h"
#include "engine/render/text_alignment.h"
#include "engine/render/text_rasterizer.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Engine
{

/// What to draw as a text picture.
struct TextRequest
{
    std::string text;
    FontStyle style;
    /// Lines break before this many pixels; 0 keeps each paragraph on one line.
    int wrapWidth = 0;
    /// Only the column matters: lines are aligned within the picture's width.
    TextAlignment alignment = TextAlignment::MiddleCenter;
    /// Pixels of outline around the glyphs; 0 for none.
    int outline = 0;

    friend bool operator==(const TextRequest&, const TextRequest&) = default;
};

/// A drawn block of text: the glyphs (white, to be tinted), the optional outline picture behind
/// them (same size), and the block's size in pixels, outline included.
struct TextPicture
{
    TextureId glyphs = 0;
    TextureId outline = 0;
    int width = 0;
    int height = 0;
};

/// Draws text blocks once and keeps them as textures while they are used; a block not used for a
/// while is dropped. Measuring does not draw.
class TextCache
{
public:
    TextCache(IGraphicsDevice& device, ITextRasterizer& rasterizer) : _device(device), _rasterizer(rasterizer)
    {
    }
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The picture of `request`, drawn now if it is not cached. Empty text gives a picture without
    /// textures.
    const TextPicture& Get(const TextRequest& request);
    /// The size `Get` would give, in pixels.
    void Measure(const TextRequest& request, int& width, int& height);

    /// Ends a frame: drops blocks unused for `IDLE_FRAMES` frames.
    void EndFrame();
    size_t Size() const { return _entries.size(); }

    ITextRasterizer& Rasterizer() { return _rasterizer; }

    static constexpr int64_t IDLE_FRAMES = 120;

private:
    struct KeyHash
    {
        size_t operator()(const TextRequest& r) const;
    };
    struct Entry
    {
        TextPicture picture;
        int64_t lastUsed = 0;
    };

    IGraphicsDevice& _device;
    ITextRasterizer& _rasterizer;
    std::unordered_map<TextRequest, Entry, KeyHash> _entries;
    int64_t _frame = 0;
};

} // namespace Engine

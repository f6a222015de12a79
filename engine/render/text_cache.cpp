#include "engine/render/text_cache.h"

#include "engine/render/text_layout.h"

#include <algorithm>
#include <functional>

namespace Engine
{
namespace
{

/// The row of the alignment does not change the picture, so requests differing only there share it.
TextRequest ColumnOnly(const TextRequest& request)
{
    TextRequest key = request;
    key.alignment = static_cast<TextAlignment>(static_cast<int>(request.alignment) % 3);
    return key;
}

} // namespace

size_t TextCache::KeyHash::operator()(const TextRequest& r) const
{
    size_t h = std::hash<std::string>()(r.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(r.style.pixelSize));
    mix(r.style.bold ? 1u : 0u);
    mix(static_cast<size_t>(r.wrapWidth));
    mix(static_cast<size_t>(r.alignment));
    mix(static_cast<size_t>(r.outline));
    return h;
}

TextCache::~TextCache()
{
    for (auto& [key, entry] : _entries)
    {
        _device.DestroyTexture(entry.picture.glyphs);
        _device.DestroyTexture(entry.picture.outline);
    }
}

void TextCache::Measure(const TextRequest& request, int& width, int& height)
{
    if (auto it = _entries.find(ColumnOnly(request)); it != _entries.end())
    {
        width = it->second.picture.width;
        height = it->second.picture.height;
        return;
    }
    const std::vector<TextLine> lines =
        LayoutTextLines(_rasterizer, request.text, request.style, request.wrapWidth);
    int widest = 0;
    for (const TextLine& line : lines)
    {
        widest = std::max(widest, line.width);
    }
    const int pad = std::max(request.outline, 0);
    width = request.text.empty() ? 0 : widest + 2 * pad;
    height = request.text.empty()
                 ? 0
                 : static_cast<int>(lines.size()) * _rasterizer.Metrics(request.style).lineHeight + 2 * pad;
}

const TextPicture& TextCache::Get(const TextRequest& request)
{
    const TextRequest key = ColumnOnly(request);
    if (auto it = _entries.find(key); it != _entries.end())
    {
        it->second.lastUsed = _frame;
        return it->second.picture;
    }
    Entry& entry = _entries[key];
    entry.lastUsed = _frame;
    if (request.text.empty())
    {
        return entry.picture;
    }
    const std::vector<TextLine> lines =
        LayoutTextLines(_rasterizer, request.text, request.style, request.wrapWidth);
    const int lineHeight = _rasterizer.Metrics(request.style).lineHeight;
    const int pad = std::max(request.outline, 0);
    int widest = 0;
    for (const TextLine& line : lines)
    {
        widest = std::max(widest, line.width);
    }
    Bitmap glyphs(widest + 2 * pad, static_cast<int>(lines.size()) * lineHeight + 2 * pad);
    Bitmap outline = pad > 0 ? Bitmap(glyphs.Width(), glyphs.Height()) : Bitmap();
    const float column = HorizontalFactor(request.alignment);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (lines[i].text.empty())
        {
            continue;
        }
        const int x = static_cast<int>(static_cast<float>(widest - lines[i].width) * column);
        const int y = static_cast<int>(i) * lineHeight;
        glyphs.DrawImage(_rasterizer.RenderLine(lines[i].text, request.style, 0), x + pad, y + pad);
        if (pad > 0)
        {
            outline.DrawImage(_rasterizer.RenderLine(lines[i].text, request.style, pad), x, y);
        }
    }
    entry.picture.width = glyphs.Width();
    entry.picture.height = glyphs.Height();
    entry.picture.glyphs = _device.CreateTexture(glyphs);
    if (pad > 0)
    {
        entry.picture.outline = _device.CreateTexture(outline);
    }
    return entry.picture;
}

void TextCache::EndFrame()
{
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();)
    {
        if (_frame - it->second.lastUsed > IDLE_FRAMES)
        {
            _device.DestroyTexture(it->second.picture.glyphs);
            _device.DestroyTexture(it->second.picture.outline);
            it = _entries.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

} // namespace Engine

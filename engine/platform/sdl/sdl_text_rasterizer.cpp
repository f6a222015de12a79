#include "engine/platform/sdl/sdl_text_rasterizer.h"

#include "engine/platform/sdl/sdl_surfaces.h"
#include "engine/render/text_layout.h"
#include "runtime/errors.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace Engine
{
namespace
{

void RequireFont(const FontFile& file, int size)
{
    TTF_Font* font = TTF_OpenFont(file.path.c_str(), size);
    if (font == nullptr)
    {
        throw Runtime::InvalidOperationException("The font file " + file.path +
                                                 " cannot be opened; install the Debian package " +
                                                 file.package + ".");
    }
    TTF_CloseFont(font);
}

} // namespace

SdlTextRasterizer::SdlTextRasterizer(FontFiles files) : _files(std::move(files))
{
    if (TTF_Init() != 0)
    {
        throw Runtime::InvalidOperationException(std::string("SDL2_ttf cannot start: ") + TTF_GetError());
    }
    try
    {
        RequireFont(_files.regular, 16);
        RequireFont(_files.bold, 16);
        RequireFont(_files.chinese, 16);
        RequireFont(_files.emoji, EMOJI_BITMAP_SIZE);
    }
    catch (...)
    {
        TTF_Quit();
        throw;
    }
}

SdlTextRasterizer::~SdlTextRasterizer()
{
    for (auto& [key, font] : _fonts)
    {
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

TTF_Font* SdlTextRasterizer::Font(Face face, const FontStyle& style, int outline)
{
    const int size = face == Face::Emoji ? EMOJI_BITMAP_SIZE : std::max(style.pixelSize, 1);
    const bool bold = face != Face::Emoji && style.bold;
    const auto key = std::make_tuple(static_cast<int>(face), size, bold, outline);
    if (auto it = _fonts.find(key); it != _fonts.end())
    {
        return it->second;
    }
    const FontFile& file = face == Face::Emoji     ? _files.emoji
                           : face == Face::Chinese ? _files.chinese
                           : bold                  ? _files.bold
                                                   : _files.regular;
    TTF_Font* font = TTF_OpenFont(file.path.c_str(), size);
    if (font == nullptr)
    {
        throw Runtime::InvalidOperationException("The font file " + file.path +
                                                 " cannot be opened: " + TTF_GetError());
    }
    // The CJK face has no bold cut; SDL2_ttf emboldens it.
    if (face == Face::Chinese && bold)
    {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    _fonts.emplace(key, font);
    return font;
}

std::vector<SdlTextRasterizer::Run> SdlTextRasterizer::SplitRuns(std::string_view utf8,
                                                                 const FontStyle& style)
{
    TTF_Font* latin = Font(Face::Latin, style, 0);
    TTF_Font* chinese = Font(Face::Chinese, style, 0);
    std::vector<Run> runs;
    for (size_t i = 0; i < utf8.size();)
    {
        const auto len = static_cast<size_t>(Utf8SequenceLength(static_cast<unsigned char>(utf8[i])));
        const char32_t c = DecodeUtf8(utf8.substr(i));
        const Face face = TTF_GlyphIsProvided32(latin, c) == 0 && TTF_GlyphIsProvided32(chinese, c) != 0
                              ? Face::Chinese
                              : Face::Latin;
        if (runs.empty() || runs.back().face != face)
        {
            runs.push_back({face, {}});
        }
        runs.back().text.append(utf8.substr(i, len));
        i += len;
    }
    return runs;
}

FontMetrics SdlTextRasterizer::Metrics(const FontStyle& style)
{
    // Both faces share one line box so that a line keeps its height whichever language it holds.
    TTF_Font* latin = Font(Face::Latin, style, 0);
    TTF_Font* chinese = Font(Face::Chinese, style, 0);
    FontMetrics m;
    m.ascent = std::max(TTF_FontAscent(latin), TTF_FontAscent(chinese));
    m.descent = std::max(-TTF_FontDescent(latin), -TTF_FontDescent(chinese));
    m.lineHeight = std::max({TTF_FontLineSkip(latin), TTF_FontLineSkip(chinese), m.ascent + m.descent});
    return m;
}

int SdlTextRasterizer::MeasureWidth(std::string_view utf8, const FontStyle& style)
{
    int total = 0;
    for (const Run& run : SplitRuns(utf8, style))
    {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(Font(run.face, style, 0), run.text.c_str(), &w, &h);
        total += w;
    }
    return total;
}

Bitmap SdlTextRasterizer::RenderLine(std::string_view utf8, const FontStyle& style, int outline)
{
    const FontMetrics metrics = Metrics(style);
    const int pad = std::max(outline, 0);
    Bitmap line(MeasureWidth(utf8, style) + 2 * pad, metrics.lineHeight + 2 * pad);
    int cursor = 0;
    for (const Run& run : SplitRuns(utf8, style))
    {
        TTF_Font* font = Font(run.face, style, pad);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        int advance = 0;
        int h = 0;
        TTF_SizeUTF8(Font(run.face, style, 0), run.text.c_str(), &advance, &h);
        if (surface != nullptr)
        {
            line.DrawImage(ImageFromSurface(surface), cursor,
                           metrics.ascent - TTF_FontAscent(Font(run.face, style, 0)));
            SDL_FreeSurface(surface);
        }
        cursor += advance;
    }
    return line;
}

Bitmap SdlTextRasterizer::RenderEmoji(std::string_view utf8)
{
    TTF_Font* font = Font(Face::Emoji, {}, 0);
    const char32_t first = DecodeUtf8(utf8);
    if (TTF_GlyphIsProvided32(font, first) == 0)
    {
        return {};
    }
    const std::string text(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    Bitmap image = ImageFromSurface(surface);
    SDL_FreeSurface(surface);
    // Each emoji picture is asked for once (it goes into the atlas), yet SDL2_ttf would keep every
    // colour glyph it rendered, megabytes in all; setting the hinting again empties that cache.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return image;
}

} // namespace Engine

#pragma once

#include "engine/render/text_rasterizer.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace Engine
{

/// A font file the game needs and the Debian package that installs it.
struct FontFile
{
    std::string path;
    std::string package;
};

/// The four faces of the game: text, bold text, Chinese text and colour emoji.
struct FontFiles
{
    FontFile regular{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"};
    FontFile bold{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"};
    FontFile chinese{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "fonts-wqy-microhei"};
    FontFile emoji{"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", "fonts-noto-color-emoji"};
};

/// Text and emoji pictures from SDL2_ttf. Fonts are opened per face, size and outline on first use.
class SdlTextRasterizer final : public ITextRasterizer
{
public:
    /// Checks that every font file opens; a missing one raises `Runtime::InvalidOperationException`
    /// whose message names the file and the package that installs it.
    explicit SdlTextRasterizer(FontFiles files = {});
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    FontMetrics Metrics(const FontStyle& style) override;
    int MeasureWidth(std::string_view utf8, const FontStyle& style) override;
    Bitmap RenderLine(std::string_view utf8, const FontStyle& style, int outline) override;
    Bitmap RenderEmoji(std::string_view utf8) override;

    /// The size at which the emoji face holds its bitmaps.
    static constexpr int EMOJI_BITMAP_SIZE = 109;

private:
    enum class Face
    {
        Latin,
        Chinese,
        Emoji
    };
    struct Run
    {
        Face face;
        std::string text;
    };

    _TTF_Font* Font(Face face, const FontStyle& style, int outline);
    std::vector<Run> SplitRuns(std::string_view utf8, const FontStyle& style);

    FontFiles _files;
    std::map<std::tuple<int, int, bool, int>, _TTF_Font*> _fonts;
};

} // namespace Engine

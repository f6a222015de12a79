// bench-deps: engine engine-sdl game-core-common
// One software-rendered frame of a battlefield at 540 × 1170: 300 sprites (some mirrored, all
// sorted by height) and 20 outlined damage numbers drawn by the engine (sorting, placing, picking
// sprite sizes, text from its cache), beside SDL drawing the very same quads as plain texture copies
// on the same renderer.
#include "bench/side_by_side.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_graphics_device.h"
#include "engine/platform/sdl/sdl_text_rasterizer.h"
#include "engine/render/builtin_art.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_cache.h"
#include "engine/render/world_text.h"
#include "engine/ui/frame_renderer.h"
#include "game/core/common/battlefield_sorting.h"
#include "runtime/random.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

using namespace Engine;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 1170;
constexpr int SPRITES = 300;
constexpr int NUMBERS = 20;

/// Passes everything on to the real device and keeps the quads of the frame.
class RecordingDevice final : public IGraphicsDevice
{
public:
    explicit RecordingDevice(SdlGraphicsDevice& device) : _device(device) {}

    TextureId CreateTexture(const Bitmap& image) override { return _device.CreateTexture(image); }
    void DestroyTexture(TextureId texture) override { _device.DestroyTexture(texture); }
    int Width() const override { return _device.Width(); }
    int Height() const override { return _device.Height(); }
    void BeginFrame(const Color& clear) override
    {
        quads.clear();
        _device.BeginFrame(clear);
    }
    void DrawQuad(const QuadDraw& quad) override
    {
        quads.push_back(quad);
        _device.DrawQuad(quad);
    }
    void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override
    {
        _device.DrawTriangles(texture, vertices, indices);
    }
    void SetClip(std::optional<PixelRect> clip) override { _device.SetClip(clip); }
    void EndFrame() override { _device.EndFrame(); }
    Bitmap ReadPixels() override { return _device.ReadPixels(); }

    std::vector<QuadDraw> quads;

private:
    SdlGraphicsDevice& _device;
};

/// The battlefield scene, set up once for both measurements.
struct Battlefield
{
    Battlefield()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Screen::SetSize(WIDTH, HEIGHT);
        Graphics::Install(&device, &rasterizer);
        SpriteAtlasBuilder builder;
        AddBuiltinArt(builder);
        const char* units[] = {"\xF0\x9F\x92\x80", "\xF0\x9F\xA7\x9F", "\xF0\x9F\x91\xBB",
                               "\xF0\x9F\xA7\x9B", "\xF0\x9F\x91\xB9", "\xF0\x9F\x8F\xB0"};
        SpriteSettings settings;
        settings.pixelsPerUnit = 128.0f;
        for (const char* unit : units)
        {
            AddEmojiSprite(builder, rasterizer, EmojiSpriteName(unit), unit, 128, settings);
            art.push_back(EmojiSpriteName(unit));
        }
        atlas = builder.Build();
        atlas.Upload(device);
        Graphics::SetAtlas(&atlas);

        SceneObject& cameraObject = SceneObject::Create("Camera");
        cameraObject.AddComponent<Camera>().SetOrthographicSize(Camera::OrthographicSizeForHalfWidth(4.0f));
        Runtime::Random random(7);
        for (int i = 0; i < SPRITES; ++i)
        {
            SceneObject& unit = SceneObject::Create("Unit");
            const Vector2 position{random.Range(-4.0f, 4.0f), random.Range(-6.0f, 6.0f)};
            unit.GetTransform().SetPosition(position);
            unit.GetTransform().SetLocalScale(random.Range(0.45f, 0.9f));
            SpriteRenderer& renderer = unit.AddComponent<SpriteRenderer>();
            renderer.SetSprite(atlas.Find(art[static_cast<size_t>(i) % art.size()]));
            renderer.SetFlipX(i % 2 == 1);
            renderer.SetSortingOrder(Core::SortingOrder(position.y));
        }
        for (int i = 0; i < NUMBERS; ++i)
        {
            SceneObject& number = SceneObject::Create("Damage");
            number.GetTransform().SetPosition({random.Range(-3.5f, 3.5f), random.Range(-5.0f, 5.0f)});
            WorldText& text = number.AddComponent<WorldText>();
            text.SetSortingLayer(Core::SortingLayers::WORLD_TEXT);
            text.SetText(std::to_string(random.Range(1, 400)));
            text.Style().fontSize = 0.45f;
            text.Style().outlineWidth = 0.1f;
        }
    }

    ~Battlefield() { Graphics::Uninstall(); }

    HeadlessPlatform platform;
    SdlGraphicsDevice device{WIDTH, HEIGHT};
    SdlTextRasterizer rasterizer;
    SpriteAtlas atlas;
    std::vector<std::string> art;
};

Battlefield& Field()
{
    static Battlefield field;
    return field;
}

/// The quads one engine frame of the battlefield draws, as plain SDL copies on the same renderer.
class PlainSdlCopies
{
public:
    PlainSdlCopies(SdlGraphicsDevice& device, const std::vector<QuadDraw>& quads)
        : _renderer(device.NativeRenderer())
    {
        for (const QuadDraw& quad : quads)
        {
            // On the very pixels the device covers with the quad.
            const PixelRect target = SdlGraphicsDevice::PixelsCovered(quad.target);
            _copies.push_back({device.NativeTexture(quad.texture),
                               {quad.source.x, quad.source.y, quad.source.width, quad.source.height},
                               {target.x, target.y, target.width, target.height}});
        }
    }

    void Frame() const
    {
        SDL_SetRenderDrawColor(_renderer, 28, 33, 46, 255);
        SDL_RenderClear(_renderer);
        for (const Copy& copy : _copies)
        {
            SDL_RenderCopy(_renderer, copy.texture, &copy.source, &copy.target);
        }
        SDL_RenderPresent(_renderer);
    }

private:
    struct Copy
    {
        SDL_Texture* texture;
        SDL_Rect source;
        SDL_Rect target;
    };

    SDL_Renderer* _renderer;
    std::vector<Copy> _copies;
};

void BM_EngineFrameBesideSdlCopies(benchmark::State& state)
{
    Battlefield& field = Field();
    RecordingDevice recorder(field.device);
    const auto engineFrame = [&recorder]
    {
        RenderFrame(recorder, Graphics::Texts());
        recorder.EndFrame();
        Graphics::Texts()->EndFrame();
    };
    // One engine frame tells which quads the battlefield needs; SDL then copies exactly those.
    engineFrame();
    const PlainSdlCopies copies(field.device, recorder.quads);
    Bench::SideBySide(state, engineFrame, [&copies] { copies.Frame(); });
    state.counters["quads"] = static_cast<double>(recorder.quads.size());
}
BENCHMARK(BM_EngineFrameBesideSdlCopies)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

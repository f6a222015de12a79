#include "engine/ui/frame_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_device.h"
#include "engine/render/world_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

/// The masks of a node as one clip rectangle in output pixels (y down).
std::optional<PixelRect> ClipOf(const UiNode& node, int screenHeight)
{
    if (node.masks == nullptr || node.masks->empty())
    {
        return std::nullopt;
    }
    float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
    for (const Rect& mask : *node.masks)
    {
        x0 = std::max(x0, mask.x);
        y0 = std::max(y0, mask.y);
        x1 = std::min(x1, mask.x + mask.width);
        y1 = std::min(y1, mask.y + mask.height);
    }
    const int left = static_cast<int>(std::floor(x0));
    const int top = static_cast<int>(std::floor(static_cast<float>(screenHeight) - y1));
    return PixelRect{left, top, std::max(0, static_cast<int>(std::ceil(x1)) - left),
                     std::max(0, static_cast<int>(std::ceil(static_cast<float>(screenHeight) - y0)) - top)};
}

} // namespace

void RenderUi(IGraphicsDevice& device, TextCache* texts)
{
    RunUiLayout();
    const int height = device.Height();
    bool clipped = false;
    WalkUi(
        [&](const UiNode& node)
        {
            const auto graphics = node.object->GetComponents<Graphic>();
            if (graphics.empty())
            {
                return;
            }
            const std::optional<PixelRect> clip = ClipOf(node, height);
            if (clip || clipped)
            {
                device.SetClip(clip);
                clipped = clip.has_value();
            }
            const UiGeometry geometry = UiGeometry::Of(*node.rect, height);
            const UiDrawContext context{&device, texts, node.alpha};
            for (const Graphic* graphic : graphics)
            {
                if (graphic->Enabled())
                {
                    graphic->Draw(context, geometry);
                }
            }
        });
    if (clipped)
    {
        device.SetClip(std::nullopt);
    }
}

void RenderFrame(IGraphicsDevice& device, TextCache* texts)
{
    const Camera* camera = Camera::Main();
    device.BeginFrame(camera != nullptr ? camera->BackgroundColor() : Color::Black());
    if (camera != nullptr)
    {
        WorldView view = camera->View(device.Width(), device.Height());
        view.device = &device;
        view.texts = texts;
        for (const WorldRenderer* renderer : WorldRenderer::DrawList())
        {
            renderer->Draw(view);
        }
    }
    RenderUi(device, texts);
}

} // namespace Engine

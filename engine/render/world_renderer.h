#pragma once

#include "engine/core/component.h"
#include "engine/core/vector2.h"

#include <cstdint>
#include <vector>

namespace Engine
{

class IGraphicsDevice;
class TextCache;

/// How world units map to the output for one frame: the camera's view.
struct WorldView
{
    IGraphicsDevice* device = nullptr;
    TextCache* texts = nullptr;
    /// World point at the centre of the output.
    Vector2 center;
    /// Output pixels per world unit.
    float pixelsPerUnit = 1.0f;
    int width = 0;
    int height = 0;

    /// The output pixel (x right, y down from the top-left corner) of a world point.
    Vector2 ToPixels(Vector2 world) const
    {
        return {(world.x - center.x) * pixelsPerUnit + static_cast<float>(width) * 0.5f,
                static_cast<float>(height) * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
};

/// Base of everything drawn in the world (sprites, world text). Enabled renderers on active objects
/// are drawn each frame by layer, then by sorting order (lower orders behind), then by the order in
/// which they were enabled. Layers are plain ordered ids that the game names: a higher layer always
/// draws over a lower one, whatever the sorting orders. Renderers start on layer 0 at order 0.
class WorldRenderer : public Component
{
public:
    WorldRenderer() = default;
    WorldRenderer(const WorldRenderer& other);
    ~WorldRenderer() override;

    int32_t SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int32_t layer) { _sortingLayer = layer; }
    /// Lower orders draw behind higher ones within a layer.
    int32_t SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int32_t order) { _sortingOrder = order; }

    /// Draws this renderer for `view`.
    virtual void Draw(const WorldView& view) const = 0;

    /// The renderers to draw this frame (active and enabled), in drawing order.
    static std::vector<const WorldRenderer*> DrawList();

    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t _sortingLayer = 0;
    int32_t _sortingOrder = 0;
    uint64_t _enableSequence = 0;
    int32_t _slot = -1;
};

} // namespace Engine

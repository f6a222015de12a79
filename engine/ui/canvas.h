#pragma once

#include "engine/core/component.h"
#include "engine/core/vector2.h"

#include <vector>

namespace Engine
{

/// How a canvas turns the screen into UI units.
enum class CanvasScaleMode
{
    /// The reference resolution always fits: the smaller of the width and height ratios.
    Expand,
    /// A blend of the width ratio (match 0) and the height ratio (match 1), on a log scale.
    MatchWidthOrHeight,
};

/// The root of a UI tree, drawn over the world and over canvases of lower sorting order. Its object
/// gets a rectangle node covering the screen in UI units: the reference resolution (portrait, 1080 ×
/// 1920 unless set) scaled to the window, so that a layout made for the reference fits every window.
class Canvas final : public ComponentBase<Canvas>
{
public:
    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; }
    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match) { _match = match; }
    /// Canvases draw in this order (higher on top); equal orders in the order they were enabled.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// Screen pixels per UI unit for the current screen.
    float ScaleFactor() const;
    /// Size of the canvas in UI units for the current screen.
    Vector2 Size() const;

    /// Fits the canvas's node to the current screen; the layout pass calls it every frame.
    void FitToScreen();

    /// Enabled canvases in drawing order (bottom first).
    static std::vector<Canvas*> Ordered();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 _referenceResolution{1080.0f, 1920.0f};
    CanvasScaleMode _scaleMode = CanvasScaleMode::Expand;
    float _match = 0.0f;
    int _sortingOrder = 0;
    uint64_t _sequence = 0;
    bool _listed = false;
};

} // namespace Engine

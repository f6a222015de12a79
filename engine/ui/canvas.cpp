#include "engine/ui/canvas.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

std::vector<Canvas*> s_canvases;
uint64_t s_canvasSequence = 0;

} // namespace

Canvas::Canvas(const Canvas& other)
    : ComponentBase(other), _referenceResolution(other._referenceResolution), _scaleMode(other._scaleMode),
      _match(other._match), _sortingOrder(other._sortingOrder)
{
}

Canvas::~Canvas()
{
    OnDisable();
}

void Canvas::Awake()
{
    if (GetComponent<RectTransform>() == nullptr)
    {
        GetSceneObject().AddComponent<RectTransform>();
    }
    FitToScreen();
}

void Canvas::OnEnable()
{
    if (!_listed)
    {
        _sequence = ++s_canvasSequence;
        s_canvases.push_back(this);
        _listed = true;
    }
}

void Canvas::OnDisable()
{
    if (_listed)
    {
        s_canvases.erase(std::find(s_canvases.begin(), s_canvases.end(), this));
        _listed = false;
    }
}

std::vector<Canvas*> Canvas::Ordered()
{
    std::vector<Canvas*> ordered = s_canvases;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Canvas* a, const Canvas* b)
                     {
                         return a->_sortingOrder != b->_sortingOrder ? a->_sortingOrder < b->_sortingOrder
                                                                     : a->_sequence < b->_sequence;
                     });
    return ordered;
}

float Canvas::ScaleFactor() const
{
    const float wr = static_cast<float>(Screen::Width()) / std::max(_referenceResolution.x, 1.0f);
    const float hr = static_cast<float>(Screen::Height()) / std::max(_referenceResolution.y, 1.0f);
    if (_scaleMode == CanvasScaleMode::Expand)
    {
        return std::min(wr, hr);
    }
    const float match = std::clamp(_match, 0.0f, 1.0f);
    return std::exp2(std::log2(wr) * (1.0f - match) + std::log2(hr) * match);
}

Vector2 Canvas::Size() const
{
    const float scale = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
}

void Canvas::FitToScreen()
{
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr)
    {
        return;
    }
    // The canvas's own space is UI units; its transform maps them onto screen pixels.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(Size());
    Transform& transform = GetTransform();
    transform.SetLocalScale(ScaleFactor());
    transform.SetLocalRotation(0.0f);
    transform.SetPosition(
        {static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f});
}

} // namespace Engine

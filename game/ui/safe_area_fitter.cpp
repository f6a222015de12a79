#include "game/ui/safe_area_fitter.h"

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

void SafeAreaFitter::SetSafeArea()
{
    auto* rect = GetComponent<Engine::RectTransform>();
    const auto width = static_cast<float>(Engine::Screen::Width());
    const auto height = static_cast<float>(Engine::Screen::Height());
    if (rect == nullptr || width <= 0.0f || height <= 0.0f)
    {
        return;
    }
    const Engine::ScreenRect safe = Engine::Screen::SafeArea();
    rect->SetAnchors({safe.x / width, safe.y / height},
                     {(safe.x + safe.width) / width, (safe.y + safe.height) / height});
    rect->SetAnchoredPosition({});
    rect->SetSizeDelta({});
}

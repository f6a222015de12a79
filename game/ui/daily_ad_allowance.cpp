#include "game/ui/daily_ad_allowance.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "game/ui/screen_text.h"

namespace UI
{

int32_t DailyAdAllowance::Today()
{
    return Engine::Time::LocalDayOfYear();
}

int32_t DailyAdAllowance::Refresh(int32_t today)
{
    if (_lastDay != today)
    {
        _used = 0;
    }
    return _allowed - _used;
}

void DailyAdAllowance::CountVideo(int32_t today)
{
    _used = _lastDay == today ? _used + 1 : 1;
    _lastDay = today;
}

void DailyAdAllowance::RefreshButton(int32_t today, Engine::SceneObject* button, Engine::Label* countText,
                                     bool offered)
{
    const int32_t remaining = Refresh(today);
    const bool shown = offered && remaining > 0;
    if (shown && countText != nullptr)
    {
        countText->SetText(CountText(remaining, _allowed));
    }
    if (button != nullptr)
    {
        button->SetActive(shown);
    }
}

} // namespace UI

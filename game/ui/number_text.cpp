#include "game/ui/number_text.h"

#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "game/ui/screen_text.h"

#include <cmath>

namespace UI
{

void NumberText::Show(int64_t value)
{
    _shown = value;
    if (auto* label = GetComponent<Engine::Label>())
    {
        label->SetText(FormatText(format, {std::to_string(value)}));
    }
}

void NumberText::Update()
{
    if (_shown != _value && !_count.IsActive())
    {
        Show(_value);
    }
}

void NumberText::SetValue(int64_t value)
{
    _count.Kill();
    _value = value;
    Show(value);
}

void NumberText::CountTo(int64_t value)
{
    _count.Kill();
    _value = value;
    const int64_t from = _shown;
    if (countSeconds <= 0.0f || from == value)
    {
        Show(value);
        return;
    }
    // The share of the way is tweened, not the number, which a float would round above 2^24.
    _count = Engine::Tweens::Value(this, 0.0f, 1.0f, countSeconds,
                                   [this, from, value](float share)
                                   {
                                       const double step = static_cast<double>(value - from) * share;
                                       Show(from + static_cast<int64_t>(std::llround(step)));
                                   })
                 .SetTimeMode(Engine::TimeMode::Unscaled)
                 .OnComplete([this, value] { Show(value); });
}

} // namespace UI

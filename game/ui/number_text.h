#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween.h"

#include <cstdint>
#include <string>

namespace UI
{

/// Shows a whole number (plain decimal, no grouping) on the label of its object, in `format`; a new
/// value can count up or down to it from the one shown, on unscaled time, so that it also runs while
/// the game stands still.
class NumberText final : public Engine::ComponentBase<NumberText>
{
public:
    /// Seconds a count takes (set-up).
    float countSeconds = 0.5f;
    /// Where the number goes: "{0}", "+{0}" (set-up).
    std::string format = "{0}";

    /// The number last asked for (the end of a count that is still running).
    int64_t Value() const { return _value; }
    /// Shows `value` at once, ending a running count.
    void SetValue(int64_t value);
    /// Counts from the number shown to `value` over `countSeconds`.
    void CountTo(int64_t value);

    /// A count stopped from outside (loading a level stops every tween) still ends on its value.
    void Update() override;
    void OnDestroy() override { _count.Kill(); }

    template <class Fields> static void SetUpFields(Fields& fields)
    {
        fields.Field("countSeconds", &NumberText::countSeconds);
        fields.Field("format", &NumberText::format);
    }

private:
    void Show(int64_t value);

    int64_t _value = 0;
    int64_t _shown = 0;
    Engine::Tween _count;
};

} // namespace UI

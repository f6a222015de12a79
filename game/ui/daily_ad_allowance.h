#pragma once

#include <cstdint>

namespace Engine
{
class Label;
class SceneObject;
} // namespace Engine

namespace UI
{

/// The rewarded videos a screen allows per day, over that screen's three fields: the videos used on
/// the last-use day, the videos allowed per day, and the last-use day (the day of the year of the
/// local date, 1 to 366, without the year, so the same day of the next year counts as the same day).
/// The used count and the day are saved with the game.
class DailyAdAllowance
{
public:
    DailyAdAllowance(int32_t& usedCount, int32_t allowedPerDay, int32_t& lastUseDay)
        : _used(usedCount), _allowed(allowedPerDay), _lastDay(lastUseDay)
    {
    }

    /// Today for the allowance: the local day of the year.
    static int32_t Today();

    /// Starts a new day's count when `today` is not the last-use day (the day itself stays) and
    /// returns the videos left today (0 or less when none).
    int32_t Refresh(int32_t today);
    /// Counts a video completed `today`: one more on the last-use day, else the first of a new day.
    void CountVideo(int32_t today);
    /// The redraw of a screen's video button: with videos left today (and `offered`), `countText`
    /// shows "{0}/{1}" with the videos left and allowed and `button` is shown; otherwise `button` is
    /// hidden and `countText` keeps what it showed. Either may be null.
    void RefreshButton(int32_t today, Engine::SceneObject* button, Engine::Label* countText,
                       bool offered = true);

private:
    int32_t& _used;
    int32_t _allowed;
    int32_t& _lastDay;
};

} // namespace UI

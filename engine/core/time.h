#pragma once

#include <cstdint>

namespace Engine
{

/// Frame time of the engine. Scaled time stops while the time scale is 0; unscaled time and the real
/// clock keep going. Read it from hooks; the engine host advances it once per frame.
class Time
{
public:
    /// Scaled seconds of this frame (the fixed step while fixed updates run).
    static float DeltaTime();
    /// Real seconds of this frame, clamped to `MaximumDeltaTime`.
    static float UnscaledDeltaTime();
    /// Scaled seconds since start-up, at the beginning of this frame.
    static double CurrentTime();
    /// Unscaled seconds since start-up, at the beginning of this frame.
    static double UnscaledTime();
    /// Real seconds since start-up (not clamped); the clock the runtime dispatcher follows.
    static double RealtimeSinceStartup();
    /// Frames begun since start-up; the first frame is 1.
    static int64_t FrameCount();

    static float TimeScale();
    /// Takes effect from the next frame; the last writer wins. Negative values are taken as 0.
    static void SetTimeScale(float scale);

    /// The physics step on scaled time, 0.02 s.
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Scaled time of the current (or last) fixed step.
    static double FixedTime();
    /// Whether fixed updates are running right now.
    static bool InFixedTimeStep();

    /// The longest frame the engine accounts for; longer frames are clamped to it (1/3 s).
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    /// The day of the year of the local calendar, 1 to 366, read from the process clock (which tests
    /// replace with `Runtime::DateTimeOffset::SetClock`).
    static int LocalDayOfYear();

    /// Starts a frame that lasted `realSeconds`. Called by the engine host.
    static void BeginFrame(double realSeconds);
    /// Runs the fixed-step loop: true (and one step advanced) while another fixed step fits into the
    /// scaled time of this frame. A loop condition of the frame loop's fixed-update phase.
    static bool NextFixedStep();
    /// Back to start-up values (time 0, scale 1, frame 0). Called by the engine host.
    static void Reset();
};

} // namespace Engine

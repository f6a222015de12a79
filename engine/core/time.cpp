#include "engine/core/time.h"

#include "runtime/date_time_offset.h"

#include <algorithm>

namespace Engine
{
namespace
{
constexpr float DEFAULT_FIXED_DELTA = 0.02f;
constexpr float DEFAULT_MAXIMUM_DELTA = 1.0f / 3.0f;
// The least the fixed step and the frame cap can be set to.
constexpr float SHORTEST_STEP_SECONDS = 0.0001f;
// Keeps float rounding of accumulated frames from skipping a fixed step that is due.
constexpr double FIXED_STEP_TOLERANCE = 1e-6;

struct TimeState
{
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    int64_t frameCount = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = DEFAULT_FIXED_DELTA;
    double fixedTime = 0.0;
    bool inFixedStep = false;
    float maximumDeltaTime = DEFAULT_MAXIMUM_DELTA;
};

TimeState s_state;
} // namespace

float Time::DeltaTime()
{
    return s_state.inFixedStep ? s_state.fixedDeltaTime : s_state.deltaTime;
}
float Time::UnscaledDeltaTime()
{
    return s_state.unscaledDeltaTime;
}
double Time::CurrentTime()
{
    return s_state.inFixedStep ? s_state.fixedTime : s_state.time;
}
double Time::UnscaledTime()
{
    return s_state.unscaledTime;
}
double Time::RealtimeSinceStartup()
{
    return s_state.realtime;
}
int64_t Time::FrameCount()
{
    return s_state.frameCount;
}
float Time::TimeScale()
{
    return s_state.timeScale;
}
void Time::SetTimeScale(float scale)
{
    s_state.timeScale = std::max(scale, 0.0f);
}
float Time::FixedDeltaTime()
{
    return s_state.fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds)
{
    s_state.fixedDeltaTime = std::max(seconds, SHORTEST_STEP_SECONDS);
}
double Time::FixedTime()
{
    return s_state.fixedTime;
}
bool Time::InFixedTimeStep()
{
    return s_state.inFixedStep;
}
float Time::MaximumDeltaTime()
{
    return s_state.maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds)
{
    s_state.maximumDeltaTime = std::max(seconds, SHORTEST_STEP_SECONDS);
}

int Time::LocalDayOfYear()
{
    return Runtime::DateTimeOffset::Now().DayOfYear();
}

void Time::BeginFrame(double realSeconds)
{
    realSeconds = std::max(realSeconds, 0.0);
    s_state.realtime += realSeconds;
    // Clocks add up in double so that frame after frame of 0.1 s reads 0.3 s, not 0.30000001.
    const double frame = std::min(realSeconds, double{s_state.maximumDeltaTime});
    const double scaled = frame * s_state.timeScale;
    s_state.unscaledDeltaTime = static_cast<float>(frame);
    s_state.deltaTime = static_cast<float>(scaled);
    s_state.unscaledTime += frame;
    s_state.time += scaled;
    ++s_state.frameCount;
}

bool Time::NextFixedStep()
{
    if (s_state.fixedTime + s_state.fixedDeltaTime <= s_state.time + FIXED_STEP_TOLERANCE)
    {
        s_state.fixedTime += s_state.fixedDeltaTime;
        s_state.inFixedStep = true;
        return true;
    }
    s_state.inFixedStep = false;
    return false;
}

void Time::Reset()
{
    s_state = TimeState{};
}

} // namespace Engine

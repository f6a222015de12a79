#include "game/core/field_pause.h"
#include "tests/game/game_fixture.h"

#include <vector>

namespace GameTests
{
namespace
{

using Core::FieldPause;
using Core::PauseReason;

class FieldPauseTest : public GameFixture
{
protected:
    void SetUp() override { StartGame(); }
};

/// One hold or release and the time scale expected after it.
struct PauseStep
{
    bool hold;
    PauseReason reason;
    float timeScale;
};

TEST_F(FieldPauseTest, TheFieldMovesOnlyOnceTheLastPauseLetsGoInWhateverOrderTheyEnd)
{
    const std::vector<std::vector<PauseStep>> cases{
        // Nested: menu over the unit info panel.
        {{true, PauseReason::UnitInfo, 0},
         {true, PauseReason::Menu, 0},
         {false, PauseReason::Menu, 0},
         {false, PauseReason::UnitInfo, 1}},
        // Crossed: the banner ends while the info panel is open.
        {{true, PauseReason::RoundBanner, 0},
         {true, PauseReason::UnitInfo, 0},
         {false, PauseReason::RoundBanner, 0},
         {false, PauseReason::UnitInfo, 1}},
        // The menu closes over a tutorial pause.
        {{true, PauseReason::Tutorial, 0},
         {true, PauseReason::Menu, 0},
         {false, PauseReason::Menu, 0},
         {false, PauseReason::Tutorial, 1}},
        // Twice is once; releasing what does not hold changes nothing.
        {{true, PauseReason::Menu, 0},
         {true, PauseReason::Menu, 0},
         {false, PauseReason::UnitInfo, 0},
         {false, PauseReason::Menu, 1},
         {false, PauseReason::Menu, 1}},
    };
    for (size_t c = 0; c < cases.size(); ++c)
    {
        for (size_t s = 0; s < cases[c].size(); ++s)
        {
            const PauseStep& step = cases[c][s];
            step.hold ? FieldPause::Hold(step.reason) : FieldPause::Release(step.reason);
            EXPECT_EQ(Engine::Time::TimeScale(), step.timeScale) << "case " << c << ", step " << s;
            EXPECT_EQ(FieldPause::IsHeld(step.reason), step.hold) << "case " << c << ", step " << s;
        }
        EXPECT_FALSE(FieldPause::AnyHeld()) << "case " << c;
    }
}

} // namespace
} // namespace GameTests

#include "tests/game/app/tarn_online_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>

namespace GameTests
{
namespace
{

struct VideoCase
{
    const char* name;
    /// The switches beside the backend's.
    std::string args;
    /// What the script does once logged in; it dumps the scene to scene.json.
    std::string script;
    /// The steps the game sent, in order, as the advertising service logs them.
    Strings sent;
    /// The calls the backend received for them, sorted.
    Strings received;
    /// The toasts on screen in the dump.
    Strings toasts;

    friend void PrintTo(const VideoCase& c, std::ostream* out) { *out << c.name; }
};

/// A video watched to its reward: what the game sends and what the backend receives.
const Strings WATCHED_SENT = {"placement-gacha Started", "placement-gacha Displayed",
                              "placement-gacha Completed"};
const Strings WATCHED_RECEIVED = {"ReportAdActivity End", "ReportAdActivity Start", "RewardAdActivity"};

class TarnVideoTest : public TarnOnlineTest, public ::testing::WithParamInterface<VideoCase>
{
protected:
    /// The ad steps the game sent, in order, from the advertising service's lines in the error output.
    Strings SentSteps() const
    {
        Strings steps;
        const std::string errors = Read("err.txt");
        const std::regex line("Ad activity for placement '([^']*)': ([A-Za-z]+)\\.");
        for (auto it = std::sregex_iterator(errors.begin(), errors.end(), line); it != std::sregex_iterator();
             ++it)
        {
            steps.push_back((*it)[1].str() + " " + (*it)[2].str());
        }
        return steps;
    }

    /// The calls after the start-up's three (login, title data, placements), each checked to name
    /// `placement` and `reward` and to carry the development tags: the operation and activity of each,
    /// sorted.
    Strings ReceivedFor(const std::string& placement, const std::string& reward) const
    {
        const auto calls = Calls();
        if (calls.size() < 3)
        {
            ADD_FAILURE() << "the start-up's calls are missing";
            return {};
        }
        EXPECT_EQ(Operations({calls.begin(), calls.begin() + 3}),
                  (Strings{"LoginWithCustomID", "GetTitleData", "GetAdPlacements"}));
        Strings received;
        for (auto call = calls.begin() + 3; call != calls.end(); ++call)
        {
            const nlohmann::json& body = (*call)["body"];
            EXPECT_EQ(body["PlacementId"], placement) << call->dump();
            EXPECT_EQ(body["RewardId"], reward) << call->dump();
            EXPECT_EQ(TagsOf(*call), TagsFor("Development")) << call->dump();
            received.push_back(Operations({*call})[0] +
                               (body.contains("Activity") ? " " + body["Activity"].get<std::string>() : ""));
        }
        std::sort(received.begin(), received.end());
        return received;
    }

    /// The texts of the toasts in a scene dump.
    Strings Toasts(const std::string& dump) const
    {
        Strings texts;
        const nlohmann::json scene = nlohmann::json::parse(Read(dump));
        for (const auto& object : scene["objects"])
        {
            if (object["path"].get<std::string>().starts_with("UI/Toasts/Notices/") &&
                object.contains("text"))
            {
                texts.push_back(object["text"]);
            }
        }
        return texts;
    }
};

/// One video watched through the program, its steps sent in order and each received by the backend as
/// the placement the title lists (the backend may take requests sent a frame apart in either order).
TEST_P(TarnVideoTest, AVideoIsReportedStepByStepToItsPlacement)
{
    const VideoCase& c = GetParam();
    StartBackend();

    ASSERT_EQ(Run(BackendSwitches() + " " + c.args, std::string(AWAIT_LOGIN) + c.script), 0)
        << Read("err.txt");

    EXPECT_EQ(SentSteps(), c.sent) << Read("err.txt");
    EXPECT_EQ(ReceivedFor("placement-gacha", "reward-gacha"), c.received);
    EXPECT_EQ(Toasts("scene.json"), c.toasts);
}

INSTANTIATE_TEST_SUITE_P(
    Videos, TarnVideoTest,
    ::testing::Values(
        VideoCase{"Rewarded", "--ads rewarded",
                  "ad Gacha\n"
                  "await-log placement-gacha': Completed.\n"
                  "await-backend\n"
                  "dump scene.json\n",
                  WATCHED_SENT, WATCHED_RECEIVED},
        VideoCase{"WatchedToTheEndThenClosed", "--ads simulated",
                  "ad Gacha\n"
                  "wait 16\n"
                  "tap AdOverlay/Panel/CloseBtn\n"
                  "frames 2\n"
                  "await-log placement-gacha': Completed.\n"
                  "await-backend\n"
                  "dump scene.json\n",
                  WATCHED_SENT, WATCHED_RECEIVED},
        VideoCase{"ClosedEarly",
                  "--ads simulated",
                  "ad Gacha\n"
                  "frames 2\n"
                  "tap AdOverlay/Panel/CloseBtn\n"
                  "await-log placement-gacha': Skipped.\n"
                  "await-backend\n"
                  "dump scene.json\n",
                  {"placement-gacha Started", "placement-gacha Displayed", "placement-gacha Skipped"},
                  {"ReportAdActivity Closed", "ReportAdActivity Start", "RewardAdActivity"}},
        VideoCase{"FailsToShow",
                  "--ads fails-to-show",
                  "ad Gacha\n"
                  "frames 3\n"
                  "await-backend\n"
                  "dump scene.json\n",
                  {"placement-gacha Started"},
                  {"ReportAdActivity Start"}},
        VideoCase{"NeverReady",
                  "--ads never-ready",
                  "ad Gacha\n"
                  "dump scene.json\n"
                  "await-log Rewarded video is not ready at the moment! Please try again later!\n"
                  "await-backend\n",
                  {"placement-gacha Started"},
                  {"ReportAdActivity Start"},
                  {"No video is available right now"}},
        VideoCase{"InTheEditor",
                  "--ads simulated --editor",
                  "ad Gacha\n"
                  "frames 2\n"
                  "tap AdOverlay/Panel/CloseBtn\n"
                  "frames 2\n"
                  "await-backend\n"
                  "dump scene.json\n",
                  {},
                  {}}),
    [](const ::testing::TestParamInfo<VideoCase>& info) { return info.param.name; });

class TarnOccasionTest : public TarnVideoTest
{
};

/// A video watched to its reward in each occasion: the steps go out in order under the occasion's own
/// placement and reward, and the backend receives the start, the end and the reward of that placement.
TEST_P(TarnOccasionTest, AWatchedVideoOfEachOccasionIsReportedUnderItsOwnPlacement)
{
    const std::string occasion = GetParam().name;
    std::string slug;
    for (const char letter : occasion)
    {
        if (std::isupper(static_cast<unsigned char>(letter)) && !slug.empty())
        {
            slug += '-';
        }
        slug += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    const std::string placement = "placement-" + slug;
    StartBackend();

    ASSERT_EQ(Run(BackendSwitches() + " --ads rewarded", std::string(AWAIT_LOGIN) + "ad " + occasion +
                                                             "\nawait-log " + placement +
                                                             "': Completed.\nawait-backend\n"),
              0)
        << Read("err.txt");

    EXPECT_EQ(SentSteps(),
              (Strings{placement + " Started", placement + " Displayed", placement + " Completed"}))
        << Read("err.txt");
    EXPECT_EQ(ReceivedFor(placement, "reward-" + slug), WATCHED_RECEIVED);
}

INSTANTIATE_TEST_SUITE_P(Occasions, TarnOccasionTest,
                         ::testing::Values(VideoCase{"DailyReward"}, VideoCase{"StartBattle"},
                                           VideoCase{"ContinueBattle"}, VideoCase{"MoreRewardByWin"},
                                           VideoCase{"MoreRewardByLose"}, VideoCase{"RefreshTechs"},
                                           VideoCase{"Gacha"}, VideoCase{"Upgrade"}),
                         [](const ::testing::TestParamInfo<VideoCase>& info) { return info.param.name; });

} // namespace
} // namespace GameTests

#include "game/app/balance_report.h"

#include "engine/core/application.h"
#include "engine/localization/localization.h"
#include "engine/platform/headless/headless_platform.h"
#include "game/app/balance_account.h"
#include "game/app/battle_run.h"
#include "game/app/tool_log.h"
#include "game/content/asset_error.h"
#include "game/content/game_content.h"
#include "game/content/game_scene.h"
#include "game/core/level_manager.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ProjectTarn
{

namespace
{

namespace fs = std::filesystem;

constexpr double FRAME_SECONDS = 1.0 / 60.0;

struct BalanceJob
{
    int32_t level = 0;
    AccountStrength strength = AccountStrength::Fresh;
    int run = 0;
};

struct BalanceOutcome
{
    bool played = false;
    bool won = false;
    int64_t gold = 0;
    int64_t idleGold = 0;
    int32_t upgradeLevel = 0;
    std::string error;
};

uint64_t Mix(uint64_t value)
{
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

/// The same level, strength and run give the same battle whatever the number of runs.
uint64_t JobSeed(uint64_t seed, const BalanceJob& job)
{
    return Mix(Mix(Mix(seed ^ static_cast<uint64_t>(job.level)) ^ static_cast<uint64_t>(job.strength)) ^
               static_cast<uint64_t>(job.run));
}

/// One battle in a game of its own, with its save in `dataDir`.
BalanceOutcome PlayJob(const BalanceJob& job, const BalanceOptions& options, const BalancePolicy& policy,
                       const fs::path& dataDir)
{
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
    Engine::ApplicationInfo info;
    info.dataPath = dataDir.string();
    info.assetsPath = options.assetsFolder;
    Engine::Application::Configure(info);
    BalanceOutcome outcome;
    {
        // The battle run reports into `report` until the platform shuts the scene down, so it outlives
        // the platform.
        BattleReport report;
        Engine::HeadlessPlatform platform({FRAME_SECONDS, JobSeed(options.seed, job)});
        Content::GameScene game(options.assetsFolder);
        BattleRun& run = StartBattleRun(job.level + 1, report);
        run.prepare = [&]
        {
            PrepareAccount(job.level, job.strength, policy);
            outcome.upgradeLevel = UpgradeLevelFor(job.level, job.strength);
        };
        run.finished = [&](const BattleReport& result)
        {
            outcome.played = true;
            outcome.won = result.Won();
            outcome.gold = result.gold;
            outcome.idleGold = result.idleGold;
        };
        for (int64_t frame = 0; !outcome.played && frame < policy.frameLimit; ++frame)
        {
            platform.RunFrames(1);
        }
        if (!outcome.played)
        {
            outcome.error =
                "the battle was not decided within " + std::to_string(policy.frameLimit) + " frames";
        }
    }
    fs::remove_all(dataDir, ignored);
    return outcome;
}

void WriteAll(int fd, const std::string& text)
{
    size_t written = 0;
    while (written < text.size())
    {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            return;
        }
        written += static_cast<size_t>(n);
    }
}

/// The body of worker `index` of `count`: every count-th job, one result line each, then exit.
[[noreturn]] void RunWorker(int fd, int index, int count, const std::vector<BalanceJob>& jobs,
                            const BalanceOptions& options, const BalancePolicy& policy)
{
    // The prison's income announces itself in a toast, whose text comes from the term table.
    Engine::Localization::LoadTable(Engine::Localization::DefaultTablePath());
    // A folder of its own for every battle: the save store keeps the file of a folder open.
    const fs::path workerDir = fs::temp_directory_path() / ("tarn-balance-" + std::to_string(::getpid()));
    int status = 0;
    for (size_t i = static_cast<size_t>(index); i < jobs.size(); i += static_cast<size_t>(count))
    {
        BalanceOutcome outcome;
        try
        {
            outcome = PlayJob(jobs[i], options, policy, workerDir / std::to_string(i));
        }
        catch (const std::exception& error)
        {
            outcome.error = error.what();
        }
        std::ostringstream line;
        if (outcome.played)
        {
            line << i << " ok " << outcome.won << ' ' << outcome.gold << ' ' << outcome.idleGold << ' '
                 << outcome.upgradeLevel << '\n';
        }
        else
        {
            line << i << " error " << outcome.error << '\n';
            status = 1;
        }
        WriteAll(fd, line.str());
    }
    ::close(fd);
    std::error_code ignored;
    fs::remove_all(workerDir, ignored);
    std::fflush(stderr);
    ::_exit(status);
}

struct Worker
{
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

/// Starts the workers; each writes its result lines into its own pipe.
std::vector<Worker> StartWorkers(const std::vector<BalanceJob>& jobs, const BalanceOptions& options,
                                 const BalancePolicy& policy, std::ostream& err)
{
    std::vector<Worker> workers;
    const int count = std::max(1, std::min<int>(options.workers, static_cast<int>(jobs.size())));
    for (int index = 0; index < count; ++index)
    {
        int fds[2];
        if (::pipe(fds) != 0)
        {
            err << "tarn: cannot start a balance worker: " << std::strerror(errno) << '\n';
            break;
        }
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            ::close(fds[0]);
            for (const Worker& other : workers)
            {
                ::close(other.fd);
            }
            RunWorker(fds[1], index, count, jobs, options, policy);
        }
        ::close(fds[1]);
        if (pid < 0)
        {
            ::close(fds[0]);
            err << "tarn: cannot start a balance worker: " << std::strerror(errno) << '\n';
            break;
        }
        workers.push_back({pid, fds[0], {}});
    }
    return workers;
}

/// Reads every worker's lines into `outcomes` until all pipes close.
void Collect(std::vector<Worker>& workers, std::vector<std::optional<BalanceOutcome>>& outcomes,
             std::ostream& err)
{
    size_t received = 0;
    size_t nextReport = outcomes.size() / 10;
    std::vector<pollfd> open;
    for (;;)
    {
        open.clear();
        for (const Worker& worker : workers)
        {
            if (worker.fd >= 0)
            {
                open.push_back({worker.fd, POLLIN, 0});
            }
        }
        if (open.empty())
        {
            return;
        }
        if (::poll(open.data(), open.size(), -1) < 0 && errno != EINTR)
        {
            return;
        }
        for (Worker& worker : workers)
        {
            const auto polled =
                std::find_if(open.begin(), open.end(), [&](const pollfd& p) { return p.fd == worker.fd; });
            if (polled == open.end() || polled->revents == 0)
            {
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(worker.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
            {
                continue;
            }
            if (n <= 0)
            {
                ::close(worker.fd);
                worker.fd = -1;
                continue;
            }
            worker.pending.append(buffer, static_cast<size_t>(n));
            for (size_t end = worker.pending.find('\n'); end != std::string::npos;
                 end = worker.pending.find('\n'))
            {
                std::istringstream line(worker.pending.substr(0, end));
                worker.pending.erase(0, end + 1);
                size_t index = 0;
                std::string kind;
                line >> index >> kind;
                if (index >= outcomes.size())
                {
                    continue;
                }
                BalanceOutcome outcome;
                if (kind == "ok")
                {
                    outcome.played = true;
                    line >> outcome.won >> outcome.gold >> outcome.idleGold >> outcome.upgradeLevel;
                }
                else
                {
                    std::getline(line >> std::ws, outcome.error);
                }
                outcomes[index] = outcome;
                if (++received >= nextReport && nextReport > 0)
                {
                    err << "tarn: balance: " << received << " of " << outcomes.size() << " battles played\n";
                    nextReport += outcomes.size() / 10;
                }
            }
        }
    }
}

std::string Percent(int wins, int total)
{
    if (total == 0)
    {
        return "-";
    }
    return std::to_string((wins * 100 + total / 2) / total) + " %";
}

struct Tally
{
    int wins = 0;
    int total = 0;
    int64_t gold = 0;
    int64_t idleGold = 0;
    int32_t upgradeLevel = 0;

    void Add(const BalanceOutcome& outcome)
    {
        wins += outcome.won ? 1 : 0;
        total += 1;
        gold += outcome.gold;
        idleGold += outcome.idleGold;
        upgradeLevel = outcome.upgradeLevel;
    }
    int64_t MeanGold() const { return total > 0 ? gold / total : 0; }
};

void WriteSummaryLine(std::ostream& out, const std::string& what, const Tally& tally, double target,
                      bool atLeast)
{
    const double share = tally.total > 0 ? static_cast<double>(tally.wins) / tally.total : 0.0;
    const bool met = atLeast ? share >= target : share <= target;
    out << "- " << what << ": " << Percent(tally.wins, tally.total) << " of " << tally.total
        << " battles won (target " << (atLeast ? "at least " : "at most ")
        << static_cast<int>(target * 100 + 0.5) << " %): " << (met ? "met" : "NOT met") << '\n';
}

void WriteReport(std::ostream& out, const BalanceOptions& options, const BalancePolicy& policy,
                 const Content::GameContent& content, const std::vector<BalanceJob>& jobs,
                 const std::vector<std::optional<BalanceOutcome>>& outcomes)
{
    const Content::LevelManagerDef& manager = content.levels.levelManager;
    Core::LevelManager worlds;
    worlds.savePointLevelIdxList = manager.savePointLevelIdxList;
    const size_t levelCount = content.levels.levels.size();
    std::vector<std::map<AccountStrength, Tally>> byLevel(levelCount);
    for (size_t i = 0; i < jobs.size(); ++i)
    {
        byLevel[static_cast<size_t>(jobs[i].level)][jobs[i].strength].Add(*outcomes[i]);
    }

    out << "Balance report: " << options.runs << " battles per level and account strength (seed "
        << options.seed << "), the built-in summoner with the deck and technology picks of balance.json.\n";
    out << "Win rates per account strength; gold is the mean the battles paid, the prison's idle income "
           "during "
           "the battles apart.\n\n";
    out << "| Level | World-stage | Boost | Upgrades (fresh/reached/capped) | Fresh | Reached | Capped | "
           "Gold fresh | Gold reached | Gold capped | Idle gold |\n";
    out << "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    Tally firstWorldFresh;
    Tally finalFresh;
    Tally finalCapped;
    const int32_t lastWorld = static_cast<int32_t>(manager.savePointLevelIdxList.size());
    for (size_t level = 0; level < levelCount; ++level)
    {
        auto& tallies = byLevel[level];
        const Core::WorldStage place = worlds.GetWorldStageAndTotalLevels(static_cast<int32_t>(level));
        int64_t idle = 0;
        int total = 0;
        for (const auto& [strength, tally] : tallies)
        {
            idle += tally.idleGold;
            total += tally.total;
        }
        std::ostringstream boost;
        boost << std::fixed << std::setprecision(2) << manager.levelBoostList[level];
        out << "| " << content.levels.levels[level].name << " | " << place.world << "-" << place.stage
            << " | " << boost.str() << " | " << tallies[AccountStrength::Fresh].upgradeLevel << "/"
            << tallies[AccountStrength::Reached].upgradeLevel << "/"
            << tallies[AccountStrength::Capped].upgradeLevel;
        for (const AccountStrength strength : ACCOUNT_STRENGTHS)
        {
            out << " | " << Percent(tallies[strength].wins, tallies[strength].total);
        }
        for (const AccountStrength strength : ACCOUNT_STRENGTHS)
        {
            out << " | " << tallies[strength].MeanGold();
        }
        out << " | " << (total > 0 ? idle / total : 0) << " |\n";

        const auto fold = [](Tally& into, const Tally& from)
        {
            into.wins += from.wins;
            into.total += from.total;
        };
        if (place.world == 1)
        {
            fold(firstWorldFresh, tallies[AccountStrength::Fresh]);
        }
        if (place.world == lastWorld && level + static_cast<size_t>(policy.finalLevels) >= levelCount)
        {
            fold(finalFresh, tallies[AccountStrength::Fresh]);
            fold(finalCapped, tallies[AccountStrength::Capped]);
        }
    }
    const std::string finals = "The last world's final " + std::to_string(policy.finalLevels) + " levels";
    out << "\nSummary:\n";
    WriteSummaryLine(out, "World 1, fresh account", firstWorldFresh, policy.firstWorldFreshAtLeast, true);
    WriteSummaryLine(out, finals + ", fresh account", finalFresh, policy.finalFreshAtMost, false);
    WriteSummaryLine(out, finals + ", capped upgrades", finalCapped, policy.finalCappedAtLeast, true);
}

} // namespace

int RunBalanceReport(const BalanceOptions& options, std::ostream& out, std::ostream& err)
{
    Content::GameContent content;
    BalancePolicy policy;
    try
    {
        // Checked once here, so that a damaged asset is named once rather than by every battle.
        content = Content::LoadGameContent(options.assetsFolder);
        policy = LoadBalancePolicy(options.assetsFolder);
    }
    catch (const Content::AssetError& error)
    {
        err << "tarn: " << error.Message() << '\n';
        return 1;
    }
    KeepOnlyProblemsInLog();
    std::vector<BalanceJob> jobs;
    for (size_t level = 0; level < content.levels.levels.size(); ++level)
    {
        for (const AccountStrength strength : ACCOUNT_STRENGTHS)
        {
            for (int run = 0; run < options.runs; ++run)
            {
                jobs.push_back({static_cast<int32_t>(level), strength, run});
            }
        }
    }
    std::vector<Worker> workers = StartWorkers(jobs, options, policy, err);
    std::vector<std::optional<BalanceOutcome>> outcomes(jobs.size());
    Collect(workers, outcomes, err);
    bool failed = workers.empty();
    for (const Worker& worker : workers)
    {
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    for (size_t i = 0; i < jobs.size(); ++i)
    {
        if (!outcomes[i] || !outcomes[i]->played)
        {
            err << "tarn: balance: level " << jobs[i].level + 1 << ", " << StrengthName(jobs[i].strength)
                << ", run " << jobs[i].run + 1 << ": "
                << (outcomes[i] ? outcomes[i]->error : std::string("no result from its worker")) << '\n';
            failed = true;
        }
    }
    if (failed)
    {
        return 1;
    }
    WriteReport(out, options, policy, content, jobs, outcomes);
    return 0;
}

} // namespace ProjectTarn

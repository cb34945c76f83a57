/*
 * Plays a level many times in forked processes, sums up the outcomes and formats them as rows of a
 * Markdown table. measure() fills one LevelDifficulty in two steps, first the careless runs and
 * then, if a replay folder is configured, the winning replay. Both steps get their game settings
 * from setupFor(), which prepares an empty data folder for each play. tableHeader() and tableRow()
 * must agree on the number and order of columns.
 */
#include "DifficultySurvey.h"

#include <filesystem>
#include <functional>
#include <iomanip>
#include <numeric>
#include <sstream>
#include <vector>

#include "ForkedJobs.h"
#include "ReplayFile.h"

namespace {

// Turns configured seconds into frames, 60 seconds being 3600, and a winning frame back into
// seconds.
constexpr int kFramesPerSecond = 60;
// Frames a replay is played past its last tap while the zombies come.
constexpr int kReplayGrace = 3600;

// Keeps exactly `digits` decimals, where std::to_string would print six: fixed(2.0, 2) gives
// "2.00".
std::string fixed(double value, int digits) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(digits) << value;
    return out.str();
}

}  // namespace

int LevelDifficulty::lostRuns() const {
    return std::accumulate(lost.begin(), lost.end(), 0);
}

// The cast comes before the division, which would otherwise drop the fraction: 6 lost of 24 runs
// gives 0.25. With no runs the share is 0.
double LevelDifficulty::lostShare() const {
    return runs() == 0 ? 0.0 : static_cast<double>(lostRuns()) / runs();
}

GameRunner::Setup DifficultySurvey::setupFor(int level, uint64_t seed,
                                             const std::string& name) const {
    GameRunner::Setup setup;
    setup.level = level;
    setup.seed = seed;
    setup.width = _config.width;
    setup.height = _config.height;
    setup.assetsDir = _config.assetsDir;
    setup.overlayDir = _config.overlayDir;
    setup.dataDir = _config.workDir + "/" + name;
    // Deletes whatever an earlier survey left under this name, so `name` must differ between plays
    // of one batch. Both calls throw when the file system refuses.
    std::filesystem::remove_all(setup.dataDir);
    std::filesystem::create_directories(setup.dataDir);
    return setup;
}

LevelDifficulty DifficultySurvey::measure(int level, std::string& error) const {
    LevelDifficulty d;
    d.level = level;
    d.runsPerPolicy = _config.seedsPerPolicy;
    playCarelessly(d);
    if (!_config.replaysDir.empty())
        watchReplay(d, error);
    return d;
}

void DifficultySurvey::playCarelessly(LevelDifficulty& d) const {
    // jobs and kinds grow together: kinds[i] is the policy of jobs[i], and outcomes[i] comes back
    // at the same index.
    std::vector<std::function<NaiveOutcome()>> jobs;
    std::vector<int> kinds;
    const int frames = _config.seconds * kFramesPerSecond;
    const std::string prefix = "L" + std::to_string(d.level);
    for (int k = 0; k < NaivePolicy::kKindCount; ++k) {
        for (int s = 1; s <= _config.seedsPerPolicy; ++s) {
            const auto kind = static_cast<NaivePolicy::Kind>(k);
            // The game seed depends on s alone, so each policy meets the same set of games.
            const GameRunner::Setup setup =
                setupFor(d.level, static_cast<uint64_t>(s),
                         prefix + "_p" + std::to_string(k) + "_s" + std::to_string(s));
            // No two runs of a level share a policy seed: with three kinds, s = 1 gives 3, 4, 5
            // and s = 2 gives 6, 7, 8.
            const auto seed = static_cast<uint32_t>(s * NaivePolicy::kKindCount + k);
            // Captured by value, because the jobs run only after these loop variables are gone.
            jobs.emplace_back([setup, kind, seed, frames] {
                return LevelTrial::playNaive(setup, kind, seed, frames);
            });
            kinds.push_back(k);
        }
    }
    // A child that delivers nothing yields the default outcome, which counts as neither lost nor
    // won but stays in runs().
    const std::vector<NaiveOutcome> outcomes =
        ForkedJobs<NaiveOutcome>::run(jobs, _config.workers, NaiveOutcome{});
    for (size_t i = 0; i < outcomes.size(); ++i) {
        d.lost[static_cast<size_t>(kinds[i])] += outcomes[i].lost ? 1 : 0;
        d.wonByChance += outcomes[i].won ? 1 : 0;
    }
}

void DifficultySurvey::watchReplay(LevelDifficulty& d, std::string& error) const {
    const std::string path = _config.replaysDir + "/level_" + std::to_string(d.level) + ".replay";
    const std::optional<ReplayFile> replay = ReplayFile::load(path, error);
    // haveReplay stays false here, and tableRow() then prints "no replay".
    if (!replay)
        return;
    GameRunner::Setup setup =
        setupFor(d.level, replay->seed, "L" + std::to_string(d.level) + "_win");
    // Taps are stored in window pixels, so the window must have the replay's size and not the
    // configured one.
    setup.width = replay->width;
    setup.height = replay->height;
    const std::vector<ReplayTap> taps = replay->taps;
    const std::vector<std::function<ReplayMargin()>> watch{
        [setup, taps] { return LevelTrial::playReplay(setup, taps, kReplayGrace); }};
    // A batch of one, used to give the replay its own process too; front() is valid since there is
    // one result per job.
    d.replay = ForkedJobs<ReplayMargin>::run(watch, 1, ReplayMargin{}).front();
    d.haveReplay = true;
}

std::string DifficultySurvey::tableHeader() {
    std::string policies;
    for (int k = 0; k < NaivePolicy::kKindCount; ++k)
        policies += std::string(" | lost: ") + NaivePolicy::name(static_cast<NaivePolicy::Kind>(k));
    // The alignment line has seven cells written out, three of them for the policies, so a new
    // policy needs another cell there.
    return "| Level | Careless runs lost" + policies +
           " | Solver's win | Closest zombie in the win |\n"
           "|---:|---:|---:|---:|---:|---:|---:|\n";
}

std::string DifficultySurvey::tableRow(const LevelDifficulty& d) {
    std::string row = "| " + std::to_string(d.level) + " | " + fixed(100.0 * d.lostShare(), 0) +
                      " %" + " (" + std::to_string(d.lostRuns()) + "/" + std::to_string(d.runs()) +
                      ")";
    for (const int lost : d.lost)
        row += " | " + std::to_string(lost) + "/" + std::to_string(d.runsPerPolicy);
    // This row and the next fill the last two columns as well, to keep the table's width.
    if (!d.haveReplay)
        return row + " | no replay | |\n";
    if (!d.replay.won)
        return row + " | REPLAY LOSES | |\n";
    // A win at frame 1830 prints as "30.5 s".
    return row + " | " + fixed(static_cast<double>(d.replay.winFrame) / kFramesPerSecond, 1) +
           " s" + " | " + fixed(d.replay.closestTiles, 2) + " tiles" + " |\n";
}

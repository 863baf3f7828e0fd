// playtest: plays levels by itself in the real story scene, headless, and says whether each can be won
// and with how many stars. See README.md.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Paths.h"
#include "tools/levelcheck/Catalogue.h"
#include "tools/playtest/Campaign.h"
#include "tools/playtest/Solver.h"

namespace fs = std::filesystem;
using engine::Json;

namespace {

// The defaults quoted here are typed by hand, so a change to Options or SolveOptions, such as the
// budget of 60, needs the same change in this text.
void PrintHelp() {
    std::puts(
        "usage: playtest [options] [LEVEL | FOLDER | FILE.json ...]\n"
        "  LEVEL             a level resource: Game/Normal/Chapter_1/Level_3\n"
        "  FOLDER            every level file under it: Game/Normal/Chapter_2\n"
        "  FILE.json         a level file anywhere (read from its own folder)\n"
        "  (none)            every level the default data names that exists\n"
        "  --jobs N          levels played at once, one process each (default: every core)\n"
        "  --budget N        plays per level at most (default 60)\n"
        "  --plays DIR       try the plays saved in DIR first (DIR/<level>.json)\n"
        "  --save DIR        write each level's best play as DIR/<level>.json\n"
        "  --require-3-stars exit status 1 also when a level's three stars are not reached\n"
        "  --known-failures F levels (one a line) still listed when they fail, but not counted\n"
        "  --format F        jsonl (default: one JSON object a level) or table\n"
        "  --assets DIR      the asset folder (default: the build's)\n"
        "  --seed N          random seed of the plays (default 1)\n"
        "  --max-seconds S   longest play in seconds of game time (default 240)\n"
        "  --explain         each play's route and outcome on stderr\n"
        "  --campaign        play the story from a fresh data folder, level after level in order, each\n"
        "                    by its saved play (--plays, default the shipped ones), and check that the\n"
        "                    progress file records every win\n"
        "  --data-dir DIR    the campaign's data folder (must hold no progress; default a scratch one)\n"
        "exit status: 0 every level won (and three stars with --require-3-stars), 1 otherwise, 2 bad usage");
}

// Filled once by main and then only read. Each forked child gets its own copy through fork, so
// nothing a child does to it reaches the parent.
struct Options {
    std::vector<std::string> targets;
    // 0 stands for one process per usable core; main settles the real number just before it starts
    // the children.
    int jobs = 0;
    // An empty plays or save switches that feature off in a normal run, while a campaign replaces
    // an empty plays with the shipped folder.
    std::string plays, save, format = "jsonl", assets = LIFELINE_ASSET_DIR;
    // threeStars acts twice: RunChild hands it to the solver as wantThreeStars, and main uses it
    // again for the exit status.
    bool threeStars = false, campaign = false;
    std::string knownFailures, dataDir;
    playtest::SolveOptions solve;
};

// A level named on the command line: a resource, a folder of them, or a file.
std::vector<std::string> Expand(const std::string& target, const std::string& assets, std::string* error) {
    // The three readings are tried in a fixed order: an existing .json path, then a folder under
    // assets, then a single level resource. A name that is both a folder and a level therefore
    // expands to the folder. An empty result with error unset means the folder held no level
    // files, and main words that case itself.
    std::vector<std::string> out;
    std::error_code ec;
    if (fs::path(target).extension() == ".json" && fs::is_regular_file(target, ec)) return {target};
    const fs::path dir = fs::path(assets) / target;
    if (fs::is_directory(dir, ec)) {
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            // Turns a path on disk back into a resource name:
            // <assets>/Game/Normal/Chapter_1/Level_3.json becomes Game/Normal/Chapter_1/Level_3.
            // generic_string keeps forward slashes, the form the catalogue lookup and PlayFile
            // also build on.
            fs::path rel = fs::relative(it->path(), assets, ec);
            rel.replace_extension();
            out.push_back(rel.generic_string());
        }
        // Directory iteration has no defined order, so without this sort the order of play and of
        // the output could differ from run to run.
        levelcheck::NaturalSort(out);
        return out;
    }
    if (fs::is_regular_file(fs::path(assets) / (target + ".json"), ec)) return {target};
    *error = "no level " + target + " (looked for " + (fs::path(assets) / (target + ".json")).string() + ")";
    return {};
}

// Both reading (--plays) and writing (--save) go through this mapping, so a play saved by one run
// is found by the next. A resource keeps its folders: Game/Normal/Chapter_1/Level_3 gives
// dir/Game/Normal/Chapter_1/Level_3.json. A level given as a file keeps only its stem:
// some/where/Test.json gives dir/Test.json.
std::string PlayFile(const std::string& dir, const std::string& level) {
    std::string name = fs::path(level).extension() == ".json" ? fs::path(level).stem().string() : level;
    return (fs::path(dir) / (name + ".json")).string();
}

// Builds a row for a level that has no result of its own. It carries the keys the tally reads, and
// level must be there because PrintTable fetches it without a default; the other columns show "-".
Json Missing(const std::string& level, const std::string& why) {
    return {{"level", level}, {"winnable", false}, {"stars", 0}, {"reason", why}};
}

// A challenge's win counts only within its limits (the scene enforces them; this says so out loud).
void CheckLimits(Json& r) {
    // Rows that are already lost keep the solver's reason instead of getting one about limits.
    if (!r.value("winnable", false)) return;
    // Only a time strictly above the limit fails: with a limit of 30, a time of 30 still counts as
    // a win.
    if (r.contains("limit_time") && r.value("time", 0.0) > r["limit_time"].get<double>())
        r["winnable"] = false, r["reason"] = "won after its time limit";
    // Rope gets a small tolerance: with a limit of 12.5, a measured 12.504 passes and 12.506 does
    // not. This test also runs after a failed time test, so when both limits are broken the rope
    // reason is the one that stays.
    if (r.contains("limit_rope") && r.value("rope", 0.0) > r["limit_rope"].get<double>() + 0.005)
        r["winnable"] = false, r["reason"] = "won with more rope than its limit";
}

// Plays one level in this (child) process and writes its result to file.
int RunChild(const std::string& level, const Options& o, const std::string& out, const std::string& dataDir) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    // Has to come before Solve, so that whatever the play stores lands in this level's own scratch
    // folder and not in one shared with the other children.
    engine::Paths::SetDataDir(dataDir);
    playtest::SolveOptions solve = o.solve;
    solve.wantThreeStars = o.threeStars;
    if (!o.plays.empty()) {
        const std::string known = PlayFile(o.plays, level);
        // Set only when the file exists; a level without a saved play goes to the solver with no
        // known script and is searched from the start.
        if (fs::exists(known)) solve.knownScript = known;
    }
    const auto started = std::chrono::steady_clock::now();
    playtest::SolveResult r = playtest::Solve(level, solve);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Json j = r.ToJson();
    CheckLimits(j);
    // Rounds to hundredths of a second: 3.14159 becomes 314.159, then 314, then 3.14.
    j["wall"] = std::round(wall * 100.0) / 100.0;
    if (!o.save.empty() && r.winnable && !r.script.is_null()) {
        // What the play measured, for levelcheck to hold the level's goals against.
        r.script["result"] = {{"stars", j["stars"]},
                              {"saved", j["saved"]},
                              {"dead", j["dead"]},
                              {"time", j["time"]},
                              {"rope", j["rope"]}};
        const std::string file = PlayFile(o.save, level);
        std::error_code ec;
        fs::create_directories(fs::path(file).parent_path(), ec);
        // The play is written under a temporary name and renamed only if the stream is still good
        // after close, which is when the last buffered bytes are written out. A failed write
        // therefore leaves an earlier saved play as it was.
        std::ofstream f(file + ".tmp", std::ios::binary);
        f << playtest::ScriptText(r.script);
        f.close();
        if (f) fs::rename(file + ".tmp", file, ec);
        j["play"] = file;
    }
    std::ofstream f(out, std::ios::binary);
    // The parent reads just the first line of this file. dump() without an indent keeps the whole
    // object on one line, and line breaks inside strings are escaped.
    f << j.dump() << "\n";
    return f ? 0 : 1;
}

void PrintTable(const std::vector<Json>& rows) {
    // The column widths here and in the row format below must stay equal, or the headings drift
    // away from their values.
    std::printf("%-36s %-4s %5s %5s %5s %-9s %7s %6s %7s %5s  %s\n", "level", "win", "stars", "saved", "dead",
                "needed", "time", "rope", "limit", "runs", "note");
    for (const Json& r : rows) {
        std::string needed = "-";
        // The shape is checked first because the row may come from Missing, which has no such key.
        // Thresholds of 5, 10 and 15 print as 5/10/15.
        if (r.contains("needed") && r["needed"].is_array() && r["needed"].size() == 3)
            needed = std::to_string(r["needed"][0].get<int>()) + "/" +
                     std::to_string(r["needed"][1].get<int>()) + "/" +
                     std::to_string(r["needed"][2].get<int>());
        // Prints a value as its JSON text, so whole numbers and fractions need no separate
        // formats, and an absent key becomes "-".
        auto num = [&](const char* k) { return r.contains(k) ? r[k].dump() : std::string("-"); };
        // A challenge's limit: seconds, rope, or parts.
        const std::string limit = r.contains("limit_time")   ? num("limit_time") + " s"
                                  : r.contains("limit_rope") ? num("limit_rope") + " u"
                                  : r.contains("parts")      ? num("parts") + " pt"
                                                             : std::string("-");
        std::printf("%-36s %-4s %5s %5s %5s %-9s %7s %6s %7s %5s  %s\n",
                    r["level"].get<std::string>().c_str(), r.value("winnable", false) ? "yes" : "NO",
                    num("stars").c_str(), num("saved").c_str(), num("dead").c_str(), needed.c_str(),
                    num("time").c_str(), num("rope").c_str(), limit.c_str(), num("runs").c_str(),
                    r.value("reason", std::string()).c_str());
    }
}

// The whole story in order from a fresh data folder (see Campaign.h).
int RunCampaign(const Options& o) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    playtest::CampaignOptions c;
    c.assets = o.assets;
    // Unlike a normal run, a campaign needs saved plays to follow, so no --plays means the shipped
    // ones and not none.
    c.plays = o.plays.empty() ? std::string(LIFELINE_PLAYS_DIR) : o.plays;
    c.dataDir = o.dataDir;
    // Carries over the play settings, among them --seed and --max-seconds. The search settings
    // beside them, such as the budget, are not passed on.
    c.play = o.solve.play;
    const auto started = std::chrono::steady_clock::now();
    // The callback prints each row as it is handed over, so a long campaign shows its progress
    // before the final result is returned.
    const playtest::CampaignResult r = playtest::RunCampaign(c, [&](const Json& row) {
        if (o.format == "jsonl") {
            std::printf("%s\n", row.dump().c_str());
        } else {
            // A row without a report gets an empty object, so the lookups below fall back to their
            // defaults. The reference is valid for the whole block, since binding the temporary to
            // it extends its life.
            const Json& rep = row.contains("report") ? row["report"] : Json::object();
            std::printf("%3d %-36s %-4s %5s %9s  %s\n", row["order"].get<int>(),
                        row["level"].get<std::string>().c_str(), rep.value("won", false) ? "won" : "NO",
                        rep.contains("stars") ? rep["stars"].dump().c_str() : "-",
                        row.contains("completed") ? (row["completed"].dump() + " done").c_str() : "-",
                        row.value("problem", std::string()).c_str());
        }
        std::fflush(stdout);
    });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Problems and the summary go to stderr, which leaves stdout with nothing but rows for a
    // program that reads it.
    for (const std::string& p : r.problems) std::fprintf(stderr, "playtest: campaign: %s\n", p.c_str());
    std::fprintf(stderr,
                 "playtest: campaign: %d of %d story levels completed in order; %.1f s wall, %.0f s of play "
                 "simulated (%.0fx real time)\n",
                 r.completed, r.levels, wall, r.simulated, wall > 0 ? r.simulated / wall : 0.0);
    return r.Ok() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument and moves i past it, so the loop does not read the value
        // again as an option or a level. It ends the program with status 2 when the command line
        // stops at the option.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "playtest: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        } else if (a == "--jobs") {
            // atoi gives 0 for text that is not a number, and 0 or less later means one process
            // per usable core.
            o.jobs = std::atoi(next().c_str());
        } else if (a == "--budget") {
            // At least one play, so 0, a negative number or plain text all become 1.
            o.solve.budget = std::max(1, std::atoi(next().c_str()));
        } else if (a == "--plays") {
            o.plays = next();
        } else if (a == "--save") {
            o.save = next();
        } else if (a == "--known-failures") {
            o.knownFailures = next();
        } else if (a == "--explain") {
            o.solve.explain = true;
        } else if (a == "--campaign") {
            o.campaign = true;
        } else if (a == "--data-dir") {
            o.dataDir = next();
        } else if (a == "--require-3-stars") {
            o.threeStars = true;
        } else if (a == "--format") {
            o.format = next();
            if (o.format != "jsonl" && o.format != "table") {
                std::fprintf(stderr, "playtest: --format is jsonl or table\n");
                return 2;
            }
        } else if (a == "--assets") {
            o.assets = next();
        } else if (a == "--seed") {
            o.solve.play.seed = static_cast<uint32_t>(std::strtoul(next().c_str(), nullptr, 10));
        } else if (a == "--max-seconds") {
            // The limit is kept in frames, 60 to a second of game time: 90 gives 5400. Values
            // below one second are raised to 60 frames.
            o.solve.play.maxFrames = std::max(60, std::atoi(next().c_str()) * 60);
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "playtest: unknown option %s (see --help)\n", a.c_str());
            return 2;
        } else {
            o.targets.push_back(a);
        }
    }
    // Must precede both the campaign and the forks: the children never set the roots themselves
    // and inherit them from this process.
    engine::Resources::SetRoots({o.assets, LIFELINE_GENERATED_DIR});
    // A campaign takes its levels from the story, so level names on the command line are not used,
    // and neither are --jobs and --save.
    if (o.campaign) return RunCampaign(o);

    // What to play, in order; levels that cannot be played are reported without a process.
    std::vector<std::string> levels;
    // Holds the rows of targets that could not be expanded first; the played levels are appended
    // after the last child has ended. The jsonl output at the end relies on this order.
    std::vector<Json> results;
    std::map<std::string, size_t> slot;
    if (o.targets.empty()) {
        const levelcheck::Catalogue c = levelcheck::ReadCatalogue(o.assets);
        for (const std::string& e : c.errors) std::fprintf(stderr, "playtest: %s\n", e.c_str());
        // An incomplete catalogue would leave levels out unnoticed, so any error in it ends the
        // run before a level is played.
        if (!c.errors.empty()) return 1;
        size_t missing = 0;
        for (const auto& e : c.levels) {
            if (!fs::exists(fs::path(o.assets) / (e.resource + ".json"))) {
                ++missing;
                continue;
            }
            levels.push_back(e.resource);
        }
        // Levels the data names but nobody has made yet are levelcheck's to report.
        if (missing)
            std::fprintf(stderr, "playtest: %zu level(s) named by the data do not exist yet\n", missing);
    } else {
        for (const std::string& t : o.targets) {
            std::string error;
            auto found = Expand(t, o.assets, &error);
            if (found.empty()) {
                results.push_back(Missing(t, error.empty() ? "no level files" : error));
                continue;
            }
            // Nothing removes duplicates: a level named both by itself and through its folder is
            // played and counted twice.
            levels.insert(levels.end(), found.begin(), found.end());
        }
    }

    // The cores this process may use (taskset and container limits included), not the machine's.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // If the affinity mask cannot be read, the hardware count is used instead. That call may
    // return 0 when the count is unknown, hence the lower bound of 1.
    const unsigned cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                               ? static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)))
                               : std::max(1u, std::thread::hardware_concurrency());
    const size_t jobs = o.jobs > 0 ? static_cast<size_t>(o.jobs) : cores;
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal. tmp points into it afterwards.
    char pattern[] = "/tmp/playtest-XXXXXX";
    const char* tmp = mkdtemp(pattern);
    if (!tmp) {
        std::perror("playtest: mkdtemp");
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    // Maps each live child to the index of its level, since wait reports only a process id and
    // children end in no set order.
    std::map<pid_t, size_t> running;
    // A null entry means no result yet. The ordered printing stops at the first null, and the code
    // after the loop turns nulls that are left into "not played" rows.
    std::vector<Json> played(levels.size());
    size_t nextLevel = 0, printed = 0;
    auto outFile = [&](size_t i) { return std::string(tmp) + "/" + std::to_string(i) + ".json"; };
    // A child starts with a copy of the stdio buffer; emptying it first keeps pending output from
    // being written by both processes.
    std::fflush(stdout);
    while (nextLevel < levels.size() || !running.empty()) {
        // Starts children until jobs of them are live. The code below then waits for one to end,
        // which frees a place for the next level.
        while (nextLevel < levels.size() && running.size() < jobs) {
            const size_t i = nextLevel++;
            const pid_t pid = fork();
            if (pid == 0) {
                // Each level gets a process of its own: the engine's state is per process.
                const std::string dataDir = std::string(tmp) + "/data-" + std::to_string(i);
                fs::create_directories(dataDir);
                // _Exit leaves without running static destructors or exit handlers and without
                // flushing inherited stdio buffers, all of which belong to the parent. The child
                // must never return into this loop, or it would start forking levels itself.
                std::_Exit(RunChild(levels[i], o, outFile(i), dataDir));
            }
            if (pid < 0) {
                // The level gets its row at once and is not entered in running, so the loop goes
                // on to the next one without waiting for a process that does not exist.
                played[i] = Missing(levels[i], "could not start a process");
                continue;
            }
            running[pid] = i;
        }
        int status = 0;
        // Blocks until any child ends. It returns -1 when there are none, for example when every
        // remaining fork failed, and then the loop has nothing left to collect.
        const pid_t done = wait(&status);
        if (done < 0) break;
        auto it = running.find(done);
        if (it == running.end()) continue;
        const size_t i = it->second;
        running.erase(it);
        std::ifstream in(outFile(i));
        std::string line;
        if (in && std::getline(in, line) && !line.empty()) {
            // With exceptions turned off, a line cut short by a dying child yields a discarded
            // value, not a throw that would end the whole run.
            played[i] = Json::parse(line, nullptr, false);
        }
        // Null means the child left no line, discarded means an unreadable one. The child's exit
        // code is not consulted, only whether a signal killed it.
        if (played[i].is_discarded() || played[i].is_null()) {
            std::string why = WIFSIGNALED(status)
                                  ? "the play crashed (signal " + std::to_string(WTERMSIG(status)) + ")"
                                  : "the play ended without a result";
            played[i] = Missing(levels[i], why);
        }
        // Lines come in the order the levels were named, each as soon as those before it are done.
        while (o.format == "jsonl" && printed < played.size() && !played[printed].is_null()) {
            // If level 2 of 0, 1 and 2 ends first, its row waits. When 0 ends, 0 is printed; when
            // 1 ends, 1 and 2 follow together.
            std::printf("%s\n", played[printed++].dump().c_str());
            std::fflush(stdout);
        }
    }
    // Prints what the ordered loop did not reach, for instance when the last levels had no process
    // to wait for.
    for (; o.format == "jsonl" && printed < played.size(); ++printed)
        std::printf("%s\n",
                    (played[printed].is_null() ? Missing(levels[printed], "not played") : played[printed])
                        .dump()
                        .c_str());
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::error_code ec;
    fs::remove_all(tmp, ec);

    // Every entry of played adds exactly one row, so results is never shorter than played, and the
    // subtraction in the jsonl output below cannot wrap around.
    for (size_t i = 0; i < played.size(); ++i)
        results.push_back(played[i].is_null() ? Missing(levels[i], "not played") : played[i]);
    // Levels known to fail for now are still reported, one line each, but do not fail the run.
    std::set<std::string> known;
    if (!o.knownFailures.empty()) {
        std::ifstream in(o.knownFailures);
        if (!in) {
            std::fprintf(stderr, "playtest: cannot read %s\n", o.knownFailures.c_str());
            return 2;
        }
        for (std::string line; std::getline(in, line);) {
            // Everything from # on is dropped before trimming, so "Game/Normal/Chapter_1/Level_3
            // # later" leaves just the level name, without the blanks that stood before the #.
            if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            line.erase(0, line.find_first_not_of(" \t\r"));
            // On a line with nothing but blanks the search returns npos, and npos + 1 wraps to 0,
            // so the erase starts at the beginning and is still valid.
            line.erase(line.find_last_not_of(" \t\r") + 1);
            if (!line.empty()) known.insert(line);
        }
    }
    int failed = 0, short3 = 0, excused = 0;
    double simulated = 0;
    for (const Json& r : results) {
        const std::string level = r.value("level", std::string());
        // The same test decides both whether a known failure is excused and whether it has been
        // overcome. Two stars are bad only with --require-3-stars.
        const bool bad = !r.value("winnable", false) || (o.threeStars && r.value("stars", 0) < 3);
        if (known.count(level)) {
            if (bad) {
                ++excused;
                std::fprintf(stderr, "playtest: %s: known failure (%s): %s\n", level.c_str(),
                             o.knownFailures.c_str(), r.value("reason", std::string()).c_str());
                // Skips the tally, so an excused level cannot change the exit status, though its
                // row is still in results and gets printed.
                continue;
            }
            std::fprintf(stderr, "playtest: %s is proven now; remove it from %s\n", level.c_str(),
                         o.knownFailures.c_str());
        }
        // A level counts in one group at most: a lost one is not also counted as short of three
        // stars. short3 is kept even without --require-3-stars, because the summary shows it.
        if (!r.value("winnable", false))
            ++failed;
        else if (r.value("stars", 0) < 3)
            ++short3;
        simulated += r.value("simulated", 0.0);
    }
    if (excused) std::fprintf(stderr, "playtest: %d known failure(s) not counted\n", excused);
    // A saved play that had to be searched again still proves its level, but the next run pays again.
    if (!o.plays.empty() && o.save.empty()) {
        std::string stale;
        for (const Json& r : results)
            if (r.value("reason", std::string()) == "found" &&
                fs::exists(PlayFile(o.plays, r.value("level", std::string()))))
                stale += " " + r.value("level", std::string());
        if (!stale.empty())
            std::fprintf(stderr,
                         "playtest: saved plays no longer reaching the goal, found again (save them with "
                         "--save %s):%s\n",
                         o.plays.c_str(), stale.c_str());
    }
    if (o.format == "jsonl") {
        // The played rows went out during the run, so only the leading rows are left, those of
        // targets that could not be expanded. With 5 results and 3 played, rows 0 and 1 are
        // printed here.
        for (size_t i = 0; i < results.size() - played.size(); ++i)
            std::printf("%s\n", results[i].dump().c_str());
    } else {
        PrintTable(results);
    }
    std::fflush(stdout);
    // The level count includes targets that could not be expanded, while the rate per minute uses
    // only the levels queued for play: 120 of them in 90 s give 80 a minute. The summary goes to
    // stderr to keep stdout to the rows.
    std::fprintf(
        stderr,
        "playtest: %zu level(s): %d not winnable, %d without three stars; %.1f s wall, %zu process(es) at "
        "once, %.0f s of play simulated (%.0fx real time), %.1f levels a minute\n",
        results.size(), failed, short3, wall, jobs, simulated, wall > 0 ? simulated / wall : 0.0,
        wall > 0 ? static_cast<double>(levels.size()) * 60.0 / wall : 0.0);
    return failed > 0 || (o.threeStars && short3 > 0) ? 1 : 0;
}

/*
 * Plays the story levels one after another from their saved plays, all in one data folder, so that
 * the progress left by one win decides what the next play opens. RunCampaign takes the order from
 * the catalogue, runs each level through LevelPlay and rereads the progress file around it with
 * ReadStoryProgress. The first disagreement ends the run, since later levels build on the progress
 * before them. What went wrong is collected as text in the result.
 */
#include "tools/playtest/Campaign.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/GameData.h"
#include "tools/levelcheck/Catalogue.h"

namespace playtest {

namespace fs = std::filesystem;
using engine::Json;

// Flattens the chapters into one list in play order: chapters with stars [3, 2] and [0] give {3,
// 2, 0} and completed 2. A chapter without a Levels list adds nothing, while a level that is not
// an object adds a 0 and so keeps its position.
StoryProgress ReadStoryProgress(const std::string& file) {
    StoryProgress p;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        p.error = "no progress file " + file;
        return p;
    }
    std::stringstream text;
    text << in.rdbuf();
    const Json doc = Json::parse(text.str(), nullptr, false);
    if (!doc.is_object() || !doc.contains("GameNormal") || !doc["GameNormal"].is_object()) {
        p.error = file + ": no \"GameNormal\" object";
        return p;
    }
    const Json& story = doc["GameNormal"];
    p.selected = story.value("LevelSelect", -1);
    if (!story.contains("Chapters") || !story["Chapters"].is_array()) {
        p.error = file + ": GameNormal.Chapters is not a list";
        return p;
    }
    for (const Json& chapter : story["Chapters"]) {
        if (!chapter.is_object() || !chapter.contains("Levels") || !chapter["Levels"].is_array()) continue;
        for (const Json& level : chapter["Levels"]) {
            const int star = level.is_object() ? level.value("Star", 0) : 0;
            p.stars.push_back(star);
            if (star > 0) ++p.completed;
        }
    }
    return p;
}

// For the level at index i, the file must select i beforehand (from the second level on) and
// afterwards hold its stars at i and i + 1 completed levels. At i = 2 that means selected 2, then
// completed 3.
CampaignResult RunCampaign(const CampaignOptions& options, const std::function<void(const Json&)>& onLevel) {
    CampaignResult result;
    const levelcheck::Catalogue catalogue = levelcheck::ReadCatalogue(options.assets);
    result.problems = catalogue.errors;
    std::vector<std::string> story;
    for (const auto& e : catalogue.levels)
        if (e.story) story.push_back(e.resource);
    result.levels = static_cast<int>(story.size());
    if (!result.problems.empty()) return result;

    // scratch stays empty when the caller names a folder, which keeps RemoveScratch from deleting
    // that folder.
    std::string dir = options.dataDir, scratch;
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "lifeline-campaign-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        if (!mkdtemp(pattern.data())) {
            result.problems.push_back("cannot make a data folder");
            return result;
        }
        dir = scratch = pattern;
    }
    // As a destructor it runs on each return below, and the error_code overload reports a failed
    // removal without throwing.
    struct RemoveScratch {
        std::string dir;
        ~RemoveScratch() {
            std::error_code ec;
            if (!dir.empty()) fs::remove_all(dir, ec);
        }
    } remove{scratch};
    const std::string progressFile = (fs::path(dir) / Tarnwick::Data::GameData::_default_file_name).string();
    std::error_code ec;
    if (fs::exists(progressFile, ec)) {
        result.problems.push_back(progressFile + " exists: the story is played from a fresh data folder");
        return result;
    }

    PlayOptions play = options.play;
    // The progress file is read straight after each play, so the play runs at least ten frames
    // past the level's end first.
    play.afterEnd = std::max(play.afterEnd, 10);
    Stage stage;
    stage.dataDir = dir; // the story scene plays what the progress file selects
    for (size_t i = 0; i < story.size(); ++i) {
        const std::string& level = story[i];
        Json row = {{"level", level}, {"order", i + 1}};
        // The story cannot go on past a level that is not won.
        auto stop = [&](const std::string& why) {
            // Rereads the count so that a stopped run still tells how many levels were completed,
            // and hands the unfinished row to onLevel with its reason.
            result.problems.push_back(level + ": " + why);
            result.completed = ReadStoryProgress(progressFile).completed;
            row["problem"] = why;
            if (onLevel) onLevel(row);
            return result;
        };
        // The first level is exempt because the folder was just required to hold no progress file.
        if (i > 0) {
            const StoryProgress before = ReadStoryProgress(progressFile);
            if (!before.error.empty()) return stop(before.error);
            if (before.selected != static_cast<int>(i))
                return stop("the progress file selects level " + std::to_string(before.selected + 1) +
                            ", not this one");
        }
        const std::string file = (fs::path(options.plays) / (level + ".json")).string();
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const Json saved = in ? Json::parse(text.str(), nullptr, false) : Json();
        if (!saved.is_object()) return stop("no saved play " + file);
        const Outcome out = LevelPlay(level, play, stage).PlaySaved(saved);
        // Counts from the frame the level began to run, at 60 frames a second: runFrame 40 and
        // frames 640 add 10 seconds. The clamp keeps a play from adding negative time.
        result.simulated += static_cast<double>(std::max(0, out.frames - out.runFrame)) / 60.0;
        if (!out.started) return stop(out.error);
        row["report"] = Json::parse(out.report.ToJson());
        row["start"] = out.runFrame;
        if (!out.report.won) return stop("its saved play did not win in the story");
        const StoryProgress after = ReadStoryProgress(progressFile);
        if (!after.error.empty()) return stop(after.error);
        // The size test comes first because the file may list fewer levels than the catalogue.
        if (i >= after.stars.size() || after.stars[i] != out.report.stars)
            return stop("the progress file does not record the win's stars");
        if (after.completed != static_cast<int>(i + 1))
            return stop("the progress file says " + std::to_string(after.completed) + " completed");
        row["completed"] = after.completed;
        if (onLevel) onLevel(row);
    }
    // With no story levels the loop does not run, and the absent progress file is reported here.
    const StoryProgress end = ReadStoryProgress(progressFile);
    if (!end.error.empty()) result.problems.push_back(end.error);
    result.completed = end.completed;
    if (result.completed != result.levels)
        result.problems.push_back("the progress file says " + std::to_string(result.completed) + " of " +
                                  std::to_string(result.levels) + " completed");
    return result;
}

} // namespace playtest

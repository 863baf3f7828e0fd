/*
 * Compares the goals written in each level file with the result stored in that level's saved play,
 * and prints a finding where the play fell short. Both files are parsed into Json values that are
 * not objects when reading fails, so the shape checks in the loop also handle errors. A level
 * without a usable play ends in a finding, while a level file without a component list is passed
 * over. Otherwise the first component of a goal type decides what is compared.
 */
#include "tools/levelcheck/Measured.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"

namespace levelcheck {

namespace {

using engine::Json;

// A file that cannot be opened gives null, and the false given to parse turns exceptions off, so
// malformed text gives a discarded value. Neither is an object, which is the one test callers
// need.
Json ReadJson(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Json();
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false);
}

// The fallback stands in for a missing key, a value that is not a number and an object that is not
// one.
double Number(const Json& object, const char* key, double fallback) {
    return object.is_object() && object.contains(key) && object[key].is_number() ? object[key].get<double>()
                                                                                 : fallback;
}

} // namespace

Report CheckMeasured(const std::string& assetDir, const std::vector<std::string>& levels,
                     const std::string& playsDir, std::ostream& out) {
    Report report;
    for (const std::string& level : levels) {
        ++report.files;
        const std::string file = (std::filesystem::path(assetDir) / (level + ".json")).string();
        const std::string playFile = (std::filesystem::path(playsDir) / (level + ".json")).string();
        // Counts findings, not levels: one play can miss its goal and also have too few stars,
        // which adds two.
        auto problem = [&](const std::string& where, const std::string& why) {
            ++report.problems;
            out << where << ": " << why << "\n";
        };
        const Json play = ReadJson(playFile);
        if (!play.is_object()) {
            problem(file, "no saved play " + playFile + " (prove it: playtest --save " + playsDir + " " +
                              level + ")");
            continue;
        }
        if (!play.contains("result") || !play["result"].is_object()) {
            problem(playFile, "no \"result\" (save the play again with playtest --save)");
            continue;
        }
        const Json& result = play["result"];
        const Json doc = ReadJson(file);
        if (!doc.is_object() || !doc.contains("components") || !doc["components"].is_array()) continue;
        const Json& components = doc["components"];
        for (size_t i = 0; i < components.size(); ++i) {
            const Json& c = components[i];
            if (!c.is_object()) continue;
            const std::string type = c.value("type", std::string());
            const std::string at = file + ": components[" + std::to_string(i) + "]";
            if (type == "LevelNormal") {
                // The fallbacks make a missing measurement fail: without either key, 0 > -1 is
                // reported. A need of 5 with 5 saved passes.
                const double need = Number(c, "humanNeedHelp_3", 0), saved = Number(result, "saved", -1);
                if (need > saved)
                    problem(at + ".humanNeedHelp_3",
                            "three stars need " + std::to_string(static_cast<int>(need)) +
                                " saved; the playtester saved " + std::to_string(static_cast<int>(saved)) +
                                " (" + playFile + ")");
            } else if (type == "LevelHurryUp") {
                // A play without a time counts as 1e9 seconds, so it exceeds any ordinary limit.
                const double limit = Number(c, "limitTime", 15.0), time = Number(result, "time", 1e9);
                if (time > limit)
                    problem(at + ".limitTime", "the playtester needed " + Json(time).dump() + " s of " +
                                                   Json(limit).dump() + " (" + playFile + ")");
            } else if (type == "LevelLimit") {
                const double limit = Number(c, "limitDistance", 15.0), rope = Number(result, "rope", 1e9);
                // The margin absorbs rounding: with a limit of 15, a rope of 15.004 passes and
                // 15.01 is reported.
                if (rope > limit + 0.005)
                    problem(at + ".limitDistance", "the playtester's rope was " + Json(rope).dump() + " of " +
                                                       Json(limit).dump() + " (" + playFile + ")");
            } else {
                // Skips the star test and the break below, so the search goes on to the next
                // component.
                continue;
            }
            if (Number(result, "stars", 0) < 3)
                problem(playFile, "the saved play's result has fewer than three stars");
            break;
        }
    }
    return report;
}

} // namespace levelcheck

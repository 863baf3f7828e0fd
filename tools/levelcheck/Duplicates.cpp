#include "tools/levelcheck/Duplicates.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Json.h"

namespace levelcheck {

namespace {

using engine::Json;

// The puzzle without names and looks; mirrored: every x position negated.
Json Puzzle(const Json& j, bool mirrored) {
    if (j.is_array()) {
        Json out = Json::array();
        for (const Json& e : j) {
            if (e.is_object() && e.value("type", std::string()) == "BackgroundChoice") continue;
            if (e.is_object() && e.value("name", std::string()) == "HouseSkin") continue;
            out.push_back(Puzzle(e, mirrored));
        }
        return out;
    }
    if (!j.is_object()) return j;
    Json out = Json::object();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "name") continue;
        Json value = Puzzle(it.value(), mirrored);
        if (mirrored && it.key() == "position" && value.is_array() && !value.empty() && value[0].is_number())
            value[0] = -value[0].get<double>() + 0.0;
        out[it.key()] = value;
    }
    return out;
}

} // namespace

Report CheckDuplicates(const std::string& assetDir, const std::vector<std::string>& levels,
                       std::ostream& out) {
    Report report;
    std::map<std::string, std::string> seen; // puzzle text -> first level with it
    for (const std::string& level : levels) {
        ++report.files;
        std::ifstream in(std::filesystem::path(assetDir) / (level + ".json"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const Json doc = Json::parse(text.str(), nullptr, false);
        if (!doc.is_object()) continue; // unreadable levels are reported by the load check
        const std::string plain = Puzzle(doc, false).dump(), mirrored = Puzzle(doc, true).dump();
        auto same = seen.find(plain);
        if (same == seen.end()) same = seen.find(mirrored);
        if (same != seen.end()) {
            ++report.problems;
            out << level << ".json: the same puzzle as " << same->second
                << (same->first == mirrored && mirrored != plain ? " mirrored" : "")
                << " (only names and looks differ)\n";
            continue;
        }
        seen.emplace(plain, level);
    }
    return report;
}

} // namespace levelcheck

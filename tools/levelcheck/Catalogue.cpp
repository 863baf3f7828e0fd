/*
 * Flattens the default data's JSON into one list of levels plus a list of reading errors, and
 * holds a sort that orders digit runs in names by number. Story chapters come first, then the
 * challenge modes in the order of kChallenges. A malformed entry adds an error with its JSON path
 * and is skipped while its neighbours are still read; a file that cannot be opened or parsed ends
 * the reading at once with a single error. The sort shares no state with the reader.
 */
#include "tools/levelcheck/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"

namespace levelcheck {

namespace {

constexpr const char* kFile = "data/GameDefault.json";

// Pairs a store's key in the JSON with the folder its level names resolve under: "Level_3" in
// GameHurryUp becomes "Game/HurryUp/Level_3".
struct Challenge {
    const char* key;
    const char* folder;
};
constexpr Challenge kChallenges[] = {
    {"GameHurryUp", "Game/HurryUp"}, {"GameHardest", "Game/Hardest"}, {"GameLimit", "Game/Limit"}};

} // namespace

Catalogue ReadCatalogue(const std::string& assetDir) {
    Catalogue c;
    std::ifstream in(assetDir + "/" + kFile, std::ios::binary);
    if (!in) {
        c.errors.push_back(std::string(kFile) + ": cannot be read");
        return c;
    }
    std::ostringstream text;
    text << in.rdbuf();
    engine::Json doc;
    try {
        doc = engine::Json::parse(text.str());
    } catch (const std::exception& e) {
        c.errors.push_back(std::string(kFile) + ": not JSON: " + e.what());
        return c;
    }
    // Only records the problem in the result being built; the code around each call decides what
    // to skip.
    auto error = [&](const std::string& path, const std::string& why) {
        c.errors.push_back(std::string(kFile) + ": " + path + ": " + why);
    };
    // Stays null when the story data is unusable, which skips the chapter loop but still lets the
    // challenge modes be read. It points into doc, so doc must outlive its use.
    const engine::Json* chapters = nullptr;
    if (!doc.is_object() || !doc.contains("GameNormal") || !doc["GameNormal"].is_object())
        error("GameNormal", "missing");
    else if (!doc["GameNormal"].contains("Chapters") || !doc["GameNormal"]["Chapters"].is_array())
        error("GameNormal.Chapters", "missing or not a list");
    else
        chapters = &doc["GameNormal"]["Chapters"];
    // Runs on across chapters and advances only for accepted levels: after three good levels in
    // the first chapter the second starts at 3, and a rejected entry uses up no number.
    int storyIndex = 0;
    if (chapters) {
        for (size_t i = 0; i < chapters->size(); ++i) {
            const engine::Json& ch = (*chapters)[i];
            const std::string at = "GameNormal.Chapters[" + std::to_string(i) + "]";
            if (!ch.is_object() || !ch.contains("Name") || !ch["Name"].is_string()) {
                error(at + ".Name", "missing or not a string");
                continue;
            }
            if (!ch.contains("Levels") || !ch["Levels"].is_array()) {
                error(at + ".Levels", "missing or not a list");
                continue;
            }
            for (size_t j = 0; j < ch["Levels"].size(); ++j) {
                const engine::Json& lv = ch["Levels"][j];
                const std::string lat = at + ".Levels[" + std::to_string(j) + "].Name";
                if (!lv.is_object() || !lv.contains("Name") || !lv["Name"].is_string()) {
                    error(lat, "missing or not a string");
                    continue;
                }
                c.levels.push_back(
                    {"Game/Normal/" + ch["Name"].get<std::string>() + "/" + lv["Name"].get<std::string>(),
                     lat, true, "GameNormal", storyIndex++});
            }
        }
    }
    for (const Challenge& k : kChallenges) {
        // An absent mode adds no error, unlike a missing GameNormal.
        if (!doc.is_object() || !doc.contains(k.key)) continue;
        const engine::Json& mode = doc[k.key];
        if (!mode.is_object() || !mode.contains("Levels")) continue;
        if (!mode["Levels"].is_array()) {
            error(std::string(k.key) + ".Levels", "not a list");
            continue;
        }
        // Here the index is the position in the list, so a rejected entry leaves a hole: with a
        // bad second entry the indices run 0, 2.
        for (size_t j = 0; j < mode["Levels"].size(); ++j) {
            const engine::Json& lv = mode["Levels"][j];
            const std::string at = std::string(k.key) + ".Levels[" + std::to_string(j) + "]";
            // Names stand alone or in a record's "Name".
            const int index = static_cast<int>(j);
            if (lv.is_string())
                c.levels.push_back(
                    {std::string(k.folder) + "/" + lv.get<std::string>(), at, false, k.key, index});
            else if (lv.is_object() && lv.contains("Name") && lv["Name"].is_string())
                c.levels.push_back({std::string(k.folder) + "/" + lv["Name"].get<std::string>(), at + ".Name",
                                    false, k.key, index});
            else
                error(at, "not a level name");
        }
    }
    return c;
}

void NaturalSort(std::vector<std::string>& names) {
    auto less = [](const std::string& a, const std::string& b) {
        size_t i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            // The casts matter because isdigit is undefined for a negative char.
            if (std::isdigit(static_cast<unsigned char>(a[i])) &&
                std::isdigit(static_cast<unsigned char>(b[j]))) {
                size_t ie = i, je = j;
                while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
                while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
                const std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
                // The longer run counts as the larger number, so nothing is converted and nothing
                // can overflow: "2" has one digit, "10" has two, and Level_2 goes first. Runs of
                // equal length compare correctly as text.
                if (na.size() != nb.size()) return na.size() < nb.size();
                if (na != nb) return na < nb;
                i = ie, j = je;
            } else {
                if (a[i] != b[j]) return a[i] < b[j];
                ++i, ++j;
            }
        }
        // At least one name is used up here, so the one with less left goes first. Equal names
        // give false, as std::sort requires.
        return a.size() - i < b.size() - j;
    };
    std::sort(names.begin(), names.end(), less);
}

} // namespace levelcheck

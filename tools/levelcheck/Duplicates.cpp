/*
 * Compares levels by turning each into canonical text and looking that text up among the levels
 * already passed. The first test uses the whole puzzle with names and looks removed; a level that
 * passes it goes on to a coarser test of its barrier layout, which only counts against levels of
 * another folder. Both tests try the level as it stands and then mirrored. The order of the input
 * list decides which level is the original and which the repeat, and a level is reported at most
 * once.
 */
#include "tools/levelcheck/Duplicates.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/Json.h"

namespace levelcheck {

namespace {

using engine::Json;

// The puzzle without names and looks; mirrored: every x position negated.
Json Puzzle(const Json& j, bool mirrored) {
    // Elements are tested before the recursion, because the copy it returns no longer has the
    // name. The whole element is dropped, so a level with a HouseSkin child and one without it
    // give the same result.
    if (j.is_array()) {
        Json out = Json::array();
        for (const Json& e : j) {
            if (e.is_object() && e.value("type", std::string()) == "BackgroundChoice") continue;
            if (e.is_object() && e.value("name", std::string()) == "HouseSkin") continue;
            out.push_back(Puzzle(e, mirrored));
        }
        return out;
    }
    // Numbers, strings, booleans and null pass through unchanged and end the recursion.
    if (!j.is_object()) return j;
    Json out = Json::object();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "name") continue;
        Json value = Puzzle(it.value(), mirrored);
        // Applies at any depth: [1.5, 2] becomes [-1.5, 2]. Adding 0.0 turns a negative zero into
        // a plain one, so an object at x = 0 is not written as -0.0.
        if (mirrored && it.key() == "position" && value.is_array() && !value.empty() && value[0].is_number())
            value[0] = -value[0].get<double>() + 0.0;
        out[it.key()] = value;
    }
    return out;
}

// Rounds to two decimals so tiny differences in placement don't hide a match: 1.254 gives "1.25".
// The added 0.0 makes -0.004 print as "0" instead of "-0".
std::string Number(double v) {
    std::ostringstream out;
    out << std::round(v * 100.0) / 100.0 + 0.0;
    return out.str();
}

// Joins an array's numbers with commas, negating the first when mirrored; a lone number is negated
// itself, so a turn of 90 becomes -90. Other kinds of value give an empty string.
std::string Numbers(const Json& j, bool mirroredX) {
    std::string out;
    if (j.is_number()) return Number(mirroredX ? -j.get<double>() : j.get<double>());
    if (!j.is_array()) return out;
    for (size_t i = 0; i < j.size(); ++i)
        if (j[i].is_number())
            out += (i ? "," : "") + Number(mirroredX && i == 0 ? -j[i].get<double>() : j[i].get<double>());
    return out;
}

// What the rope and the people meet: the houses, the blocks and the barriers, each as its kind, place,
// turn, scale and collider size, sorted; hazards and counts are left out, so a level that only adds or
// moves hazards has the same layout. Empty when the level has no barrier or block at all.
std::vector<std::string> Layout(const Json& level, bool mirrored) {
    std::vector<std::string> out;
    bool barriers = false;
    const Json* children = level.contains("children") ? &level["children"] : nullptr;
    if (!children || !children->is_array()) return out;
    for (const Json& c : *children) {
        if (!c.is_object()) continue;
        const std::string prefab = c.value("prefab", std::string());
        const bool house = prefab == "prefabs/House";
        const bool block = prefab.rfind("prefabs/block/", 0) == 0;
        const bool barrier = c.value("layer", std::string()) == "Barrier";
        if (!house && !block && !barrier) continue;
        // Houses alone leave this false. Without the flag, two levels that share just their house
        // positions would count as copies.
        barriers = barriers || block || barrier;
        std::string item = (barrier ? std::string("barrier") : prefab) + "@";
        if (c.contains("position")) item += Numbers(c["position"], mirrored);
        if (c.contains("rotation")) item += " r" + Numbers(c["rotation"], mirrored);
        // Scale, like the collider size below, is the same on both sides of a mirror, so it is
        // never negated.
        if (c.contains("scale")) item += " s" + Numbers(c["scale"], false);
        if (c.contains("components") && c["components"].is_array())
            for (const Json& comp : c["components"])
                if (comp.is_object() && comp.contains("size") &&
                    comp.value("type", std::string()).find("Collider") != std::string::npos)
                    item += " z" + Numbers(comp["size"], false);
        out.push_back(item);
    }
    if (!barriers) return {};
    // Sorting makes the order of the children irrelevant. It has to follow the mirroring, which
    // changes the strings.
    std::sort(out.begin(), out.end());
    return out;
}

// "Game/HurryUp/Level_3" gives "Game/HurryUp"; a path without a slash gives an empty string.
std::string Folder(const std::string& level) {
    const size_t slash = level.rfind('/');
    return slash == std::string::npos ? std::string() : level.substr(0, slash);
}

} // namespace

Report CheckDuplicates(const std::string& assetDir, const std::vector<std::string>& levels,
                       std::ostream& out) {
    Report report;
    std::map<std::string, std::string> seen; // puzzle text -> first level with it
    // barrier layout -> the levels with it, so levels of other folders (modes, chapters) are told apart
    std::map<std::vector<std::string>, std::vector<std::string>> layouts;
    for (const std::string& level : levels) {
        ++report.files;
        std::ifstream in(std::filesystem::path(assetDir) / (level + ".json"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Parsing without exceptions returns a discarded value on bad or empty text, which then
        // fails the is_object test.
        const Json doc = Json::parse(text.str(), nullptr, false);
        if (!doc.is_object()) continue; // unreadable levels are reported by the load check
        const std::string plain = Puzzle(doc, false).dump(), mirrored = Puzzle(doc, true).dump();
        auto same = seen.find(plain);
        // Only plain texts are stored. Looking up this level's mirrored text is enough, since
        // mirroring twice gives the level back.
        if (same == seen.end()) same = seen.find(mirrored);
        if (same != seen.end()) {
            ++report.problems;
            out << level << ".json: the same puzzle as " << same->second
                << (same->first == mirrored && mirrored != plain ? " mirrored" : "")
                << " (only names and looks differ)\n";
            // A repeat is not stored, so later copies are reported against the same first level.
            continue;
        }
        seen.emplace(plain, level);
        const std::vector<std::string> layout = Layout(doc, false), flipped = Layout(doc, true);
        if (layout.empty()) continue;
        std::string copied;
        bool wasMirrored = false;
        // The unmirrored layout is tried first, so a match as it stands wins over a mirrored one.
        for (const auto* key : {&layout, &flipped}) {
            auto same = layouts.find(*key);
            if (same == layouts.end()) continue;
            // Levels of the same folder may share a layout, so the search passes over them to the
            // first level from elsewhere.
            for (const std::string& other : same->second)
                if (Folder(other) != Folder(level)) {
                    copied = other;
                    wasMirrored = key == &flipped && flipped != layout;
                    break;
                }
            if (!copied.empty()) break;
        }
        if (!copied.empty()) {
            ++report.problems;
            out << level << ".json: the same barrier layout as " << copied << (wasMirrored ? " mirrored" : "")
                << " (only hazards and counts differ)\n";
            continue;
        }
        // Reached only by levels without a match in another folder, so a reported copy never
        // becomes the original for a later level.
        layouts[layout].push_back(level);
    }
    return report;
}

} // namespace levelcheck

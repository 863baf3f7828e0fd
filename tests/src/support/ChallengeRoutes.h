#pragma once
// The winning routes of the shipped challenge levels, as the level makers in tools/challengegen write
// them: one file per mode (challenge/routes/<mode>.json), keyed "<mode>/<level>", one list of points per
// part.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace testsupport {

/// The route of "<mode>/<level>", or nothing when its mode's file or the level is missing.
inline std::vector<std::vector<engine::Vec2>> ChallengeRoute(const std::string& key) {
    std::vector<std::vector<engine::Vec2>> parts;
    const std::string mode = key.substr(0, key.find('/'));
    std::ifstream in(std::string(LIFELINE_TEST_DATA) + "/challenge/routes/" + mode + ".json");
    std::stringstream text;
    text << in.rdbuf();
    const engine::Json routes = engine::Json::parse(text.str(), nullptr, false);
    if (!routes.is_object() || !routes.contains(key)) return parts;
    for (const auto& part : routes[key]) {
        parts.emplace_back();
        for (const auto& p : part) parts.back().push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return parts;
}

} // namespace testsupport

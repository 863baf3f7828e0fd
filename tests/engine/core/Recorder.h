/*
 * Keeps one event log for the whole test program and offers a filter over it. Recorder appends
 * "tag:Step" strings as the world calls it. Nothing here empties the log, so a test must clear it
 * before comparing.
 */
#pragma once
// A component that writes each lifecycle call it receives into a shared log.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace coretest {

// The static inside an inline function is one object shared by the source files that include this
// header.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class Recorder : public engine::Component {
public:
    ENGINE_REFLECT(Recorder);
    // Seen in events logged before a test sets its own tag.
    std::string tag = "R";
    std::function<void(Recorder&)> onUpdate;

    void Awake() override { Events().push_back(tag + ":Awake"); }
    void OnEnable() override { Events().push_back(tag + ":OnEnable"); }
    void Start() override { Events().push_back(tag + ":Start"); }
    void Update() override {
        Events().push_back(tag + ":Update");
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override { Events().push_back(tag + ":FixedUpdate"); }
    void LateUpdate() override { Events().push_back(tag + ":LateUpdate"); }
    void OnDisable() override { Events().push_back(tag + ":OnDisable"); }
    void OnDestroy() override { Events().push_back(tag + ":OnDestroy"); }
};

/// Events with a given suffix, e.g. only the ":Update" calls.
inline std::vector<std::string> Only(const std::string& suffix) {
    // Matches by ending only: "Update" also finds ":FixedUpdate", while ":Update" does not.
    std::vector<std::string> out;
    for (auto& e : Events())
        if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e);
    return out;
}

} // namespace coretest

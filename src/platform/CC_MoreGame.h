#pragma once
// Loads the publisher's list of other games once per run, two seconds after start-up, into the bridge.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

class CC_MoreGame : public engine::Component {
public:
    ENGINE_REFLECT(CC_MoreGame);
    static CC_MoreGame* current() { return current_.get(); }

    void Start() override;
    void OnDestroy() override;
    engine::Routine LoadXML();
    /// Adds the list's games other than this one to the bridge; false (with the reason logged) when the
    /// text is not such a list. Kept separate from the download so tests can feed it documents.
    static bool ReadList(const std::string& text, const std::string& idGame);

    std::string IdGame;

private:
    // A weak handle: it reads as none once the instance is gone, even with its whole world.
    static inline engine::Ref<CC_MoreGame> current_;
};

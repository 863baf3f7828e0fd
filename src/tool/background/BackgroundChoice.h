#pragma once
// Put on a level's root: asks the background controller for the level's own scenery (a chapter's
// background) before the level controller picks one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace KTool::Background {

class BackgroundChoice : public engine::Component {
public:
    ENGINE_REFLECT(BackgroundChoice);

    const std::string& Background() const { return background; }
    /// Runs when the level is made, before the controller's Background_Random().
    void Awake() override;

private:
    /// The name of a background object under the controller ("Background_Desert").
    std::string background;
};

} // namespace KTool::Background

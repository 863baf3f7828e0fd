#pragma once
// A scene change behind the loading panel: the bar follows the load (never below a steady crawl), and a
// scene that cannot be built is reported on the message popup instead of leaving the player stranded.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace KTool::UI {

class PopLoading;
class PopupMessage;

/// Start it on a component of the scene being left (it ends with that scene).
engine::Routine LoadSceneBehind(engine::Ref<PopLoading> loading, engine::Ref<PopupMessage> message,
                                std::string scene);

} // namespace KTool::UI

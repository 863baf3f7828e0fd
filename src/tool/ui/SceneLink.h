#pragma once
// A button target that changes scene behind the loading panel (the Home stand-in's Play, developer scenes).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace KTool::UI {

class PopLoading;
class PopupMessage;
class SceneLink : public engine::Component {
public:
    ENGINE_REFLECT(SceneLink);
    void OnClick_Load();

    std::string sceneName;
    engine::Ref<PopLoading> popLoading;
    engine::Ref<PopupMessage> popupMessage;
};

} // namespace KTool::UI

#pragma once
// Clips the subtree to this object's rectangle, for drawing and for pointer hits (scroll views).
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine::ui {

class RectMask2D : public Component {
public:
    ENGINE_REFLECT(RectMask2D);
};

} // namespace engine::ui

#pragma once
// Turns laid-out interface pieces left for right, for languages read from the right: rectangles change
// sides within their parents, texts align to the other edge, grids fill their rows from the other side
// and horizontal bars fill from the other end. Every step is its own inverse: applying it twice gives
// the original layout back.
namespace engine {
class GameObject;
}

namespace KTool::UI {

/// Mirrors one object's own placement (its children keep theirs within it).
void MirrorPlacement(engine::GameObject* object);

/// Mirrors everything under root (the root itself keeps its place).
void MirrorLayout(engine::GameObject* root);

} // namespace KTool::UI

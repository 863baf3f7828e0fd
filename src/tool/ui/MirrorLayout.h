#pragma once
// Turns a laid-out interface piece left for right, for languages read from the right: every rectangle under
// the root changes sides, texts align to the other edge and horizontal bars fill from the other end.
// Applying it twice gives the original layout back.
namespace engine {
class GameObject;
}

namespace KTool::UI {

/// Mirrors everything under root (the root itself keeps its place).
void MirrorLayout(engine::GameObject* root);

} // namespace KTool::UI

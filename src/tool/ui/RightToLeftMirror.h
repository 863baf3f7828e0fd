#pragma once
// Mirrors one rectangle's horizontal placement while the interface language reads right to left: its
// anchors, pivot and position swap sides within the parent, its text aligns to the other edge, a
// grid on it fills its rows from the right, a horizontal fill grows from the other end, and with
// flip its picture faces the other way (arrows). Back again when a left-to-right language is chosen.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

class Notification;

namespace KTool::UI {

class RightToLeftMirror : public engine::Component {
public:
    ENGINE_REFLECT(RightToLeftMirror);

    /// Also turn the object's picture around (for pictures that point, without text).
    bool flip = false;

    void Awake() override;
    void OnEnable() override { Apply(); }
    void OnDestroy() override;

    /// Mirrors or restores the rectangle to match the current language.
    void Apply();
    bool IsMirrored() const { return mirrored; }
    /// Whether the interface language reads right to left.
    static bool IsRightToLeft();

private:
    void Mirror();

    /// Kept with the rectangle: a copy made while mirrored knows it is.
    bool mirrored = false;
};

} // namespace KTool::UI

#pragma once
// An on/off switch: a tap flips it, its check graphic shows the state, onValueChanged carries the new one.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ENGINE_REFLECT(Toggle);
    Event onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; raises onValueChanged when it changes and notify is true.
    void SetIsOn(bool on, bool notify = true);
    /// Flips the state as a tap would (offered to authored events).
    void Flip() { SetIsOn(!isOn_); }
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g) {
        graphic_ = g;
        ShowState();
    }

    void Start() override { ShowState(); }
    void OnPointerClick(PointerEventData& data) override;

private:
    void ShowState();
    bool isOn_ = true;
    Ref<Graphic> graphic_;
};

} // namespace engine::ui

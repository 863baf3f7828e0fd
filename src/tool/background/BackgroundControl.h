#pragma once
// Keeps the animated background behind every scene and picks one at random per level.
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace KTool::Background {

class BackgroundControl : public engine::Component {
public:
    ENGINE_REFLECT(BackgroundControl);
    ~BackgroundControl() override;
    static BackgroundControl* Instance() { return instance; }
    virtual void Background_Random() {}
    void Awake() override;

private:
    static inline BackgroundControl* instance = nullptr;
};

} // namespace KTool::Background

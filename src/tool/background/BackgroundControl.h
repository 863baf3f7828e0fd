#pragma once
// Keeps the animated backgrounds behind every scene for the whole run and shows one of them, picked at
// random when a level or the home screen starts.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "tool/PersistentSingleton.h"

namespace KTool::Background {

class ImageControl;

class BackgroundControl : public KTool::PersistentSingleton<BackgroundControl> {
public:
    ENGINE_REFLECT(BackgroundControl);

    /// The live controller, or null; never creates one.
    static BackgroundControl* Instance() { return Registered(); }

    /// Another background than the shown one (a random one when none is shown yet); a background asked for
    /// with Background_Want is shown instead, once.
    virtual void Background_Random();
    /// Asks the next Background_Random() for the background object of this name (a level's own scenery).
    void Background_Want(const std::string& name) { wanted = name; }
    /// Shows the background object of this name; false (nothing changes) when there is none.
    bool Background_Show(const std::string& name);
    virtual void Background_Next();
    virtual void Background_Prev();

    engine::Vec2 Position() const;
    /// Moves the backgrounds, keeping their depth.
    void SetPosition(engine::Vec2 position);
    /// The shown background, or null.
    ImageControl* BackgroundCurrent() const;
    int IndexBackground() const { return indexBackground; }
    int Count() const { return static_cast<int>(backgrounds.size()); }
    void SetBackgrounds(std::vector<ImageControl*> list);

private:
    void Show();

    std::vector<engine::Ref<ImageControl>> backgrounds;
    int indexBackground = -1;
    std::string wanted;
};

} // namespace KTool::Background

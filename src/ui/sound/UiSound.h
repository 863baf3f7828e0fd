#pragma once
// The interface sounds of menus and popups, played once through the scene's sound manager.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {
class AudioClip;
}

namespace Tarnwick::UI::Sound {

class UiSound : public engine::Component {
public:
    ENGINE_REFLECT(UiSound);
    void OnButtonClick() const { Play(button); }
    void OnPopErrorShow() const { Play(popError); }
    void OnPopWarningShow() const { Play(popWarning); }
    void OnPopMessageShow() const { Play(popMessage); }

    std::shared_ptr<engine::AudioClip> button;
    std::shared_ptr<engine::AudioClip> popError;
    std::shared_ptr<engine::AudioClip> popWarning;
    std::shared_ptr<engine::AudioClip> popMessage;

private:
    /// Nothing without a sound manager; muting is the manager's affair.
    static void Play(const std::shared_ptr<engine::AudioClip>& clip);
};

} // namespace Tarnwick::UI::Sound

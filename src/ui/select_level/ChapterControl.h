/*
 * Declares a chapter tile that is set up once by Init, refilled by Reload and reports clicks
 * through an event, leaving its owner to decide what opening means.
 */
#pragma once
// One chapter tile of the level selection: name, picture, stars earned of those possible, lock and the
// all-stars mark.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Registry.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Tarnwick::UI::SelectLevel {

class ChapterControl : public engine::Component {
public:
    ENGINE_REFLECT(ChapterControl);

    static constexpr const char* _format_total_star = "{0}/{1}";

    void Init(int chapterIndex, const std::string& name, int totalStar, int totalLevel,
              std::shared_ptr<engine::Sprite> avatar, bool isLock, bool isSelect);
    // Does nothing before Init. The index and picture stay as Init set them.
    void Reload(const std::string& name, int totalStar, int totalLevel, bool isLock, bool isSelect);
    // Raises onOpen for locked tiles too, so a listener that cares must check IsLock.
    void OnClick();
    int ChapterIndex() const { return chapterIndex; }
    bool IsLock() const { return isLock; }

    engine::Ref<engine::ui::Image> imgTitle;
    engine::Ref<engine::GameObject> imgTag;
    engine::Ref<engine::ui::Image> imgStar;
    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<engine::ui::Text> txtTotalStar;
    engine::Ref<engine::ui::Image> imgAvatar;
    engine::Ref<engine::GameObject> panelLock;
    std::shared_ptr<engine::Sprite> spriteFrameLock, spriteFrameUnlock;
    std::shared_ptr<engine::Sprite> sptiteTitleLock, sptiteTitleNormal, spriteTitleSelect;
    std::shared_ptr<engine::Sprite> spriteStarActive, spriteStarDeactive;
    // Invoked without an argument; a listener has to know by itself which tile it was added to.
    engine::Event onOpen;

private:
    bool isInit = false;
    bool isLock = false;
    // Stays -1 until Init.
    int chapterIndex = -1;
    // The image on the tile's own object, looked up by Init and not a reflected field.
    engine::Ref<engine::ui::Image> imgThis;
};

} // namespace Tarnwick::UI::SelectLevel

#pragma once
// One level tile of a chapter: its number and three stars, or a lock.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Tarnwick::Data {
class GameNormalLevel;
}

namespace Tarnwick::UI::SelectLevel {

class LevelControl : public engine::Component {
public:
    ENGINE_REFLECT(LevelControl);

    void Reload(int levelNumber, const Data::GameNormalLevel* level, int levelIndex, bool isLock,
                bool isSelect);
    void OnClick();
    /// A locked tile is drawn without its number.
    bool IsLock() const;
    int LevelIndex() const { return levelIndex; }
    const Data::GameNormalLevel* Level() const { return level; }
    /// A short shake that tells the player the tile is locked.
    void Refuse();
    bool IsRefusing() const { return refusing; }

    engine::Ref<engine::ui::Text> txtName;
    engine::Ref<engine::ui::Image> imgStar_1, imgStar_2, imgStar_3;
    engine::Ref<engine::GameObject> imgLock;
    std::shared_ptr<engine::Sprite> spriteFrameNormal, spriteFrameSelect, spriteFrameLock;
    std::shared_ptr<engine::Sprite> spriteStarActive, spriteStarDeactive;
    engine::Event onOpen;

private:
    engine::ui::Image* ThisImage();
    engine::Routine Shake();

    const Data::GameNormalLevel* level = nullptr;
    int levelIndex = -1;
    bool refusing = false;
    engine::Ref<engine::ui::Image> thisImage;
};

} // namespace Tarnwick::UI::SelectLevel

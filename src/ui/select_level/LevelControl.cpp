/*
 * Draws one level tile and answers clicks on it. Reload can be called any number of times, so the
 * same tile serves whichever chapter is shown; it stores the level and index for the owner to read
 * back after onOpen. The lock has no field of its own but is read from the label's active state,
 * and Refuse plays a shake as a routine.
 */
#include "ui/select_level/LevelControl.h"

#include <cmath>
#include <string>

#include "data/GameNormalLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tarnwick::UI::SelectLevel {

ENGINE_REGISTER_COMPONENT(LevelControl, engine::Component);
void LevelControl::Reflect(engine::TypeBuilder<LevelControl>& t) {
    t.Field("txtName", &LevelControl::txtName)
        .Field("imgStar_1", &LevelControl::imgStar_1)
        .Field("imgStar_2", &LevelControl::imgStar_2)
        .Field("imgStar_3", &LevelControl::imgStar_3)
        .Field("imgLock", &LevelControl::imgLock)
        .Field("spriteFrameNormal", &LevelControl::spriteFrameNormal)
        .Field("spriteFrameSelect", &LevelControl::spriteFrameSelect)
        .Field("spriteFrameLock", &LevelControl::spriteFrameLock)
        .Field("spriteStarActive", &LevelControl::spriteStarActive)
        .Field("spriteStarDeactive", &LevelControl::spriteStarDeactive)
        .Field("onOpen", &LevelControl::onOpen)
        .Method("OnClick", &LevelControl::OnClick);
}

// Looked up on first use, since the tile has no separate set-up step before Reload.
engine::ui::Image* LevelControl::ThisImage() {
    if (!thisImage) thisImage = GetComponent<engine::ui::Image>();
    return thisImage.get();
}

// Depends on Reload having switched the label; a tile without txtName counts as unlocked.
bool LevelControl::IsLock() const { return txtName && !txtName->gameObject()->activeSelf(); }

void LevelControl::Reload(int levelNumber, const Data::GameNormalLevel* lvl, int index, bool lock,
                          bool select) {
    // Only the pointer is kept, so the level data must outlive its use here.
    level = lvl;
    levelIndex = index;
    const int star = lvl ? lvl->Star() : 0;
    engine::Ref<engine::ui::Image>* stars[] = {&imgStar_1, &imgStar_2, &imgStar_3};
    // Two stars light the first two images; a locked tile lights none, whatever the level holds.
    for (int k = 1; k <= 3; ++k)
        if (auto& img = *stars[k - 1])
            img->SetSprite(!lock && star >= k ? spriteStarActive : spriteStarDeactive);
    if (engine::ui::Image* frame = ThisImage())
        frame->SetSprite(lock ? spriteFrameLock : (select ? spriteFrameSelect : spriteFrameNormal));
    if (imgLock) imgLock->SetActive(lock);
    if (txtName) {
        txtName->gameObject()->SetActive(!lock);
        txtName->SetText(std::to_string(levelNumber));
    }
}

void LevelControl::OnClick() { onOpen.Invoke(); }

void LevelControl::Refuse() {
    // Clicks during a shake are dropped, so two routines never turn the tile at once.
    if (refusing) return;
    StartRoutine(Shake());
}

engine::Routine LevelControl::Shake() {
    refusing = true;
    // A wiggle, not a slide: the grid owns the tile's position.
    for (float t = 0.0f; t < 0.35f; t += engine::Time::unscaledDeltaTime()) {
        // The swing starts at up to 12 and fades evenly to nothing, so halfway, at 0.175, it is at
        // most 6. Unscaled time keeps it moving while game time is stopped.
        transform()->SetLocalRotation(std::sin(t * 50.0f) * 12.0f * (1.0f - t / 0.35f));
        co_await engine::NextFrame();
    }
    // The last step rarely lands on zero, so the tile is set straight explicitly.
    transform()->SetLocalRotation(0.0f);
    refusing = false;
}

} // namespace Tarnwick::UI::SelectLevel

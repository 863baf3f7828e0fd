/*
 * Fills one chapter tile from values its owner passes in; the tile reads no game data itself. Init
 * runs once to fix the index and picture, then hands the changeable parts to Reload, which the
 * owner calls again whenever stars, lock or selection may have changed. A click is only passed on
 * through onOpen.
 */
#include "ui/select_level/ChapterControl.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tool/Format.h"

namespace Tarnwick::UI::SelectLevel {

ENGINE_REGISTER_COMPONENT(ChapterControl, engine::Component);
void ChapterControl::Reflect(engine::TypeBuilder<ChapterControl>& t) {
    t.Field("imgTitle", &ChapterControl::imgTitle)
        .Field("imgTag", &ChapterControl::imgTag)
        .Field("imgStar", &ChapterControl::imgStar)
        .Field("txtName", &ChapterControl::txtName)
        .Field("txtTotalStar", &ChapterControl::txtTotalStar)
        .Field("imgAvatar", &ChapterControl::imgAvatar)
        .Field("panelLock", &ChapterControl::panelLock)
        .Field("spriteFrameLock", &ChapterControl::spriteFrameLock)
        .Field("spriteFrameUnlock", &ChapterControl::spriteFrameUnlock)
        .Field("sptiteTitleLock", &ChapterControl::sptiteTitleLock)
        .Field("sptiteTitleNormal", &ChapterControl::sptiteTitleNormal)
        .Field("spriteTitleSelect", &ChapterControl::spriteTitleSelect)
        .Field("spriteStarActive", &ChapterControl::spriteStarActive)
        .Field("spriteStarDeactive", &ChapterControl::spriteStarDeactive)
        .Field("onOpen", &ChapterControl::onOpen)
        .Method("OnClick", &ChapterControl::OnClick);
}

void ChapterControl::Init(int index, const std::string& name, int totalStar, int totalLevel,
                          std::shared_ptr<engine::Sprite> avatar, bool lock, bool select) {
    if (isInit) return;
    // Must be set before the call to Reload below, which returns at once on a tile that is not
    // initialised.
    isInit = true;
    imgThis = GetComponent<engine::ui::Image>();
    chapterIndex = index;
    // Without an avatar the image keeps the sprite it already has.
    if (imgAvatar && avatar) imgAvatar->SetSprite(std::move(avatar));
    Reload(name, totalStar, totalLevel, lock, select);
}

void ChapterControl::Reload(const std::string& name, int totalStar, int totalLevel, bool lock, bool select) {
    if (!isInit) return;
    isLock = lock;
    if (txtName) txtName->SetText(name);
    if (panelLock) panelLock->SetActive(lock);
    // Lock wins over selection: a tile that is both gets the locked title.
    if (imgTitle)
        imgTitle->SetSprite(lock ? sptiteTitleLock : (select ? spriteTitleSelect : sptiteTitleNormal));
    if (imgThis) imgThis->SetSprite(lock ? spriteFrameLock : spriteFrameUnlock);
    // Four levels need 12 stars for the tag. The totalLevel test keeps an empty chapter, where 0
    // equals 0, from earning it.
    if (imgTag) imgTag->SetActive(!lock && totalLevel > 0 && totalStar == 3 * totalLevel);
    if (imgStar) imgStar->SetSprite(lock ? spriteStarDeactive : spriteStarActive);
    if (txtTotalStar)
        txtTotalStar->SetText(
            KTool::Format(_format_total_star, {std::to_string(totalStar), std::to_string(3 * totalLevel)}));
}

void ChapterControl::OnClick() {
    if (isInit) onOpen.Invoke();
}

} // namespace Tarnwick::UI::SelectLevel

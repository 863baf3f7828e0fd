/*
 * Runs level selection as two panels of one menu, with one shown at a time. Show opens the chapter
 * grid, a chapter tile leads to ShowLevels, and a level tile stores the choice in the story data,
 * raises onSelectLevel and hides the menu. Both views are refilled from the story data each time
 * they are shown, so tiles hold no state that has to be kept in step. chapterSelect remembers the
 * open chapter for the neighbour buttons and for the refill after a language change.
 */
#include "ui/select_level/SelectLevelMenu.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationManager.h"
#include "localization/NotificationCenter.h"
#include "tool/Format.h"
#include "tool/ui/Proccess.h"
#include "ui/animation/MenuAnim.h"
#include "ui/select_level/ChapterControl.h"
#include "ui/select_level/LevelControl.h"

namespace Tarnwick::UI::SelectLevel {

ENGINE_REGISTER_COMPONENT(SelectLevelMenu, Animation::MenuBase);
void SelectLevelMenu::Reflect(engine::TypeBuilder<SelectLevelMenu>& t) {
    t.Field("shopMenu", &SelectLevelMenu::shopMenu)
        .Field("txtTitle", &SelectLevelMenu::txtTitle)
        .Field("proccessStar", &SelectLevelMenu::proccessStar)
        .Field("proccessLevel", &SelectLevelMenu::proccessLevel)
        .Field("btnNext", &SelectLevelMenu::btnNext)
        .Field("btnPrev", &SelectLevelMenu::btnPrev)
        .Field("panelChapters", &SelectLevelMenu::panelChapters)
        .Field("panelLevels", &SelectLevelMenu::panelLevels)
        .Field("gridChapter", &SelectLevelMenu::gridChapter)
        .Field("scrollChapter", &SelectLevelMenu::scrollChapter)
        .Field("chapterTemplate", &SelectLevelMenu::chapterTemplate)
        .Field("levelControls", &SelectLevelMenu::levelControls)
        .Field("normalChapterAvatars", &SelectLevelMenu::normalChapterAvatars)
        .Field("chapters", &SelectLevelMenu::chapters)
        .Field("onSelectLevel", &SelectLevelMenu::onSelectLevel)
        .Field("onBack", &SelectLevelMenu::onBack)
        .Method("Show", &SelectLevelMenu::Show)
        .Method("OnClick_Back", &SelectLevelMenu::OnClick_Back)
        .Method("OnClick_Shop", &SelectLevelMenu::OnClick_Shop)
        .Method("OnClick_ChapterAfter", &SelectLevelMenu::OnClick_ChapterAfter)
        .Method("OnClick_ChapterPrevious", &SelectLevelMenu::OnClick_ChapterPrevious);
}

namespace {
// Null while there is no GameData instance, so callers test the result. The object belongs to
// GameData.
Data::GameNormal* Story() {
    Data::GameData* data = Data::GameData::Instance();
    return data ? &data->GameNormal() : nullptr;
}

std::string Pair(int a, int b) { return KTool::Format("{0}/{1}", {std::to_string(a), std::to_string(b)}); }

// A zero total gives an empty bar instead of a division by zero.
float Fraction(int a, int b) { return b > 0 ? static_cast<float>(a) / static_cast<float>(b) : 0.0f; }
} // namespace

void SelectLevelMenu::Start() {
    // The callback captures this, so the observer must be removed in OnDestroy or a later language
    // change would call into a destroyed menu.
    NotificationCenter::DefaultCenter().AddObserver(this, LocalizationManager::_notification_change_language,
                                                    [this](const Notification&) { Refresh(); });
}

void SelectLevelMenu::OnDestroy() {
    NotificationCenter::DefaultCenter().RemoveObserver(this,
                                                       LocalizationManager::_notification_change_language);
}

void SelectLevelMenu::Show(float delay) {
    Init();
    if (anim) anim->Run(true, delay);
    // The menu opens on the chapters even if it was left on a chapter's levels.
    ShowChapters();
}

bool SelectLevelMenu::IsShowingLevels() const { return panelLevels && panelLevels->activeSelf(); }

void SelectLevelMenu::Refresh() {
    // With neither panel active nothing is refilled; the next Show does it anyway.
    if (IsShowingLevels() && chapterSelect >= 0)
        ShowLevels(chapterSelect);
    else if (panelChapters && panelChapters->activeSelf())
        ShowChapters();
}

void SelectLevelMenu::ShowChapters() {
    if (panelChapters) panelChapters->SetActive(true);
    if (panelLevels) panelLevels->SetActive(false);
    ShowChaptersTitle();
    Data::GameNormal* story = Story();
    if (!story) return;
    const int s = story->ChapterSelect();
    const int c = story->ChapterCurrent();
    // Tiles are copied from the template only while the list is empty. Later calls take the loop
    // below, which keeps the tiles, their pictures and their listeners and changes only the
    // contents.
    if (chapterControls.empty() && chapterTemplate && gridChapter) {
        for (int i = 0; i < story->Count(); ++i) {
            const Data::GameNormalChapter* chapter = story->Item(i);
            engine::GameObject* copy = engine::Instantiate(chapterTemplate->gameObject(), gridChapter.get());
            auto* tile = copy ? copy->GetComponent<ChapterControl>() : nullptr;
            if (!tile) continue;
            // Chapters past the current one are locked: with c at 2, chapters 0 to 2 are open and
            // 3 onwards are locked.
            tile->Init(i, chapter->ChapterName(), chapter->TotalStar(), chapter->Count(),
                       NormalChapter_GetAvatar(i), i > c, i == s);
            copy->SetName(chapter->Name());
            copy->SetActive(true);
            engine::Ref<ChapterControl> ref(tile);
            // The event does not say which tile was clicked, so each listener captures its own, as
            // a Ref that is tested before use.
            tile->onOpen.AddListener([this, ref](const engine::EventArg&) {
                if (ref) OnClick_OpenChapter(ref.get());
            });
            chapterControls.emplace_back(tile);
        }
        // A new list starts at its top.
        if (scrollChapter) scrollChapter->SetVerticalNormalizedPosition(1.0f);
        return;
    }
    for (size_t i = 0; i < chapterControls.size(); ++i) {
        const Data::GameNormalChapter* chapter = story->Item(static_cast<int>(i));
        if (!chapterControls[i] || !chapter) continue;
        const int index = static_cast<int>(i);
        chapterControls[i]->Reload(chapter->ChapterName(), chapter->TotalStar(), chapter->Count(), index > c,
                                   index == s);
    }
}

std::shared_ptr<engine::Sprite> SelectLevelMenu::NormalChapter_GetAvatar(int index) const {
    // This test must come first: with no avatars the upper bound below would be -1, under the
    // lower bound, which std::clamp does not allow. Otherwise chapters beyond the list share the
    // last picture; with three avatars, index 5 gets the third.
    if (normalChapterAvatars.empty()) return nullptr;
    return normalChapterAvatars[static_cast<size_t>(
        std::clamp(index, 0, static_cast<int>(normalChapterAvatars.size()) - 1))];
}

void SelectLevelMenu::ShowChaptersTitle() {
    if (txtTitle) {
        auto* loc = LocalizationManager::Instance();
        txtTitle->SetText(loc ? loc->ToUpper(loc->GetLocalizedValue(chapters)) : "CHAPTERS");
    }
    Data::GameNormal* story = Story();
    if (!story) return;
    // A level is worth three stars, so 60 levels make a star total of 180.
    const int done = story->TotalLevelComplete(), total = story->TotalLevel();
    if (proccessLevel) {
        proccessLevel->SetText(Pair(done, total));
        proccessLevel->SetValue(Fraction(done, total));
    }
    if (proccessStar) {
        proccessStar->SetText(Pair(story->TotalStar(), 3 * total));
        proccessStar->SetValue(Fraction(story->TotalStar(), 3 * total));
    }
}

void SelectLevelMenu::BindLevelTiles() {
    // The level tiles are reused for every chapter. Adding listeners on each ShowLevels would make
    // one click open a level several times.
    if (levelTilesBound) return;
    levelTilesBound = true;
    for (auto& tile : levelControls) {
        if (!tile) continue;
        engine::Ref<LevelControl> ref = tile;
        tile->onOpen.AddListener([this, ref](const engine::EventArg&) {
            if (ref) OnClick_OpenLevel(ref.get());
        });
    }
}

void SelectLevelMenu::ShowLevels(int chapterIndex) {
    // The panels switch before the data is checked, so a missing story or chapter still leaves the
    // level panel showing, with its tiles as they were.
    if (panelChapters) panelChapters->SetActive(false);
    if (panelLevels) panelLevels->SetActive(true);
    Data::GameNormal* story = Story();
    if (!story) return;
    const Data::GameNormalChapter* chapter = story->Item(chapterIndex);
    if (!chapter) return;
    BindLevelTiles();
    ShowLevelsTitle(*story, *chapter);
    // The buttons are hidden at the first and last chapter, although their handlers would wrap
    // round.
    if (btnPrev) btnPrev->SetActive(chapterIndex > 0);
    if (btnNext) btnNext->SetActive(chapterIndex < story->Count() - 1);
    for (size_t k = 0; k < levelControls.size(); ++k) {
        LevelControl* tile = levelControls[k].get();
        if (!tile) continue;
        const int i = static_cast<int>(k);
        // The number of tiles is fixed: with 12 tiles and a chapter of 10 levels, the last two are
        // switched off, and come back on for a longer chapter.
        if (i >= chapter->Count()) {
            tile->gameObject()->SetActive(false);
            continue;
        }
        tile->gameObject()->SetActive(true);
        // The index counts through the whole story and is what locking and selection compare. The
        // number on the tile is worked out separately: chapter 2, tile 4 shows 2 * 12 + 4 + 1 =
        // 29.
        const int index = chapter->LevelMinIndex() + i;
        tile->Reload(chapterIndex * _levels_per_chapter + i + 1, chapter->Item(i), index,
                     story->LevelCurrent() < index, index == story->LevelSelect());
    }
}

void SelectLevelMenu::ShowLevelsTitle(const Data::GameNormal& gameNormal,
                                      const Data::GameNormalChapter& chapter) {
    if (txtTitle) txtTitle->SetText(chapter.ChapterName());
    const int count = chapter.Count();
    // Turns the story-wide count into this chapter's share. With 30 levels done and a chapter of
    // 12 starting at index 24, 6 are done; a chapter not yet reached would go negative and is held
    // at 0, and one long passed is held at its full count.
    const int done = std::clamp(gameNormal.TotalLevelComplete() - chapter.LevelMinIndex(), 0, count);
    if (proccessLevel) {
        proccessLevel->SetText(Pair(done, count));
        proccessLevel->SetValue(Fraction(done, count));
    }
    if (proccessStar) {
        proccessStar->SetText(Pair(chapter.TotalStar(), 3 * count));
        proccessStar->SetValue(Fraction(chapter.TotalStar(), 3 * count));
    }
}

void SelectLevelMenu::OnClick_OpenChapter(ChapterControl* tile) {
    if (!IsEnable() || !tile) return;
    // Stored before the view is filled, because Refresh and the neighbour buttons start from it.
    // The chapter's lock is not tested here; its level tiles show their own.
    chapterSelect = tile->ChapterIndex();
    ShowLevels(chapterSelect);
    PlayClick();
}

void SelectLevelMenu::OnClick_OpenLevel(LevelControl* tile) {
    if (!IsEnable() || !tile) return;
    PlayClick();
    // A refused tile leaves the selection and the menu as they are.
    if (tile->IsLock()) {
        tile->Refuse();
        return;
    }
    // The choice is stored before the event, so listeners can already read the selected level from
    // the story.
    if (Data::GameNormal* story = Story()) story->SelectLevel(tile->LevelIndex());
    onSelectLevel.Invoke();
    Hide();
}

void SelectLevelMenu::OnClick_ChapterAfter() {
    if (!IsEnable()) return;
    PlayClick();
    Data::GameNormal* story = Story();
    if (!story || story->Count() == 0) return;
    // Past the last chapter it starts again: with five chapters, 4 is followed by 0.
    chapterSelect = chapterSelect + 1 >= story->Count() ? 0 : chapterSelect + 1;
    ShowLevels(chapterSelect);
}

void SelectLevelMenu::OnClick_ChapterPrevious() {
    if (!IsEnable()) return;
    PlayClick();
    Data::GameNormal* story = Story();
    if (!story || story->Count() == 0) return;
    // Wraps the other way: from 0, and also from the initial -1, it goes to the last chapter.
    chapterSelect = chapterSelect - 1 < 0 ? story->Count() - 1 : chapterSelect - 1;
    ShowLevels(chapterSelect);
}

void SelectLevelMenu::OnClick_Back() {
    if (!IsEnable()) return;
    // Back goes one step at a time: from levels to chapters, and only from there out of the menu
    // through onBack.
    if (IsShowingLevels()) {
        ShowChapters();
    } else {
        Hide();
        onBack.Invoke();
    }
    PlayClick();
}

void SelectLevelMenu::OnClick_Shop() {
    // Tested before hiding, so without a shop this menu stays on screen.
    if (!IsEnable() || !shopMenu) return;
    Hide();
    shopMenu->Show(0.5f);
}

} // namespace Tarnwick::UI::SelectLevel

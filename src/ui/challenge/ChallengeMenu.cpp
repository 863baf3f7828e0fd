/*
 * Shows three challenges and decides what a tap on one does. LoadData passes each challenge's
 * progress to Display, both when the menu is shown and when it starts already visible. The tap
 * handlers pack progress, play event and reset method into a Mode, and Choose then explains the
 * lock, hides the menu and plays, or offers a restart. Confirming the restart runs the callback
 * Choose stored, which resets the levels and goes through the same tap handler again. Story
 * progress in GameNormal decides what is open.
 */
#include "ui/challenge/ChallengeMenu.h"

#include "data/GameChallenge.h"
#include "data/GameData.h"
#include "data/GameSetting.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "tool/Format.h"
#include "tool/ui/MirrorLayout.h"
#include "tool/ui/PopupMessage.h"
#include "ui/sound/UiSound.h"

namespace Tarnwick::UI::Challenge {

ENGINE_REGISTER_COMPONENT(ChallengeMenu, Animation::MenuBase);
void ChallengeMenu::Reflect(engine::TypeBuilder<ChallengeMenu>& t) {
    t.Field("homeMenu", &ChallengeMenu::homeMenu)
        .Field("shopMenu", &ChallengeMenu::shopMenu)
        .Field("popChallengeLock", &ChallengeMenu::popChallengeLock)
        .Field("popChallengeReset", &ChallengeMenu::popChallengeReset)
        .Field("txtName_HurryUp", &ChallengeMenu::txtName_HurryUp)
        .Field("imgProccess_HurryUp", &ChallengeMenu::imgProccess_HurryUp)
        .Field("txtProccess_HurryUp", &ChallengeMenu::txtProccess_HurryUp)
        .Field("icon_Warning_TimeLimit", &ChallengeMenu::icon_Warning_TimeLimit)
        .Field("txtName_Hardest", &ChallengeMenu::txtName_Hardest)
        .Field("imgProccess_Hardest", &ChallengeMenu::imgProccess_Hardest)
        .Field("txtProccess_Hardest", &ChallengeMenu::txtProccess_Hardest)
        .Field("icon_Warning_TheHell", &ChallengeMenu::icon_Warning_TheHell)
        .Field("txtName_Limit", &ChallengeMenu::txtName_Limit)
        .Field("imgProccess_Limit", &ChallengeMenu::imgProccess_Limit)
        .Field("txtProccess_Limit", &ChallengeMenu::txtProccess_Limit)
        .Field("icon_Warning_RopeLimit", &ChallengeMenu::icon_Warning_RopeLimit)
        .Field("icon_Lock_TimeLimit", &ChallengeMenu::icon_Lock_TimeLimit)
        .Field("icon_Lock_TheHell", &ChallengeMenu::icon_Lock_TheHell)
        .Field("icon_Lock_RopeLimit", &ChallengeMenu::icon_Lock_RopeLimit)
        .Field("titleNoInterNet", &ChallengeMenu::titleNoInterNet)
        .Field("messageChallengeIsLock", &ChallengeMenu::messageChallengeIsLock)
        .Field("messageChallengeComplete", &ChallengeMenu::messageChallengeComplete)
        .Field("onPlayHurryUp", &ChallengeMenu::onPlayHurryUp)
        .Field("onPlayHardest", &ChallengeMenu::onPlayHardest)
        .Field("onPlayLimit", &ChallengeMenu::onPlayLimit)
        .Method("OnClick_HurryUp", &ChallengeMenu::OnClick_HurryUp)
        .Method("OnClick_Hardest", &ChallengeMenu::OnClick_Hardest)
        .Method("OnClick_Limit", &ChallengeMenu::OnClick_Limit)
        .Method("OnClick_Back", &ChallengeMenu::OnClick_Back)
        .Method("OnClick_Shop", &ChallengeMenu::OnClick_Shop)
        .Method("OnClick_ResetChallenge", &ChallengeMenu::OnClick_ResetChallenge);
}

namespace {

// Gives an empty string when there is no localization manager, so callers can pass the result on
// unchecked.
std::string Localized(Key key) {
    LocalizationManager* loc = LocalizationManager::Instance();
    return loc ? loc->GetLocalizedValue(key) : std::string();
}

// Turkish capitalises i to a dotted İ, so upper-casing has to know the language.
bool Turkic() {
    LocalizationManager* loc = LocalizationManager::Instance();
    return loc && loc->language() == LanguageChoose::Turkish;
}

} // namespace

void ChallengeMenu::OnInit() {
    // The challenges' names are the same in every language.
    if (txtName_HurryUp) txtName_HurryUp->SetText(Data::GameHurryUp::_challenge_name);
    if (txtName_Hardest) txtName_Hardest->SetText(Data::GameHardest::_challenge_name);
    if (txtName_Limit) txtName_Limit->SetText(Data::GameLimit::_challenge_name);
}

void ChallengeMenu::Start() {
    // Not again when a Show before the first frame has filled it already: the new marks would go.
    if (IsEnable() && !isLoaded) LoadData();
}

// Fills one row; a null widget is skipped. The lock comes first, ahead of the early return, so a
// row without progress gets its lock switched off too. With an unlock level of 20, story level 19
// shows the lock and 20 doesn't.
void ChallengeMenu::Display(Data::GameChallenge* progress, engine::ui::Image* fill, engine::ui::Text* text,
                            engine::GameObject* mark, engine::GameObject* lock) {
    Data::GameData* data = Data::GameData::Instance();
    if (lock)
        lock->SetActive(data && progress && data->GameNormal().LevelCurrent() < progress->UnlockAtLevel());
    if (!progress) {
        if (fill) fill->SetFillAmount(1.0f);
        if (text) text->SetText("");
        if (mark) mark->SetActive(false);
        return;
    }
    const int count = progress->Count();
    // The cast keeps the division from truncating: level 3 of 12 fills 0.25, where integers would
    // give 0. A count of 0 gives an empty bar instead of a division by zero.
    if (fill) fill->SetFillAmount(count > 0 ? static_cast<float>(progress->LevelCurrent()) / count : 0.0f);
    if (text)
        text->SetText(KTool::Format(_format_txt_proccess,
                                    {std::to_string(progress->LevelCurrent()), std::to_string(count)}));
    // Read before the flag is cleared below, or the mark would never appear.
    if (mark) mark->SetActive(progress->NewUnlock());
    // The mark shows once, on the first visit after the challenge opened.
    if (progress->NewUnlock()) progress->SetNewUnlock(false);
}

void ChallengeMenu::FollowReadingDirection() {
    LocalizationManager* loc = LocalizationManager::Instance();
    const bool rightToLeft = loc && loc->language() == LanguageChoose::Arabic;
    // The layout is touched only when the direction changes. isMirrored starts false, so
    // left-to-right languages keep the authored rows, and leaving Arabic mirrors them a second
    // time.
    if (rightToLeft == isMirrored) return;
    isMirrored = rightToLeft;
    // Each row is the parent of its name: the icon, name, bar and count change sides together.
    for (const auto& name : {txtName_HurryUp, txtName_Hardest, txtName_Limit})
        if (name && name->transform()->parent())
            KTool::UI::MirrorLayout(name->transform()->parent()->gameObject());
}

void ChallengeMenu::LoadData() {
    // Tells Start that a Show has already filled the rows.
    isLoaded = true;
    FollowReadingDirection();
    Data::GameData* data = Data::GameData::Instance();
    Display(data ? &data->GameHurryUp() : nullptr, imgProccess_HurryUp.get(), txtProccess_HurryUp.get(),
            icon_Warning_TimeLimit.get(), icon_Lock_TimeLimit.get());
    Display(data ? &data->GameHardest() : nullptr, imgProccess_Hardest.get(), txtProccess_Hardest.get(),
            icon_Warning_TheHell.get(), icon_Lock_TheHell.get());
    Display(data ? &data->GameLimit() : nullptr, imgProccess_Limit.get(), txtProccess_Limit.get(),
            icon_Warning_RopeLimit.get(), icon_Lock_RopeLimit.get());
}

// Checks run in this order: menu enabled, story far enough, levels left. With a threshold of 20
// and 12 levels, story level 19 gets the lock popup; at 20, progress 11 plays and progress 12 gets
// the restart offer.
void ChallengeMenu::Choose(const Mode& mode) {
    if (!IsEnable()) return;
    PlayClick();
    Data::GameData* data = Data::GameData::Instance();
    // Without game data the tap still clicks but goes no further.
    if (!data || !mode.progress) return;
    const int threshold = mode.progress->UnlockAtLevel();
    if (data->GameNormal().LevelCurrent() < threshold) {
        if (popChallengeLock)
            popChallengeLock->Show(
                Localized(titleNoInterNet),
                KTool::Format(Localized(messageChallengeIsLock), std::to_string(threshold)));
        if (uiSound) uiSound->OnPopErrorShow();
        if (Data::GameSetting* setting = Data::GameSetting::Instance())
            if (setting->IsVibration()) Data::GameSetting::Vibrate();
        return;
    }
    if (mode.progress->LevelCurrent() < mode.progress->Count()) {
        // Once the menu is hiding, IsEnable is false, so a second tap is ignored.
        Hide();
        mode.play->Invoke();
        return;
    }
    // The member pointer is copied because mode refers to a temporary of the tap handler, gone by
    // the time the popup is answered.
    callbackResetChallenge = [this, reset = mode.reset] { (this->*reset)(); };
    std::string title = Localized(titleNoInterNet);
    if (mode.upperTitle) title = TextCase::ToUpper(title, Turkic());
    // Confirming leads to OnClick_ResetChallenge, while the second button gets an empty callback.
    if (popChallengeReset)
        popChallengeReset->Show(title, Localized(messageChallengeComplete), Localized(Key::Ok),
                                [this] { OnClick_ResetChallenge(); }, Localized(Key::NoThank), {});
    if (uiSound) uiSound->OnPopMessageShow();
}

void ChallengeMenu::OnClick_HurryUp() {
    Data::GameData* data = Data::GameData::Instance();
    Choose({data ? &data->GameHurryUp() : nullptr, &onPlayHurryUp, &ChallengeMenu::Reset_ChallengeHurryUp,
            false});
}

void ChallengeMenu::OnClick_Hardest() {
    Data::GameData* data = Data::GameData::Instance();
    Choose({data ? &data->GameHardest() : nullptr, &onPlayHardest, &ChallengeMenu::Reset_ChallengeHardest,
            true});
}

void ChallengeMenu::OnClick_Limit() {
    Data::GameData* data = Data::GameData::Instance();
    Choose({data ? &data->GameLimit() : nullptr, &onPlayLimit, &ChallengeMenu::Reset_ChallengeLimit, true});
}

// Resets the levels first, then replays the tap: Choose reads the progress afresh and starts the
// challenge if levels are left.
void ChallengeMenu::Reset_ChallengeHurryUp() {
    if (Data::GameData* data = Data::GameData::Instance()) data->GameHurryUp().ResetLevel();
    OnClick_HurryUp();
}

void ChallengeMenu::Reset_ChallengeHardest() {
    if (Data::GameData* data = Data::GameData::Instance()) data->GameHardest().ResetLevel();
    OnClick_Hardest();
}

void ChallengeMenu::Reset_ChallengeLimit() {
    if (Data::GameData* data = Data::GameData::Instance()) data->GameLimit().ResetLevel();
    OnClick_Limit();
}

// The stored callback re-enters Choose, so the menu may already be hiding when the popup is closed
// here.
void ChallengeMenu::OnClick_ResetChallenge() {
    if (callbackResetChallenge) callbackResetChallenge();
    if (popChallengeReset) popChallengeReset->Hide();
    PlayClick();
}

void ChallengeMenu::OnClick_HidePopup(KTool::UI::PopupMessage* popup) {
    if (popup) popup->Hide();
    PlayClick();
}

void ChallengeMenu::OnClick_Back() {
    if (!IsEnable()) return;
    Hide();
    // The half-second delay holds back the home menu's entrance while this menu's hide animation
    // starts at once.
    if (homeMenu) homeMenu->Show(0.5f);
    PlayClick();
}

void ChallengeMenu::OnClick_Shop() {
    if (!IsEnable()) return;
    Hide();
    if (shopMenu) shopMenu->Show(0.5f);
    PlayClick();
}

} // namespace Tarnwick::UI::Challenge
